// Text component: alignment lookup.
#include "platform/ui/Text.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiScaling.h"

namespace engine {

REGISTER_COMPONENT(Text);

float Text::DrawnFontSize() const {
  // Without the service, or with a textScale of zero or less, the authored size is used unchanged.
  const UiScaling* scaling = GetRuntime().Service<UiScaling>();
  return scaling && scaling->textScale > 0 ? _fontSize * scaling->textScale : _fontSize;
}

TextAlignment Text::Alignment() const {
  if (auto parsed = TextAlignment::Parse(_alignment)) return *parsed;
  // The name is part of the warning's key, so each different bad name gets its own report.
  Log::WarnOnce("Text._alignment:" + _alignment,
                "Text: unknown _alignment \"" + _alignment + "\" (want e.g. \"MiddleCenter\"); using MiddleCenter");
  return {};
}

}  // namespace engine
