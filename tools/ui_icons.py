#!/usr/bin/env python3
"""Writes the interface icons under content/ui/: the settings badges (a speaker for sound, a note
for music, each in an on and an off look) and the orange of the counters and prices. Plain PNGs
drawn here, so the content needs no editor."""
import math
import pathlib
import struct
import zlib

SIZE = 128
out = pathlib.Path(__file__).resolve().parent.parent / "content" / "ui"


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)


def badge(symbol, on):
    back = (70, 170, 80) if on else (90, 90, 100)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            dx, dy = x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5
            r = math.hypot(dx, dy)
            alpha = max(0.0, min(1.0, SIZE / 2 - 2 - r))
            colour = back
            if r > SIZE / 2 - 8:
                colour = (255, 255, 255)
            elif symbol(dx / (SIZE / 2), dy / (SIZE / 2)):
                colour = (255, 255, 255)
            if not on and abs(dx - dy) < 6 and r < SIZE / 2 - 8:
                colour = (220, 60, 50)  # the slash of "off"
            row += [*colour, int(alpha * 255)]
        rows.append(row)
    return rows


def speaker(u, v):
    body = -0.45 < u < -0.15 and abs(v) < 0.2
    cone = -0.15 <= u < 0.1 and abs(v) < 0.2 + (u + 0.15) * 1.6
    wave = 0.2 < u and abs(math.hypot(u + 0.1, v) - 0.45) < 0.06 and abs(v) < 0.35
    return body or cone or wave


def note(u, v):
    head = math.hypot((u + 0.12) / 1.3, v - 0.3) < 0.16
    stem = 0.03 < u < 0.11 and -0.45 < v < 0.3
    flag = 0.03 < u < 0.35 and -0.45 < v < -0.32 + (u - 0.03) * 0.4
    return head or stem or flag


def orange():
    """The currency: a shaded orange with a leaf, on a clear background."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            u, v = (x - SIZE / 2 + 0.5) / (SIZE / 2), (y - SIZE / 2 + 0.5) / (SIZE / 2)
            r = math.hypot(u, v - 0.08)
            alpha = max(0.0, min(1.0, (0.86 - r) * SIZE / 2))
            light = max(0.0, 1 - math.hypot(u + 0.3, v - 0.2 + 0.35) * 1.1)
            colour = (min(255, int(235 + 20 * light)), int(120 + 90 * light), int(20 + 60 * light))
            if r > 0.78:
                colour = (170, 70, 10)  # the rim
            leaf = math.hypot((u - 0.22) / 1.9, (v + 0.78) / 0.9) < 0.13
            stem = abs(u - 0.02) < 0.04 and -0.86 < v < -0.66
            if leaf or stem:
                colour, alpha = ((60, 150, 50) if leaf else (90, 60, 30)), 1.0
            row += [*colour, int(alpha * 255)]
        rows.append(row)
    return rows


png(out / "Orange.png", orange())
for name, symbol in (("Sound", speaker), ("Music", note)):
    png(out / f"{name}On.png", badge(symbol, True))
    png(out / f"{name}Off.png", badge(symbol, False))
print("icons written to", out)
