#!/usr/bin/env python3
"""Writes the city's 24 level designs, content/Levels/Level<N>.json, from the tables below.

The difficulty curve lives here and only here: change a knob in CURVE (or a row of the
special-boss table) and run the tool again; review the JSON diff like code. Every level is
written from its number alone (the placement draws are seeded with it), so running the tool
twice writes the same files.

    tools/city_levels.py            write all 24 levels
    tools/city_levels.py --print    print the table of the curve instead (one row per level)
    tools/city_levels.py --check    write nothing; exit 1 naming every level file that differs
                                    from the table (a hand edit, or a table change not written)

docs/city.md describes the curve and docs/level.md the knobs."""
import json
import pathlib
import random
import sys

content = pathlib.Path(__file__).resolve().parent.parent / "content"

LEVELS = 24

THUG, PUNK_GIRL, PUNK, TRACKSUIT = "EnemyThug", "EnemyPunkGirl", "EnemyPunk", "EnemyTracksuit"
SAL, RITA, BRUNO = "EnemyBoss", "EnemyBossRita", "EnemyBossBruno"

BAT, WRENCH, CROWBAR, HAMMER, MALLET, KNIFE, GUN = 1, 2, 3, 4, 5, 6, 7

# --- the curve: every knob is a function of the level number L (1..24) -----------------------
# A knob is a list of (first level, value) steps: the value holds from that level on.
CURVE = {
    # waves of a street level
    "waves": [(1, 2), (5, 3), (11, 4), (18, 5)],
    # still enemies of a wave (waiting on the street); the last wave gets one more
    "still": [(1, 2)],
    # enemies coming in from the edges of the view, per wave
    "edge": [(1, 2), (3, 3), (9, 4)],
    # most enemies in play at once while the edge enemies come in
    "max_in_play": [(1, 3), (6, 4)],
    # which common types may come, weakest first: a level draws from the first n
    "types": [(1, 2), (2, 3), (3, 4)],
    # bosses of the last wave; a boss also waits mid-way from "mid_boss_from"
    "last_bosses": [(1, 1)],
    "mid_boss_from": [(1, 9)],
    # the bosses the street levels may send, once they have been met in their own yard
    "boss_pool": [(1, [SAL]), (9, [SAL, RITA]), (13, [SAL, RITA, BRUNO])],
    # weapon gifts to enemies that come into play empty-handed: (weapon, percent)
    "gifts": [(1, []), (2, [(WRENCH, 15)]), (3, [(WRENCH, 20), (BAT, 15)]),
              (6, [(WRENCH, 20), (BAT, 20), (KNIFE, 10)]),
              (10, [(WRENCH, 20), (BAT, 20), (KNIFE, 15), (HAMMER, 15), (CROWBAR, 10)]),
              (15, [(BAT, 25), (KNIFE, 20), (HAMMER, 20), (CROWBAR, 20), (MALLET, 10)]),
              (19, [(BAT, 25), (KNIFE, 25), (HAMMER, 25), (CROWBAR, 25), (MALLET, 15), (GUN, 5)])],
    # falling crates: percent per tick (0: none), seconds between ticks
    "crate_percent": [(1, 0), (2, 10), (5, 15), (10, 20), (15, 25), (20, 30)],
    "crate_seconds": [(1, 6), (10, 5), (18, 4)],
    # what a fallen crate can release
    "crate_weapons": [(1, [BAT, WRENCH]), (5, [BAT, WRENCH, CROWBAR]), (10, [BAT, WRENCH, CROWBAR, HAMMER]),
                      (15, [BAT, CROWBAR, HAMMER, MALLET, KNIFE])],
    "crate_banana": [(1, 35), (12, 45), (20, 40)],
    "crate_spawn": [(1, 50)],
    # street shape: camera start (least z), first wave's end, length of each further wave
    "start_point": [(1, -6)],
    "first_end": [(1, 4)],
    "wave_length": [(1, 16), (7, 17), (13, 18), (19, 19)],
}

# Type weights by level: the tougher types (Punk: weapons; Tracksuit: jump attacks) grow.
def type_weights(level):
    return {THUG: 4, PUNK_GIRL: 3, PUNK: 2 + level // 6, TRACKSUIT: 1 + level // 5}

# The special-boss levels: a walled yard (the street bounds stay fixed) and the boss of the
# district. Each row: level, the yard's waves as (still boss, still minions, edge minions, bosses
# that come last). Yard minions have the small fixed special-boss health: a blow or two each.
SPECIAL = {
    4: [(SAL, 1, 2, [])],
    8: [(RITA, 2, 2, [])],
    12: [(BRUNO, 2, 2, [])],
    16: [(RITA, 2, 3, [SAL])],
    20: [(BRUNO, 3, 3, [RITA])],
    24: [(SAL, 3, 3, [RITA]), (BRUNO, 3, 4, [])],
}
YARD_CENTRE = 0.5

# Hand-placed still enemies, by (level, wave index): (type, x, z). The first street opens with
# a Thug near the player and a PunkGirl behind him, the way a new player meets the gang.
PLACED = {
    (1, 0): [(THUG, 1.2, 0.5), (PUNK_GIRL, 0.1, 3.2)],
}  # the yard's camera stays here: the fixed bounds -4.5..5.5 are its edges


# Ground of the gameplay scene no still enemy may stand on: the loading dock and its ramp
# (x, z rectangles with a margin; the foot of the ramp is ground level). An enemy waiting up
# there is out of reach of the fists.
KEEP_CLEAR = [(-3.8, -0.6, 1.0, 9.0)]


def clear_spot(x, z):
    for x0, x1, z0, z1 in KEEP_CLEAR:
        if x0 <= x <= x1 and z0 <= z <= z1:
            return x1 + 0.4 + (x - x0) * 0.3  # over to the near side of the obstacle
    return x


def knob(name, level):
    value = None
    for first, v in CURVE[name]:
        if level >= first:
            value = v
    return value


def fighter(name):
    return "fighters/" + name


def gifts(level):
    return [{"_weapon": w, "_percent": p} for w, p in knob("gifts", level)]


def crates(level):
    return {"_dropPercent": knob("crate_percent", level),
            "_dropCratefreqSecond": knob("crate_seconds", level),
            "_dropCreateDamage": 6,
            "_dropCrate": {"_bananaChance": knob("crate_banana", level),
                           "_weapons": knob("crate_weapons", level),
                           "_spawnChance": knob("crate_spawn", level)}}


def draw_types(rng, level, count, warm_up=False):
    # The first wave of a street is its warm-up: only the two weakest types come in it.
    pool = [THUG, PUNK_GIRL, PUNK, TRACKSUIT][:min(knob("types", level), 2) if warm_up else knob("types", level)]
    weights = type_weights(level)
    return rng.choices(pool, weights=[weights[t] for t in pool], k=count)


def still(name, x, z):
    return {"_enemy": fighter(name), "_position": [round(clear_spot(x, z), 2), 0, round(z, 2)]}


def street_level(level):
    rng = random.Random(1000 + level)
    waves_count = knob("waves", level)
    first_end, length = knob("first_end", level), knob("wave_length", level)
    pool = knob("boss_pool", level)
    waves = []
    for w in range(waves_count):
        end = first_end + w * length
        last = w == waves_count - 1
        count = knob("still", level) + (1 if last else 0)
        # Still enemies stand in the stretch the camera opens for this wave, ahead of the player
        # (who starts at z -4), spread across the street's depth.
        # They stand short of the wave's end, so the player meets them while the camera still
        # follows (knocked back, they stay in the picture).
        near = -1 if w == 0 else end - length + 4
        far = end if w == 0 else end - 3
        stills = []
        for i, name in enumerate(draw_types(rng, level, count, warm_up=w == 0)):
            z = near + (far - near) * (i + rng.uniform(0.2, 0.8)) / count
            stills.append(still(name, rng.uniform(-2.4, 2.4), z))
        if (level, w) in PLACED:
            stills = [still(name, x, z) for name, x, z in PLACED[(level, w)]]
        bosses = []
        if last:
            bosses = [fighter(pool[(level + i) % len(pool)]) for i in range(knob("last_bosses", level))]
        elif w == waves_count // 2 and level >= knob("mid_boss_from", level):
            bosses = [fighter(pool[(level + 1) % len(pool)])]
        waves.append({"_maxSpawnEnemyCount": knob("max_in_play", level),
                      "stillEnemies": stills,
                      "waweEnemies": [fighter(n) for n in draw_types(rng, level, knob("edge", level), warm_up=w == 0)],
                      "bossEnemies": bosses,
                      "_endPoint": end})
    return {"_specialBossScene": False, "_startPoint": knob("start_point", level), "_waves": waves}


def yard_level(level):
    rng = random.Random(2000 + level)
    waves = []
    for boss, minions, edge, later in SPECIAL[level]:
        stills = [still(boss, 0, 3.5)]
        for i in range(minions):
            stills.append(still(draw_types(rng, level, 1)[0], (-2 if i % 2 == 0 else 2), 1 + 1.5 * (i // 2)))
        waves.append({"_maxSpawnEnemyCount": knob("max_in_play", level),
                      "stillEnemies": stills,
                      "waweEnemies": [fighter(n) for n in draw_types(rng, level, edge)],
                      "bossEnemies": [fighter(b) for b in later],
                      "_endPoint": YARD_CENTRE})
    return {"_specialBossScene": True, "_startPoint": YARD_CENTRE, "_waves": waves}


def design(level):
    yard = level in SPECIAL
    shape = yard_level(level) if yard else street_level(level)
    # In a yard the bosses bring their own weapons and nobody is handed one: a yard boss's
    # weapon technique makes any weapon in its hands a heavy blow.
    script = {"type": "LevelDesignScript", "_level": level, "_specialBossScene": shape["_specialBossScene"],
              "_giveWeapons": [] if yard else gifts(level), **crates(level), "_up": -3, "_down": 3,
              "_startPoint": shape["_startPoint"], "_waves": shape["_waves"]}
    return {"name": "Level%d" % level, "components": [script]}


def summary(level):
    d = design(level)["components"][0]
    waves = d["_waves"]
    still_count = sum(len(w["stillEnemies"]) for w in waves)
    edge_count = sum(len(w["waweEnemies"]) for w in waves)
    bosses = [e["_enemy"][9:] for w in waves for e in w["stillEnemies"] if "Boss" in e["_enemy"]]
    bosses += [b[9:] for w in waves for b in w["bossEnemies"]]
    return ("%2d %-5s waves %d  enemies %2d (+%2d edge)  bosses %-34s gifts %d  crates %2d%%/%ds  street %5.1f..%5.1f"
            % (level, "yard" if d["_specialBossScene"] else "", len(waves), still_count, edge_count,
               ",".join(bosses), len(d["_giveWeapons"]), d["_dropPercent"], d["_dropCratefreqSecond"],
               d["_startPoint"], waves[-1]["_endPoint"]))


def main():
    if "--print" in sys.argv:
        for level in range(1, LEVELS + 1):
            print(summary(level))
        return
    folder = content / "Levels"
    check = "--check" in sys.argv
    differing = []
    for level in range(1, LEVELS + 1):
        text = json.dumps(design(level), indent=1) + "\n"
        file = folder / ("Level%d.json" % level)
        if check:
            if not file.exists() or file.read_text() != text:
                differing.append(file.name)
        else:
            file.write_text(text)
    if check:
        if differing:
            print("not what tools/city_levels.py writes: " + ", ".join(differing) + " (run the tool)")
            sys.exit(1)
        print("all %d levels match the table" % LEVELS)
        return
    print("wrote %d levels to %s" % (LEVELS, folder))


if __name__ == "__main__":
    main()
