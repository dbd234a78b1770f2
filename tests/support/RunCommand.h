// Runs a shell command for tests that start the game binary (or a tool) as a player would.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace citrus_test {

// Runs `command` through the shell and appends what it writes on standard output to `output`;
// returns its exit status, or -1 when it could not start or did not exit normally.
inline int RunCommand(const std::string& command, std::string& output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace citrus_test
