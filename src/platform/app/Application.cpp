/*
 * Holds the frame rate limits and the link opening of Application; OpenUrl checks the address
 * first, so a headless run refuses the same links as a windowed one.
 */
#include "platform/app/Application.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

void Application::SetTargetFrameRate(int framesPerSecond) {
  _targetFrameRate = std::clamp(framesPerSecond, 10, 1000);
}

bool Application::IsSafeUrl(const std::string& url) {
  const bool http = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!http || url.size() > 2048) return false;
  // The unsigned type keeps UTF-8 bytes above 0x7f from turning negative and failing the c < 0x21
  // test, which is there for spaces and control characters.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f || c == '"' || c == '\\'; });
}

bool Application::OpenUrl(const std::string& url) {
  if (!IsSafeUrl(url)) {
    Log::Warn("refused to open a link that is not a plain http(s) address");
    return false;
  }
  if (_headless) {
    Log::Info("headless: would open {}", url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warn("could not open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
