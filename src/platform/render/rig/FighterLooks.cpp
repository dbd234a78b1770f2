// FighterLooks: the example looks.
#include "platform/render/rig/FighterLooks.h"

#include <utility>

namespace engine {

namespace {

// Keeps a fixed table of example fighter looks and finds them by name. The table is built at the
// first call that needs it and stays constant afterwards, so pointers into it hold until the
// program exits. An entry starts from the defaults of FighterLook and overrides what sets it
// apart, and the order of the entries is the order in which the names are listed. Both public
// methods read this one table, so a new entry shows up in the list and in the search together.
struct NamedLook {
  std::string name;
  FighterLook look;
};

std::vector<NamedLook> MakeLooks() {
  std::vector<NamedLook> looks;
  // The returned reference points into the vector, and the next add may reallocate it. Finish one
  // look before adding another, and don't touch an earlier reference after that.
  auto add = [&looks](const char* name) -> FighterLook& { return looks.emplace_back(NamedLook{name, {}}).look; };

  FighterLook& hero = add("Hero");  // open red jacket over a white shirt, jeans, spiky hair
  hero._skin = {0.93f, 0.72f, 0.56f};
  hero._hair = {0.2f, 0.13f, 0.08f};
  hero._top = {0.93f, 0.93f, 0.9f};
  hero._trousers = {0.22f, 0.33f, 0.58f};
  hero._shoes = {0.92f, 0.9f, 0.86f};
  hero._accent = {0.16f, 0.16f, 0.2f};
  hero._jacketColor = {0.78f, 0.17f, 0.14f};
  hero._build = 0.35f;
  hero._hairStyle = HairStyle::Spiky;
  // The jacket colours both arm segments, so the default short sleeves don't show.
  hero._jacket = true;
  hero._gloves = true;

  FighterLook& heroine = add("Heroine");  // orange vest, blonde ponytail, red gloves
  heroine._sex = FighterSex::Female;
  heroine._skin = {0.96f, 0.78f, 0.64f};
  heroine._hair = {0.96f, 0.78f, 0.34f};
  heroine._top = {0.98f, 0.56f, 0.12f};
  heroine._trousers = {0.2f, 0.2f, 0.28f};
  heroine._shoes = {0.85f, 0.22f, 0.2f};
  heroine._accent = {0.82f, 0.16f, 0.2f};
  heroine._height = 0.95f;
  heroine._build = 0.2f;
  heroine._hairStyle = HairStyle::Ponytail;
  heroine._sleeves = Sleeves::None;
  heroine._gloves = true;
  heroine._stripes = true;

  FighterLook& punk = add("Punk");  // slim, pink mohawk, black leather jacket
  punk._skin = {0.95f, 0.8f, 0.68f};
  punk._hair = {0.95f, 0.25f, 0.62f};
  punk._top = {0.45f, 0.55f, 0.2f};
  punk._trousers = {0.42f, 0.42f, 0.48f};
  punk._shoes = {0.12f, 0.1f, 0.1f};
  punk._accent = {0.7f, 0.7f, 0.72f};
  punk._jacketColor = {0.13f, 0.12f, 0.15f};
  punk._height = 0.98f;
  punk._build = 0.05f;
  punk._hairStyle = HairStyle::Mohawk;
  punk._jacket = true;

  FighterLook& punkGirl = add("PunkGirl");  // long purple hair, black top, red skirt
  punkGirl._sex = FighterSex::Female;
  punkGirl._skin = {0.93f, 0.76f, 0.64f};
  punkGirl._hair = {0.55f, 0.25f, 0.75f};
  punkGirl._top = {0.14f, 0.13f, 0.17f};
  // With _skirt set this colours the skirt and the pelvis, while the legs take the skin colour.
  punkGirl._trousers = {0.75f, 0.12f, 0.16f};
  punkGirl._shoes = {0.1f, 0.09f, 0.1f};
  punkGirl._accent = {0.75f, 0.75f, 0.78f};
  punkGirl._height = 0.93f;
  punkGirl._build = 0.1f;
  punkGirl._hairStyle = HairStyle::Long;
  punkGirl._sleeves = Sleeves::None;
  punkGirl._skirt = true;

  FighterLook& thug = add("Thug");  // heavy, bald and bearded, vest, camouflage trousers
  thug._skin = {0.66f, 0.46f, 0.33f};
  // A bald head still needs a hair colour: the beard uses it, and the brows a darker shade of it.
  thug._hair = {0.12f, 0.09f, 0.07f};
  thug._top = {0.78f, 0.78f, 0.74f};
  thug._trousers = {0.36f, 0.4f, 0.26f};
  thug._shoes = {0.25f, 0.18f, 0.12f};
  thug._accent = {0.3f, 0.22f, 0.14f};
  thug._height = 1.04f;
  // Above 0.55, so this male body also gets the belly part.
  thug._build = 0.85f;
  thug._hairStyle = HairStyle::Bald;
  thug._sleeves = Sleeves::None;
  thug._beard = true;

  FighterLook& tracksuit = add("Tracksuit");  // blue tracksuit with white stripes, red cap
  tracksuit._skin = {0.85f, 0.64f, 0.48f};
  tracksuit._hair = {0.3f, 0.2f, 0.12f};
  tracksuit._top = {0.2f, 0.36f, 0.78f};
  tracksuit._trousers = {0.2f, 0.36f, 0.78f};
  tracksuit._shoes = {0.95f, 0.95f, 0.95f};
  tracksuit._build = 0.3f;
  tracksuit._hairStyle = HairStyle::Short;
  tracksuit._sleeves = Sleeves::Long;
  // The cap replaces the cap of hair, which leaves the hair colour to the brows.
  tracksuit._cap = true;
  tracksuit._stripes = true;
  tracksuit._accent = {0.85f, 0.15f, 0.15f};

  FighterLook& boss = add("Boss");  // huge, purple suit jacket over a gold shirt, grey hair and beard
  boss._skin = {0.88f, 0.66f, 0.52f};
  boss._hair = {0.55f, 0.55f, 0.58f};
  boss._top = {0.95f, 0.78f, 0.25f};
  boss._trousers = {0.14f, 0.12f, 0.16f};
  boss._shoes = {0.1f, 0.08f, 0.08f};
  boss._accent = {0.95f, 0.75f, 0.2f};
  boss._jacketColor = {0.42f, 0.16f, 0.55f};
  boss._height = 1.12f;
  boss._build = 1.0f;
  boss._headSize = 0.95f;
  boss._hairStyle = HairStyle::Short;
  boss._jacket = true;
  boss._beard = true;
  boss._gloves = true;

  FighterLook& rita = add("Rita");  // tall and slim, red ponytail, teal jacket, black striped trousers
  rita._sex = FighterSex::Female;
  rita._skin = {0.95f, 0.79f, 0.67f};
  rita._hair = {0.86f, 0.16f, 0.1f};
  rita._top = {0.1f, 0.1f, 0.12f};
  rita._trousers = {0.08f, 0.08f, 0.1f};
  rita._shoes = {0.7f, 0.1f, 0.12f};
  rita._accent = {0.82f, 0.84f, 0.88f};
  rita._jacketColor = {0.05f, 0.5f, 0.46f};
  rita._height = 1.06f;
  rita._build = 0.15f;
  rita._hairStyle = HairStyle::Ponytail;
  rita._sleeves = Sleeves::Long;
  rita._jacket = true;
  rita._gloves = true;
  rita._stripes = true;

  FighterLook& bruno = add("Bruno");  // the biggest of all: hi-vis orange vest, yellow hard hat, denim, dark beard
  bruno._skin = {0.78f, 0.55f, 0.4f};
  bruno._hair = {0.22f, 0.14f, 0.08f};
  bruno._top = {0.98f, 0.45f, 0.08f};
  bruno._trousers = {0.18f, 0.25f, 0.42f};
  bruno._shoes = {0.36f, 0.24f, 0.12f};
  bruno._accent = {1.0f, 0.84f, 0.1f};
  // Height scales the whole rig, head size the head parts alone: the head comes out at 1.2 * 0.9 =
  // 1.08 of its usual size on a body at 1.2.
  bruno._height = 1.2f;
  bruno._build = 1.0f;
  bruno._headSize = 0.9f;
  bruno._hairStyle = HairStyle::Short;
  bruno._sleeves = Sleeves::None;
  bruno._cap = true;
  bruno._beard = true;
  bruno._gloves = true;
  bruno._stripes = true;
  return looks;
}

// A local static is initialised once, on the first call, even when several threads arrive
// together.
const std::vector<NamedLook>& Looks() {
  static const std::vector<NamedLook> looks = MakeLooks();
  return looks;
}

}  // namespace

// The names are copied out of the table once, in its order; later calls return the same vector.
const std::vector<std::string>& FighterLooks::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const NamedLook& l : Looks()) n.push_back(l.name);
    return n;
  }();
  return names;
}

// The match is exact, case included, and the first entry with the name wins. The pointer leads
// into the static table, so the caller doesn't own it.
const FighterLook* FighterLooks::Find(const std::string& name) {
  for (const NamedLook& l : Looks())
    if (l.name == name) return &l.look;
  return nullptr;
}

}  // namespace engine
