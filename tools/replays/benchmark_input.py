#!/usr/bin/env python3
"""Writes the controls of the benchmark fight as an unchecked replay (no checksums): thirty
seconds of level 1 (the busiest level so far), walking both ways and across, punching, kicking, jumping, guarding and
grabbing. The game turns it into content/replays/Benchmark.json by playing and recording it:

  tools/replays/benchmark_input.py > /tmp/benchmark-input.json
  citrus-brawl --headless --replay /tmp/benchmark-input.json --record content/replays/Benchmark.json
"""
import json
import sys

KEYS = ["LeftArrow", "RightArrow", "UpArrow", "DownArrow", "V", "Z", "X", "C", "Space", "P", "Escape"]
BIT = {name: 1 << i for i, name in enumerate(KEYS)}
FRAMES = 30 * 60

# (first frame of the 6 s cycle, last frame, keys held); strikes are short taps.
CYCLE = 360
PLAN = [
    (0, 90, ["RightArrow"]),
    (90, 200, ["RightArrow", "UpArrow"]),
    (200, 260, ["LeftArrow"]),
    (260, 300, ["DownArrow"]),
    (300, 330, ["V"]),
    (330, 360, ["LeftArrow", "DownArrow"]),
]
TAPS = [(20, "Z"), (40, "Z"), (60, "X"), (110, "Space"), (150, "Z"), (170, "X"), (230, "C"), (280, "Z"),
        (290, "Z"), (320, "X"), (345, "Space")]


def frame_controls(frame):
    t = frame % CYCLE
    held = 0
    for first, last, keys in PLAN:
        if first <= t < last:
            for key in keys:
                held |= BIT[key]
    for at, key in TAPS:
        if at <= t < at + 3:
            held |= BIT[key]
    left_right = (1.0 if held & BIT["RightArrow"] else 0.0) - (1.0 if held & BIT["LeftArrow"] else 0.0)
    up_down = (1.0 if held & BIT["UpArrow"] else 0.0) - (1.0 if held & BIT["DownArrow"] else 0.0)
    return held, left_right, up_down


def main():
    frames = [frame_controls(f) for f in range(FRAMES)]
    replay = {
        "replay": 1,
        "build": "hand-written",
        "content": "",
        "seed": 12345,
        "scene": "Level",
        "width": 1280,
        "height": 720,
        "options": {"level": "1", "difficulty": "normal"},
        "progress": {},
        "frames": {
            "dt": [1 / 60] * FRAMES,
            "held": [h for h, _, _ in frames],
            "left_right": [lr for _, lr, _ in frames],
            "up_down": [ud for _, _, ud in frames],
        },
    }
    json.dump(replay, sys.stdout)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
