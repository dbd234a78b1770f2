#!/usr/bin/env python3
"""Writes the street's weapon and breakable-prop templates: content/items/<n><Name>.json (the
seven weapons, with their numbers, attacks and sounds), content/Crate.json (the crate that falls
from the sky) and content/props/{Box,Barrel,Bin}.json. The models are built from the renderer's
primitives. A weapon's model has its grip at the origin and its length along +y (the hand
holder's handle axis); +z is the side its head or blade faces. Run it after changing a table
below and review the JSON like code."""
import json
import pathlib

content = pathlib.Path(__file__).resolve().parent.parent / "content"

WOOD = [0.72, 0.5, 0.28]
DARK_WOOD = [0.45, 0.3, 0.17]
STEEL = [0.72, 0.74, 0.78]
DARK_STEEL = [0.3, 0.31, 0.34]
GRIP = [0.12, 0.12, 0.13]
RED = [0.7, 0.12, 0.1]
RUBBER = [0.2, 0.2, 0.22]


def part(name, mesh, size, position, color, rotation=None, outline=True):
    o = {"name": name, "position": position,
         "components": [{"type": "MeshRenderer", "_mesh": mesh, "_size": size, "_color": color,
                         **({} if outline else {"_castsOutline": False})}]}
    if rotation:
        o["rotation"] = rotation
    return o


def attack(clip, kind, side, coll, hit=1.3, heavy=False, knock=False, speed=1.0):
    return {"Attack": {"_animation": "animation/clips/" + clip, "_animationSpeed": speed, "_mirrorAnimation": False},
            "_attackType": kind, "_attackDirection": side, "_hitPosition": hit, "_poweredAttack": heavy,
            "_knockDown": knock, "CollSize": coll}


FACE, BODY, LEG = 0, 1, 2
LEFT, RIGHT = 0, 1
HAND_LEFT, HAND_RIGHT, HAND_BOTH = 0, 1, 2

# Each weapon: number, name, hand, strike and throw numbers, counts, sounds, attacks, model.
WEAPONS = [
    dict(n=1, name="BaseBallBat", hand=HAND_BOTH, damage=6, throwDamage=5, uses=6, throws=2, range=1.2,
         hit="BatHit", brk="WoodBreak", drop="WoodDrop", throwForce=[1.5, 0.35], throwKnock=True,
         attacks=[attack("WeaponBatSwing", BODY, LEFT, [1.45, 0.5], heavy=True),
                  attack("WeaponSmash", FACE, LEFT, [1.35, 0.55], hit=1.6, knock=True)],
         box=[0.1, 0.9, 0.1], center=[0, 0.42, 0],
         model=[part("Handle", "cylinder", [0.05, 0.4, 0.05], [0, 0.2, 0], WOOD),
                part("Knob", "cylinder", [0.075, 0.03, 0.075], [0, -0.01, 0], DARK_WOOD),
                part("Grip Tape", "cylinder", [0.056, 0.18, 0.056], [0, 0.09, 0], GRIP),
                part("Barrel", "capsule", [0.1, 0.55, 0.1], [0, 0.6, 0], WOOD)],
         broken=[part("Handle", "cylinder", [0.05, 0.4, 0.05], [0, 0.2, 0], WOOD),
                 part("Knob", "cylinder", [0.075, 0.03, 0.075], [0, -0.01, 0], DARK_WOOD),
                 part("Grip Tape", "cylinder", [0.056, 0.18, 0.056], [0, 0.09, 0], GRIP),
                 part("Splinter A", "box", [0.03, 0.12, 0.04], [0.012, 0.44, 0], WOOD, [0, 0, -12]),
                 part("Splinter B", "box", [0.025, 0.08, 0.03], [-0.014, 0.43, 0.01], WOOD, [8, 0, 15])]),
    dict(n=2, name="Wrench", extra=1.35, hand=HAND_RIGHT, damage=4, throwDamage=4, uses=8, throws=2, range=1.2,
         hit="WrenchHit", brk="MetalBreak", drop="MetalDrop", throwForce=[1.6, 0.35], throwKnock=False,
         attacks=[attack("WeaponChop", FACE, LEFT, [1.2, 0.45], hit=1.6),
                  attack("WeaponSwing", BODY, LEFT, [1.25, 0.45])],
         box=[0.06, 0.5, 0.16], center=[0, 0.22, 0],
         model=[part("Handle", "roundedBox", [0.035, 0.42, 0.06], [0, 0.18, 0], DARK_STEEL),
                part("Head", "roundedBox", [0.045, 0.09, 0.15], [0, 0.42, 0], STEEL),
                part("Jaw", "box", [0.045, 0.08, 0.03], [0, 0.48, 0.06], STEEL),
                part("Ring", "cylinder", [0.09, 0.04, 0.09], [0, -0.03, 0], STEEL, [0, 0, 90])]),
    dict(n=3, name="Crowbar", hand=HAND_RIGHT, damage=5, throwDamage=5, uses=8, throws=2, range=1.2,
         hit="CrowbarHit", brk="MetalBreak", drop="MetalDrop", throwForce=[1.6, 0.35], throwKnock=False,
         attacks=[attack("WeaponSwing", BODY, LEFT, [1.45, 0.45], heavy=True),
                  attack("WeaponChop", FACE, LEFT, [1.4, 0.45], hit=1.6)],
         box=[0.06, 0.8, 0.1], center=[0, 0.33, 0],
         model=[part("Bar", "cylinder", [0.035, 0.72, 0.035], [0, 0.3, 0], RED),
                part("Hook", "cylinder", [0.035, 0.16, 0.035], [0, 0.69, 0.05], RED, [-50, 0, 0]),
                part("Hook Tip", "cylinder", [0.035, 0.08, 0.035], [0, 0.72, 0.12], RED, [-130, 0, 0]),
                part("Claw", "box", [0.05, 0.07, 0.02], [0, -0.08, 0.02], DARK_STEEL, [25, 0, 0])]),
    dict(n=4, name="Hammer", extra=1.2, hand=HAND_RIGHT, damage=5, throwDamage=6, uses=6, throws=1, range=1.2,
         hit="HammerHit", brk="MetalBreak", drop="MetalDrop", throwForce=[1.6, 0.35], throwKnock=True,
         attacks=[attack("WeaponChop", FACE, LEFT, [1.15, 0.45], hit=1.6, heavy=True)],
         box=[0.07, 0.45, 0.22], center=[0, 0.2, 0],
         model=[part("Handle", "roundedBox", [0.04, 0.4, 0.05], [0, 0.18, 0], WOOD),
                part("Grip", "roundedBox", [0.048, 0.14, 0.058], [0, 0.06, 0], GRIP),
                part("Head", "roundedBox", [0.07, 0.07, 0.2], [0, 0.4, 0.02], DARK_STEEL),
                part("Face", "cylinder", [0.08, 0.03, 0.08], [0, 0.4, 0.125], STEEL, [90, 0, 0]),
                part("Claw", "box", [0.05, 0.05, 0.08], [0, 0.41, -0.11], DARK_STEEL, [-25, 0, 0])]),
    dict(n=5, name="Mallet", hand=HAND_BOTH, damage=8, throwDamage=6, uses=4, throws=1, range=1.3,
         hit="MalletHit", brk="WoodBreak", drop="WoodDrop", throwForce=[1.3, 0.4], throwKnock=True,
         attacks=[attack("WeaponSmash", FACE, LEFT, [1.5, 0.55], hit=1.6, knock=True),
                  attack("WeaponBatSwing", BODY, LEFT, [1.5, 0.55], heavy=True)],
         box=[0.24, 0.9, 0.34], center=[0, 0.45, 0],
         model=[part("Handle", "cylinder", [0.05, 0.8, 0.05], [0, 0.36, 0], DARK_WOOD),
                part("Head", "cylinder", [0.22, 0.34, 0.22], [0, 0.8, 0], RUBBER, [90, 0, 0]),
                part("Band Front", "cylinder", [0.235, 0.04, 0.235], [0, 0.8, 0.13], DARK_STEEL, [90, 0, 0]),
                part("Band Back", "cylinder", [0.235, 0.04, 0.235], [0, 0.8, -0.13], DARK_STEEL, [90, 0, 0])],
         broken=[part("Handle", "cylinder", [0.05, 0.8, 0.05], [0, 0.36, 0], DARK_WOOD),
                 part("Stub", "cylinder", [0.07, 0.05, 0.07], [0, 0.77, 0], DARK_STEEL)]),
    dict(n=6, name="Knife", extra=1.6, hand=HAND_RIGHT, damage=3, throwDamage=6, uses=10, throws=3, range=1.1,
         hit="KnifeHit", brk="MetalBreak", drop="MetalDrop", throwForce=[1.8, 0.3], throwKnock=False,
         attacks=[attack("WeaponStab", BODY, RIGHT, [1.05, 0.4], hit=1.2),
                  attack("WeaponSlash", FACE, LEFT, [1.0, 0.45], hit=1.5)],
         box=[0.05, 0.4, 0.08], center=[0, 0.15, 0],
         model=[part("Handle", "roundedBox", [0.04, 0.14, 0.05], [0, 0.04, 0], GRIP),
                part("Guard", "box", [0.05, 0.02, 0.09], [0, 0.12, 0], DARK_STEEL),
                part("Blade", "box", [0.012, 0.24, 0.055], [0, 0.25, 0.005], STEEL),
                part("Point", "box", [0.012, 0.05, 0.04], [0, 0.375, -0.004], STEEL, [20, 0, 0])]),
    dict(n=7, name="Gun", extra=1.7, hand=HAND_RIGHT, damage=10, throwDamage=3, uses=6, throws=1, range=1.1,
         hit="HeavyHit", brk="MetalBreak", drop="MetalDrop", throwForce=[1.6, 0.35], throwKnock=False,
         attacks=[attack("GunShoot", BODY, LEFT, [7, 0.5], hit=1.2, heavy=True)],
         box=[0.05, 0.26, 0.16], center=[0, 0.08, 0.05],
         model=[part("Slide", "roundedBox", [0.045, 0.24, 0.055], [0, 0.1, -0.02], DARK_STEEL),
                part("Barrel", "cylinder", [0.025, 0.03, 0.025], [0, 0.225, -0.02], GRIP),
                part("Grip", "roundedBox", [0.04, 0.06, 0.13], [0, -0.0, 0.065], GRIP, [-15, 0, 0]),
                part("Trigger Guard", "box", [0.012, 0.06, 0.04], [0, 0.06, 0.035], DARK_STEEL)]),
]

# Weapons are drawn larger than life, like the fighters' hands and heads, so they read at the
# game's camera distance: longer, and much thicker.
LONG, THICK = 1.2, 1.7


def enlarged(parts, extra=1.0):
    """The parts grown by LONG along the handle and THICK across it, and the small weapons by
    `extra` more all round."""
    out = []
    long, thick = LONG * extra, THICK * extra
    for p in parts:
        q = json.loads(json.dumps(p))
        x, y, z = q["position"]
        q["position"] = [round(x * thick, 4), round(y * long, 4), round(z * thick, 4)]
        mesh = q["components"][0]
        sx, sy, sz = mesh["_size"]
        mesh["_size"] = [round(sx * thick, 4), round(sy * long, 4), round(sz * thick, 4)]
        out.append(q)
    return out


SHINE = {"_shining": True, "_emissive": [0.22, 0.18, 0.06]}
PLAIN = {"_shining": False, "_emissive": [0, 0, 0]}


def weapon(w):
    both = w["hand"] == HAND_BOTH
    throw = attack("WeaponThrowBoth" if both else "WeaponThrow", FACE, LEFT, [0.6, 0.45], hit=1.4, heavy=True,
                   knock=w["throwKnock"])
    fields = {"type": "Weapons", "_damage": w["damage"], "_throwDamage": w["throwDamage"],
              "_pickUpRange": w["range"], "_animationHand": w["hand"], "_useCount": w["uses"],
              "_defaultMaterail": PLAIN, "_shiningMaterial": SHINE,
              "_broken": "Broken" if "broken" in w else None, "_weaponAttacks": w["attacks"],
              "_throwForce": w["throwForce"], "_throwCount": w["throws"], "_throwAttack": throw,
              "_hitSound": w["hit"], "_breakSound": w["brk"], "_dropSound": w["drop"]}
    e = w.get("extra", 1.0)
    children = [{"name": "Model", "children": enlarged(w["model"], e)}]
    if "broken" in w:
        children.append({"name": "Broken", "children": enlarged(w["broken"], e)})
    box = [round(w["box"][0] * THICK * e, 4), round(w["box"][1] * LONG * e, 4), round(w["box"][2] * THICK * e, 4)]
    center = [round(w["center"][0] * THICK * e, 4), round(w["center"][1] * LONG * e, 4),
              round(w["center"][2] * THICK * e, 4)]
    return {"name": w["name"], "layer": "Item",
            "components": [{"type": "Rigidbody", "_mass": 1, "_drag": 0.1, "_angularDrag": 0.5, "_maxAngularVelocity": 7},
                           {"type": "BoxCollider", "_center": center, "_size": box},
                           fields,
                           {"type": "Flicker", "Duration": 1.0}],
            "children": children}


# --- breakable props ------------------------------------------------------------------------

def planks(color, dark, count, length, spread):
    """Pieces lying flat on the ground around the break, the way a smashed box falls apart."""
    out = []
    for i in range(count):
        a = i * 2.39996  # golden angle: an even scatter
        r = spread * (0.35 + 0.65 * ((i * 37) % 10) / 10)
        import math
        x, z = r * math.cos(a), r * math.sin(a)
        yaw = (i * 53) % 180
        c = color if i % 3 else dark
        out.append(part("Piece %d" % i, "box", [0.12, 0.03, length * (0.6 + 0.4 * ((i * 7) % 5) / 5)],
                        [round(x, 3), 0.015 + 0.03 * (i % 2), round(z, 3)], c, [0, yaw, (i % 3) * 6]))
    return out


# A lifted prop leaves the hands at this speed (along the street, up), whatever it weighs: the
# push is the speed times the mass over one fixed step's impulse per unit of force
# (0.02 s x FORCE_MULTIPLYER 13000 x 0.02 s = 5.2). From overhead it flies about 4 m.
THROW_SPEED = (4.5, 1.5)


def breakable(name, size, intact, pieces, sound, mass=3, collider=None, orange=0, banana=0, weapons=None,
              chance=100, damage=5):
    collider = collider or {"type": "BoxCollider", "_center": [0, size[1] / 2, 0], "_size": size}
    throw_force = [round(v * mass / 5.2, 2) for v in THROW_SPEED]
    fields = {"type": "BreakableObj", "_breakSound": sound,
              "_liftAnimation": {"_animation": "animation/clips/Lift", "_animationSpeed": 1, "_mirrorAnimation": False},
              "_liftOwerWriteAnimation": {"_animation": "animation/clips/LiftCarry", "_animationSpeed": 1,
                                          "_mirrorAnimation": False},
              "_throwAttack": attack("LiftThrow", FACE, LEFT, [size[2] + 0.2, max(0.4, size[1] / 2)], hit=1.4,
                                     heavy=True, knock=True),
              "_throwDamage": damage, "_throwForce": throw_force, "_orangeCount": orange, "_spawnBananaChance": banana,
              "_spawnWeapons": weapons or [], "_spawnChance": chance}
    return {"name": name, "layer": "DestroyableObject",
            "components": [{"type": "Rigidbody", "_mass": mass, "_isKinematic": True, "_angularDrag": 0.5,
                            "_maxAngularVelocity": 7}, collider, fields,
                           {"type": "BlobShadow", "_size": round(max(size[0], size[2]) * 1.5, 2), "_opacity": 0.45}],
            "children": [{"name": "Intact", "children": intact},
                         {"name": "Pieces", "components": [{"type": "Flicker", "Duration": 1.0}], "children": pieces}]}


CRATE_WOOD = [0.74, 0.52, 0.3]
CRATE_DARK = [0.5, 0.33, 0.18]


def crate_model(s):
    h = s / 2
    parts = [part("Box", "box", [s * 0.96, s * 0.96, s * 0.96], [0, h, 0], CRATE_WOOD)]
    for side, (x, z, rot) in enumerate([(0, h, 0), (0, -h, 0), (h, 0, 90), (-h, 0, 90)]):
        for j, y in enumerate([0.08 * s, s - 0.08 * s]):
            size = [s, 0.14 * s, 0.05 * s]
            parts.append(part("Rail %d%d" % (side, j), "box", size, [x, y, z], CRATE_DARK, [0, rot, 0]))
        parts.append(part("Brace %d" % side, "box", [s * 1.2, 0.12 * s, 0.05 * s], [x * 1.01, h, z * 1.01],
                          CRATE_DARK, [0, rot, 45]))
    return parts


def barrel_model():
    blue = [0.18, 0.36, 0.62]
    parts = [part("Drum", "cylinder", [0.62, 0.92, 0.62], [0, 0.46, 0], blue)]
    for i, y in enumerate([0.08, 0.46, 0.84]):
        parts.append(part("Hoop %d" % i, "cylinder", [0.66, 0.05, 0.66], [0, y, 0], DARK_STEEL))
    parts.append(part("Lid", "cylinder", [0.56, 0.02, 0.56], [0, 0.925, 0], [0.15, 0.3, 0.52]))
    return parts


def barrel_pieces():
    blue = [0.18, 0.36, 0.62]
    out = []
    import math
    for i in range(7):
        a = i * 0.9
        out.append(part("Stave %d" % i, "box", [0.2, 0.03, 0.8], [round(0.45 * math.cos(a), 3), 0.015,
                                                                     round(0.45 * math.sin(a), 3)],
                        blue, [0, i * 26, 4 * (i % 2)]))
    out.append(part("Hoop", "cylinder", [0.66, 0.05, 0.66], [0.3, 0.2, -0.2], DARK_STEEL, [70, 0, 10]))
    out.append(part("Lid", "cylinder", [0.56, 0.02, 0.56], [-0.4, 0.02, 0.3], [0.15, 0.3, 0.52]))
    return out


def bin_model():
    green = [0.26, 0.42, 0.28]
    return [part("Can", "cylinder", [0.56, 0.8, 0.56], [0, 0.4, 0], green),
            part("Rim", "cylinder", [0.6, 0.05, 0.6], [0, 0.8, 0], DARK_STEEL),
            part("Lid", "cylinder", [0.62, 0.06, 0.62], [0, 0.85, 0], [0.3, 0.48, 0.32]),
            part("Handle", "box", [0.2, 0.04, 0.04], [0, 0.9, 0], DARK_STEEL),
            part("Paper", "box", [0.14, 0.1, 0.1], [0.12, 0.9, 0.1], [0.9, 0.88, 0.8], [10, 30, 0], False)]


def bin_pieces():
    green = [0.26, 0.42, 0.28]
    return [part("Can", "cylinder", [0.56, 0.8, 0.52], [0.1, 0.27, -0.1], green, [88, 30, 0]),
            part("Lid", "cylinder", [0.62, 0.06, 0.62], [-0.55, 0.03, 0.35], [0.3, 0.48, 0.32], [6, 0, 0]),
            part("Paper 0", "box", [0.16, 0.04, 0.12], [-0.3, 0.02, -0.4], [0.9, 0.88, 0.8], [0, 20, 0], False),
            part("Paper 1", "box", [0.12, 0.04, 0.14], [0.55, 0.02, 0.3], [0.85, 0.85, 0.9], [0, 70, 0], False),
            part("Bottle", "cylinder", [0.07, 0.22, 0.07], [0.4, 0.035, -0.45], [0.2, 0.5, 0.25], [90, 40, 0])]


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def main():
    for w in WEAPONS:
        write(content / "items" / ("%d%s.json" % (w["n"], w["name"])), weapon(w))
    write(content / "Crate.json",
          breakable("Crate", [0.8, 0.8, 0.8], crate_model(0.8), planks(CRATE_WOOD, CRATE_DARK, 9, 0.8, 0.7),
                    "WoodBreak", mass=4, damage=5))
    write(content / "props" / "Box.json",
          breakable("Box", [0.9, 0.9, 0.9], crate_model(0.9), planks(CRATE_WOOD, CRATE_DARK, 9, 0.9, 0.75),
                    "WoodBreak", mass=4, banana=30, weapons=[2, 3, 4], chance=50, damage=5))
    write(content / "props" / "Barrel.json",
          breakable("Barrel", [0.62, 0.92, 0.62], barrel_model(), barrel_pieces(), "MetalBreak", mass=5,
                    collider={"type": "CapsuleCollider", "_center": [0, 0.46, 0], "_radius": 0.31, "_height": 0.92},
                    banana=20, weapons=[1, 5], chance=40, damage=6))
    write(content / "props" / "Bin.json",
          breakable("Bin", [0.6, 0.9, 0.6], bin_model(), bin_pieces(), "MetalDrop", mass=3,
                    collider={"type": "CapsuleCollider", "_center": [0, 0.45, 0], "_radius": 0.3, "_height": 0.9},
                    banana=40, weapons=[6], chance=30, damage=4))


if __name__ == "__main__":
    main()
