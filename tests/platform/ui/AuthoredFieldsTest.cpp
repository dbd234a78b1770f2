// Content names these components and fields; renaming one would break every menu and HUD file.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace engine;

namespace {

// Collects the names of the top-level fields a component lists.
class NameCollector : public FieldVisitor {
public:
  // A set, because neither the order in which fields are described nor a repeated name matters to
  // the check.
  std::set<std::string> names;
  // Tells the component that its fields are being listed, not filled in. The overloads below leave
  // the values they are handed unchanged.
  bool IsReading() const override { return false; }
  // One overload for each type a field can have. Each ignores the value and keeps the name, so the
  // collected set does not depend on a component's defaults.
  void Value(const char* n, bool&) override { Note(n); }
  void Value(const char* n, int&) override { Note(n); }
  void Value(const char* n, float&) override { Note(n); }
  void Value(const char* n, std::string&) override { Note(n); }
  void Value(const char* n, Vec2&) override { Note(n); }
  void Value(const char* n, Vec3&) override { Note(n); }
  void Value(const char* n, Vec4&) override { Note(n); }
  void Value(const char* n, Quat&) override { Note(n); }
  void Value(const char* n, Color&) override { Note(n); }
  void Value(const char* n, Curve&) override { Note(n); }
  void Value(const char* n, Gradient&) override { Note(n); }
  void Value(const char* n, Ref<Object>&) override { Note(n); }
  void Value(const char* n, ComponentSlot&) override { Note(n); }
  // The record's own name is noted, then false declines its contents, so that nested names do not
  // mix with the top-level ones.
  bool BeginRecord(const char* n) override {
    Note(n);
    return false;
  }
  void EndRecord() override {}
  // Lists are handled like records: the name counts, the elements are not visited and the size is
  // left alone.
  bool BeginList(const char* n, std::size_t&) override {
    Note(n);
    return false;
  }
  void EndList() override {}

private:
  void Note(const char* n) {
    // A std::string cannot be built from a null pointer, so an unnamed entry is skipped.
    if (n) names.insert(n);
  }
};

}  // namespace

TEST(UiAuthoredFields, EveryComponentIsRegisteredWithItsFields) {
  struct Case {
    const char* type;
    std::set<std::string> fields;
  };
  // The check goes one way. Each field listed here must exist, but a component may describe
  // further fields without failing, so a new field needs an entry here before the test protects
  // its name.
  const Case cases[] = {
      {"Canvas", {"_referenceResolution", "_match", "_sortOrder"}},
      {"RectTransform", {"_anchorMin", "_anchorMax", "_pivot", "_anchoredPosition", "_sizeDelta"}},
      {"Text", {"_text", "_fontSize", "_color", "_alignment", "_bold", "_rotation"}},
      {"Image", {"_sprite", "_color", "_fillAmount", "_fillOrigin", "_preserveAspect"}},
      {"OpacityGroup", {"_alpha", "_interactable", "_blocksInput"}},
      {"Button", {"_interactable", "_onClickAction", "_focusRingColor"}},
      {"PopUpAnimation", {"_duration", "_peakScale", "_useRealTime", "_stayTime", "_leaveTime"}},
  };
  for (const Case& c : cases) {
    // Created from the name string, the same way content refers to a component, so a missing
    // registration shows up here.
    auto component = ComponentRegistry::Instance().Create(c.type);
    // Stops the whole test on an unknown type, because the lines below dereference the component.
    ASSERT_TRUE(component) << c.type;
    // The name in the registry and the name the component reports for itself have to agree.
    EXPECT_STREQ(component->TypeName(), c.type);
    // Made anew for each type; a shared collector would let one component's "_color" satisfy the
    // check for another.
    NameCollector collector;
    component->DescribeFields(collector);
    for (const std::string& field : c.fields) EXPECT_TRUE(collector.names.count(field)) << c.type << "." << field;
  }
}
