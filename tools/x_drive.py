#!/usr/bin/env python3
"""Drives a game window on an X display as a player would, with nothing but libX11 and libXtst:
clicks at a point of the screen and grabs the screen as a PNG. For checking flows that need a
real click in a player's own run (no --frames), such as a sponsor break over the game-over
screen:

    Xvfb :97 -screen 0 1280x720x24 &
    DISPLAY=:97 build/ci/src/citrus-brawl --level 1 --data-dir /tmp/try &
    tools/x_drive.py :97 click 345 512        # "Watch a video to revive"
    tools/x_drive.py :97 grab shot.png
"""
import ctypes
import struct
import sys
import time
import zlib

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]


def click(display, x, y):
    xtst = ctypes.CDLL("libXtst.so.6")
    d = ctypes.c_void_p(display)
    xtst.XTestFakeMotionEvent(d, -1, x, y, 0)
    x11.XFlush(d)
    time.sleep(0.3)
    for down in (1, 0):
        xtst.XTestFakeButtonEvent(d, 1, down, 0)
        x11.XFlush(d)
        time.sleep(0.15)


def grab(display, path, width=1280, height=720):
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), 0, 0, width, height, 0xFFFFFFFF, 2).contents
    raw = ctypes.string_at(image.data, image.bytes_per_line * height)
    rows = []
    for y in range(height):
        line = raw[y * image.bytes_per_line:y * image.bytes_per_line + width * 4]
        row = bytearray(b"\x00")
        for x in range(width):
            row += bytes((line[4 * x + 2], line[4 * x + 1], line[4 * x]))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def main():
    if len(sys.argv) < 4 or sys.argv[2] not in ("click", "grab"):
        sys.exit(__doc__)
    display = x11.XOpenDisplay(sys.argv[1].encode())
    if not display:
        sys.exit("cannot open the display " + sys.argv[1])
    if sys.argv[2] == "click":
        click(display, int(sys.argv[3]), int(sys.argv[4]))
    else:
        grab(display, sys.argv[3])
    x11.XCloseDisplay(ctypes.c_void_p(display))


if __name__ == "__main__":
    main()
