// Text component: alignment lookup.
#include "platform/ui/Text.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace engine {

REGISTER_COMPONENT(Text);

TextAlignment Text::Alignment() const {
  if (auto parsed = TextAlignment::Parse(_alignment)) return *parsed;
  Log::WarnOnce("Text._alignment:" + _alignment,
                "Text: unknown _alignment \"" + _alignment + "\" (want e.g. \"MiddleCenter\"); using MiddleCenter");
  return {};
}

}  // namespace engine
