// FighterLook: how a fighter's body looks — sex, colours, proportions, hair and clothing
// options. Templates author it as the `_look` field of a HumanoidBody.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace engine {

enum class FighterSex {
  Male = 0,    // broad shoulders, narrow hips, square jaw, bigger hands
  Female = 1,  // narrower shoulders, wider hips, bust, smaller hands and feet
};

enum class HairStyle {
  Short = 0,     // a close cap of hair
  Spiky = 1,     // a cap with spikes standing up
  Bald = 2,      // no hair
  Ponytail = 3,  // a cap and a tail hanging from the back of the head
  Long = 4,      // a cap and hair falling to the shoulders at the back and sides
  Mohawk = 5,    // a crest from the forehead to the nape, shaved sides
};

enum class Sleeves {
  None = 0,   // bare arms (vest, tank top)
  Short = 1,  // the upper arm covered
  Long = 2,   // down to the wrist
};

struct FighterLook {
  void DescribeFields(FieldVisitor& visitor) {
    FIELD(_sex);
    FIELD(_skin);
    FIELD(_hair);
    FIELD(_top);
    FIELD(_trousers);
    FIELD(_shoes);
    FIELD(_accent);
    FIELD(_jacketColor);
    FIELD(_height);
    FIELD(_build);
    FIELD(_headSize);
    FIELD(_hairStyle);
    FIELD(_sleeves);
    FIELD(_gloves);
    FIELD(_jacket);
    FIELD(_cap);
    FIELD(_beard);
    FIELD(_skirt);
    FIELD(_stripes);
  }

  FighterSex _sex = FighterSex::Male;
  Color _skin{0.94f, 0.74f, 0.58f};     // face, neck, bare arms and hands
  Color _hair{0.22f, 0.14f, 0.09f};     // hair, brows, beard
  Color _top{0.85f, 0.85f, 0.88f};      // shirt: chest, waist, sleeves
  Color _trousers{0.22f, 0.26f, 0.4f};  // trousers or skirt
  Color _shoes{0.16f, 0.15f, 0.17f};
  Color _accent{0.85f, 0.2f, 0.15f};      // belt, gloves, stripes, cap, hair tie
  Color _jacketColor{0.2f, 0.2f, 0.22f};  // the open jacket and its sleeves
  float _height = 1;                      // 1 is 1.8 units from the soles to the top of the head
  float _build = 0.3f;                    // 0 slim .. 1 heavy: widths and depths of torso and limbs
  float _headSize = 1;                    // the head and hair relative to the body
  HairStyle _hairStyle = HairStyle::Short;
  Sleeves _sleeves = Sleeves::Short;
  bool _gloves = false;   // fingerless-looking gloves with cuffs in the accent colour
  bool _jacket = false;   // an open jacket with front flaps and long sleeves
  bool _cap = false;      // a cap with a brim, in the accent colour
  bool _beard = false;    // a short beard on the chin, in the hair colour
  bool _skirt = false;    // a skirt over bare legs instead of trousers
  bool _stripes = false;  // stripes down the outside of the trouser legs
};

}  // namespace engine
