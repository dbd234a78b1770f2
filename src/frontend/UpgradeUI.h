// UpgradeUI: the widgets of one row of the main menu's upgrade panel. A plain record: the menu
// writes it, it has no behaviour of its own.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

struct UpgradeUI {
  engine::Ref<engine::Text> Value;   // the stat as upgraded so far
  engine::Ref<engine::Text> Price;   // oranges for the next upgrade
  engine::Ref<engine::Image> Bar;    // the stat over its maximum, as a fill
  engine::Ref<engine::Object> Btn;   // the row's buy button; hidden when buying is not possible

  void DescribeFields(engine::FieldVisitor& visitor) {
    FIELD(Value);
    FIELD(Price);
    FIELD(Bar);
    FIELD(Btn);
  }
};

}  // namespace game
