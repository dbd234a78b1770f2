#!/usr/bin/env python3
"""Writes the gameplay scene's menus as content: content/ui/LevelMenus.json (the in-level
display with its pause button, the pause, game-over and level-completed screens, the screen
vignette and the fader, with the components that run them) and the vignette's sprite
content/ui/Vignette.png. Laid out at 1920x1080 like every canvas. Run it again after a change
here and review the output like code."""
import json
import math
import pathlib
import struct
import zlib

root = pathlib.Path(__file__).resolve().parent.parent / "content" / "ui"

WHITE = [1, 1, 1]
GOLD = [1, 0.72, 0.1]
ORANGE = [1, 0.55, 0.1]
PANEL = [0.13, 0.12, 0.2, 0.95]
GREEN = [0.2, 0.55, 0.25]
RED = [0.75, 0.2, 0.18]
BLUE = [0.25, 0.35, 0.65]
PURPLE = [0.45, 0.25, 0.6]
GREY = [0.32, 0.32, 0.4]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "_anchorMin": list(anchor), "_anchorMax": list(anchor_max or anchor),
            "_pivot": list(pivot), "_anchoredPosition": list(pos), "_sizeDelta": list(size)}


def full():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def text(value, size, colour=WHITE, bold=True, align="MiddleCenter"):
    return {"type": "Text", "_text": value, "_fontSize": size, "_bold": bold, "_color": colour,
            "_alignment": align, "_outline": True}


def label(name, value, pos, size, font, colour=WHITE, align="MiddleCenter", active=True):
    return obj(name, [rect(pos, size), text(value, font, colour, align=align)], active=active)


def canvas(name, order, children, active=True):
    return obj(name, [{"type": "Canvas", "_sortOrder": order}, full()], children, active)


def backdrop(colour):
    return obj("Dim", [full(), {"type": "Image", "_color": colour, "_raycastTarget": True}])


def box(pos, size, colour=PANEL):
    return obj("Box", [rect(pos, size), {"type": "Image", "_color": colour}])


def button(name, caption, pos, size, colour, action, font=46, flicker=False, extra=None, children=None):
    components = [rect(pos, size), {"type": "Image", "_color": colour, "_raycastTarget": True},
                  {"type": "Button", "_onClickAction": action}]
    if flicker:
        components.append({"type": "ButtonFlicker", "buttonText": "Label"})
    components += extra or []
    kids = children if children is not None else [obj("Label", [full(), text(caption, font)])]
    o = obj(name, components, kids)
    return o


def offer_face(caption_name, caption, font):
    """Child 0 of an offer button: the caption that pulses while the offer is open."""
    return obj("Face", [full(), {"type": "Pulse"}], [obj(caption_name, [full(), text(caption, font)])])


def glow(name, pos, size, colour):
    return obj(name, [rect(pos, size), {"type": "Image", "_color": colour}, {"type": "Pulse", "_amplitude": 0.12}])


def hud_controls():
    pause = button("PauseButton", "II", (-40, -130), (110, 110), [0.2, 0.2, 0.28, 0.85], "GamePlayMenu.PauseMenu", 56,
                   extra=[])
    pause["components"][0] = rect((-40, -130), (110, 110), (1, 1), pivot=(1, 1))
    return canvas("InPlay", 11, [pause])


def pause_screen():
    return canvas("Pause", 20, [
        backdrop([0, 0, 0, 0.55]),
        box((0, -60), (900, 880)),
        label("Title", "Paused", (0, 290), (860, 130), 96, GOLD),
        button("Resume", "Keep fighting", (0, 130), (560, 110), GREEN, "GamePlayMenu.HUDMenu"),
        button("Restart", "Restart level", (0, 0), (560, 110), BLUE, "GamePlayMenu.RestartLevel", flicker=True),
        button("Settings", "Settings", (0, -130), (560, 110), [0.3, 0.32, 0.5], "OpenSettings"),
        button("Menu", "Main menu", (0, -260), (560, 110), RED, "GamePlayMenu.GoToMenu", flicker=True),
        label("Warning", "Leaving now loses the oranges of this try", (0, -400), (860, 60), 30, [0.85, 0.85, 0.9]),
    ], active=False)


def game_over_screen():
    revive_oranges = button("ReviveForOrange", "", (0, 90), (560, 170), ORANGE, "GamePlayMenu.ReviveForOrange",
                            extra=[{"type": "OpacityGroup"}],
                            children=[offer_face("Price", "Revive for\n0 Oranges", 48)])
    revive_video = button("ReviveForVideo", "", (0, -120), (560, 170), PURPLE, "GamePlayMenu.WatchVideoToRevive",
                          extra=[{"type": "OpacityGroup"}],
                          children=[offer_face("Label", "Watch a video\nto revive", 48)])
    left = obj("LeftSide", [rect((-440, 0), (620, 620))], [
        obj("Back", [full(), {"type": "Image", "_color": [0.2, 0.1, 0.12, 0.9]}]),
        label("Offer", "Second chance!", (0, 250), (600, 90), 54, GOLD),
        revive_oranges, revive_video,
    ])
    right = obj("RightSide", [rect((440, 0), (760, 620))], [
        obj("Back", [full(), {"type": "Image", "_color": PANEL}]),
        label("ProgressCaption", "Street cleared", (0, 240), (700, 60), 38, [0.85, 0.85, 0.9]),
        label("Progress", "% 0.0", (0, 170), (700, 90), 72, GOLD),
        label("CollectedCaption", "Oranges picked up", (-120, 80), (460, 60), 36, WHITE, "MiddleLeft"),
        label("Collected", "0", (230, 80), (200, 60), 44, ORANGE, "MiddleRight"),
        label("TotalCaption", "Oranges in all", (-120, 10), (460, 60), 36, WHITE, "MiddleLeft"),
        label("Total", "0", (230, 10), (200, 60), 44, ORANGE, "MiddleRight"),
        button("Restart", "Try again", (0, -110), (520, 110), BLUE, "GamePlayMenu.RestartLevel", flicker=True),
        button("Menu", "Main menu", (0, -240), (520, 110), RED, "GamePlayMenu.GoToMenu", flicker=True),
    ])
    return canvas("GameOver", 20, [
        backdrop([0.25, 0.02, 0.04, 0.6]),
        label("Title", "Knocked out", (0, 430), (1400, 130), 100, [1, 0.3, 0.25]),
        label("Taunt", "Stand Up And FIGHT!", (0, 320), (1600, 90), 56, GOLD),
        obj("Sides", [rect((0, -110), (1920, 640))], [left, right]),
        label("SaveProblem", "", (0, -420), (1600, 60), 36, [1, 0.4, 0.35], active=False),
    ], active=False)


def level_completed_screen():
    doubling = button("DoubleOranges", "", (-300, -160), (520, 150), PURPLE, "GamePlayMenu.WatchVideoToDoubleOrange",
                      extra=[{"type": "OpacityGroup"}],
                      children=[obj("Amount", [rect((0, 30), (500, 80)), text("+0", 60, GOLD)]),
                                glow("Glow", (0, -10), (300, 6), GOLD),
                                obj("Caption", [rect((0, -45), (500, 50)), text("Double them with a video", 30),
                                                {"type": "Pulse", "_amplitude": 0.04}])])
    return canvas("LevelCompleted", 20, [
        backdrop([0.02, 0.12, 0.05, 0.55]),
        box((0, -20), (1300, 860)),
        label("Title", "Level 1 complete", (0, 340), (1200, 130), 96, GOLD),
        label("CollectedCaption", "Oranges picked up", (-160, 200), (600, 70), 44, WHITE, "MiddleLeft"),
        label("Collected", "0", (330, 200), (240, 70), 54, ORANGE, "MiddleRight"),
        label("BonusCaption", "Video bonus", (-160, 120), (600, 70), 44, WHITE, "MiddleLeft"),
        label("Bonus", "0", (330, 120), (240, 70), 54, ORANGE, "MiddleRight"),
        label("TotalCaption", "Oranges in all", (-160, 40), (600, 70), 44, WHITE, "MiddleLeft"),
        label("Total", "0", (330, 40), (240, 70), 54, ORANGE, "MiddleRight"),
        doubling,
        button("NextLevel", "Next level", (300, -160), (520, 150), GREEN, "GamePlayMenu.NextLevel", 56, flicker=True),
        label("ComingSoon", "More streets are coming soon!", (300, -160), (560, 150), 40, GOLD, active=False),
        button("Restart", "Play again", (-300, -330), (520, 110), BLUE, "GamePlayMenu.RestartLevel", flicker=True),
        button("Menu", "Main menu", (300, -330), (520, 110), RED, "GamePlayMenu.GoToMenu", flicker=True),
        label("SaveProblem", "", (0, -440), (1200, 60), 36, [1, 0.4, 0.35], active=False),
    ], active=False)


def vignette():
    return canvas("Vignette", 5, [obj("Effect", [
        full(), {"type": "Image", "_sprite": "ui/Vignette"},
        {"type": "OpacityGroup", "_alpha": 0, "_blocksInput": False},
        {"type": "ImageEffectt"},
    ])])


def fader():
    screen = canvas("Fader", 100, [obj("Image", [full(), {"type": "Image", "_color": [0, 0, 0, 1], "_raycastTarget": True}])])
    screen["components"].append({"type": "UIFader", "img": "Fader/Image"})
    return screen


def gradient(a, b):
    return {"colors": [{"time": 0, "color": a}, {"time": 1, "color": b}], "alphas": [{"time": 0, "alpha": 1}]}


def menus():
    go = "GameOver/"
    lc = "LevelCompleted/"
    return {
        "name": "LevelMenus",
        "components": [
            {"type": "GamePlayMenu", "_uIfader": "Fader",
             "_menus": ["HUD", "Pause", "GameOver", "LevelCompleted", "InPlay"]},
            {"type": "GameOverScript",
             "_getupMessageText": go + "Taunt",
             "_levelCompletedPercentText": go + "Sides/RightSide/Progress",
             "_collectedOrangesText": go + "Sides/RightSide/Collected",
             "_totalOrangesCountText": go + "Sides/RightSide/Total",
             "_reviveForOrangeBtn": go + "Sides/LeftSide/ReviveForOrange",
             "_reviveForOrangeCountText": go + "Sides/LeftSide/ReviveForOrange/Face/Price",
             "_leftSide": go + "Sides/LeftSide",
             "_rightSide": go + "Sides/RightSide",
             "_saveProblemText": go + "SaveProblem"},
            {"type": "LevelCompletedScript",
             "_collectedOrangesText": lc + "Collected",
             "_videoBonusOrangesText": lc + "Bonus",
             "_totalOrangesCountText": lc + "Total",
             "_doubleYourOrangeText": lc + "DoubleOranges/Amount",
             "CommingSoonText": lc + "ComingSoon",
             "NextLevelBtn": lc + "NextLevel",
             "_doubleOrangeBtn": lc + "DoubleOranges",
             "_levelNameText": [lc + "Title"],
             "_saveProblemText": lc + "SaveProblem"},
            {"type": "ColorEffectScript", "_effectVignette": "Vignette/Effect",
             "_specialBoss": gradient([0.9, 0.05, 0.1], [0.45, 0.0, 0.35]),
             "_powerUp": gradient([1, 0.8, 0.1], [1, 0.35, 0.0])},
            {"type": "Vidras"},
            {"type": "AdsLoad"},
        ],
        "children": [
            vignette(),
            {"template": "ui/HUD", "name": "HUD"},
            hud_controls(),
            pause_screen(),
            game_over_screen(),
            level_completed_screen(),
            fader(),
        ],
    }


def png(path, width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray(b"\x00")
        for x in range(width):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)


def vignette_pixel(x, y, w=256, h=144):
    # Clear in the middle, rising to opaque at the corners; white, so the colour cycler tints it.
    dx = (x + 0.5) / w * 2 - 1
    dy = (y + 0.5) / h * 2 - 1
    r = math.hypot(dx, dy) / math.sqrt(2)
    t = min(1.0, max(0.0, (r - 0.45) / 0.55))
    alpha = t * t * (3 - 2 * t)
    return (255, 255, 255, int(round(alpha * 235)))


def resolve_captions(node, path=""):
    """A pressed button blinks its own caption: the path of its "Label" from the template root."""
    for component in node.get("components", []):
        if component["type"] == "ButtonFlicker":
            component["buttonText"] = path + "/Label" if path else "Label"
    for child in node.get("children", []):
        if "template" not in child:
            resolve_captions(child, (path + "/" if path else "") + child["name"])


if __name__ == "__main__":
    template = menus()
    for child in template["children"]:
        if "template" not in child:
            resolve_captions(child, child["name"])
    (root / "LevelMenus.json").write_text(json.dumps(template, indent=1) + "\n")
    png(root / "Vignette.png", 256, 144, vignette_pixel)
    print("wrote", root / "LevelMenus.json", "and", root / "Vignette.png")
