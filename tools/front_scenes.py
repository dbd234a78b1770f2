#!/usr/bin/env python3
"""Writes the front end's content: the splash scene, the main menu scene, the loading screen and
the player fighter roster (variants of fighters/Player1 with their own looks, stats and prices).

    python3 tools/front_scenes.py        # rewrites the files below; review the diff like code

content/scenes/Splash.json, content/scenes/Menu.json, content/ui/LoadingScreen.json,
content/fighters/Player2..Player6.json and content/fighters/ComingSoon.json.
Layout is in canvas units (1920 x 1080, origin bottom-left)."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content"

# --- interface helpers ---------------------------------------------------------------------


def rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "RectTransform", "_anchorMin": list(anchor_min), "_anchorMax": list(anchor_max),
            "_pivot": list(pivot), "_anchoredPosition": list(position), "_sizeDelta": list(size)}


def at(x, y, w, h, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    """A fixed-size box whose pivot sits (x, y) from the anchor point."""
    return rect(anchor, anchor, pivot, (x, y), (w, h))


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def image(color, sprite=None, raycast=False, fill=None, aspect=False):
    c = {"type": "Image", "_color": color}
    if sprite:
        c["_sprite"] = sprite
    if raycast:
        c["_raycastTarget"] = True
    if fill is not None:
        c["_fillAmount"] = fill
    if aspect:
        c["_preserveAspect"] = True
    return c


def text(t, size, color="#ffffff", bold=False, align="MiddleCenter", outline=False, shadow=False):
    c = {"type": "Text", "_text": t, "_fontSize": size, "_color": color, "_alignment": align}
    if bold:
        c["_bold"] = True
    if outline:
        c["_outline"] = True
    if shadow:
        c["_shadow"] = True
    return c


# Buttons are drawn a little dim and light up under the focus, so a keyboard or pad player can
# follow it; pressed they darken.
BUTTON_TINTS = {"_normalColor": [0.86, 0.86, 0.86, 1], "_focusedColor": [1, 1, 1, 1],
                "_pressedColor": [0.62, 0.62, 0.62, 1], "_disabledColor": [0.45, 0.45, 0.45, 0.55]}


def button(action):
    return dict({"type": "Button", "_onClickAction": action}, **BUTTON_TINTS)


def node(name, *components, children=(), active=True):
    o = {"name": name, "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def label_button(name, action, box, colour, caption, size=44, children=(), label_box=None):
    return node(name, box, image(colour, raycast=True), button(action),
                children=[node("Label", label_box or stretch(), text(caption, size, bold=True, outline=True)),
                          *children])


def arrow_button(name, action, x, y, left, anchor=(0.5, 0.5), size=96):
    return label_button(name, action, at(x, y, size, size, anchor), "#f28c28", "<" if left else ">", size * 0.6)


# --- the splash ----------------------------------------------------------------------------


def splash_scene():
    canvas = node("Canvas", {"type": "Canvas"}, stretch(), children=[
        node("Backdrop", stretch(), image("#1d1330")),
        node("Content", stretch(), {"type": "OpacityGroup"}, children=[
            node("Logo", at(0, 70, 1400, 420), children=[
                node("Orange", at(-470, 10, 300, 300), image("#ffffff", "ui/Orange", aspect=True)),
                node("Title", at(150, 60, 1000, 200), text("CITRUS", 170, "#ffb43a", bold=True, outline=True, shadow=True)),
                node("Subtitle", at(150, -110, 1000, 160), text("BRAWL", 150, "#ffffff", bold=True, outline=True, shadow=True)),
            ]),
            node("Rule", at(0, -205, 900, 8), image("#f28c28")),
            node("Tagline", at(0, -270, 1400, 80), text("Fight your way down the street", 46, "#e9dcff")),
        ]),
    ])
    splash = node("Splash",
                  {"type": "SplashAnimation", "_logo": "/Canvas/Content/Logo", "_content": "/Canvas/Content"},
                  {"type": "SplashScene"})
    camera = node("Camera", {"type": "Camera", "_background": "#1d1330"})
    camera["tag"] = "MainCamera"
    # The services that live for the whole run (they survive the scene loads that follow).
    services = node("Services", {"type": "GAnalytics"}, {"type": "ApiIntegration"}, {"type": "AdManager"},
                    {"type": "MyAppStart"})
    return {"settings": {}, "objects": [camera, canvas, splash, services]}


# --- the loading screen ----------------------------------------------------------------------


def loading_screen():
    return node("LoadingScreen", {"type": "LoadingScreen", "_panel": "Panel", "_bar": "Panel/BarBack/Bar",
                                  "_caption": "Panel/Caption"}, children=[
        node("Panel", {"type": "Canvas", "_sortOrder": 40}, stretch(), children=[
            node("Backdrop", stretch(), image("#140d22", raycast=True)),
            node("Orange", at(0, 170, 180, 180), image("#ffffff", "ui/Orange", aspect=True)),
            node("Title", at(0, 20, 1200, 100), text("Loading", 84, "#ffb43a", bold=True, outline=True)),
            node("Caption", at(0, -70, 1200, 70), text("", 44, "#e9dcff")),
            node("BarBack", at(0, -180, 1000, 44), image("#3a2d55"), children=[
                node("Bar", stretch(6), image("#f28c28", fill=0)),
            ]),
        ]),
    ])


# --- the main menu ---------------------------------------------------------------------------

ORANGE = "#f28c28"
PANEL = "#1f1733"
DIFFICULTY_COLOURS = ["#5fe36a", "#ffd84a", "#ff9a2e", "#ff3b4f"]  # the HUD's colours


def upgrade_row(name, caption, action, y):
    return node(name, at(0, y, 580, 110, (0.5, 1), (0.5, 1)), children=[
        node("Caption", at(20, -4, 400, 50, (0, 1), (0, 1)), text(caption, 34, "#e9dcff", align="MiddleLeft")),
        node("BarBack", at(20, 18, 250, 28, (0, 0), (0, 0)), image("#3a2d55"), children=[
            node("Bar", stretch(4), image(ORANGE, fill=0.5)),
        ]),
        node("Value", at(282, 12, 90, 40, (0, 0), (0, 0)), text("0.0", 36, "#ffffff", bold=True, align="MiddleLeft")),
        node("PriceIcon", at(375, 14, 36, 36, (0, 0), (0, 0)), image("#ffffff", "ui/Orange", aspect=True)),
        node("Price", at(414, 12, 70, 40, (0, 0), (0, 0)), text("0", 32, "#ffd28a", bold=True, align="MiddleLeft")),
        label_button("Buy", action, at(-10, 0, 80, 80, (1, 0.5), (1, 0.5)), "#5aa84a", "+", 60),
    ])


def menu_scene():
    world = [
        node("Sun", {"type": "DirectionalLight", "_intensity": 1.0}),
        node("FighterHolder"),
    ]
    world[0]["rotation"] = [40, -150, 0]
    camera = node("Camera", {"type": "Camera", "_fieldOfView": 30, "_background": "#2b1d44"})
    camera["tag"] = "MainCamera"
    camera["position"] = [0, 1.75, 8.6]
    camera["rotation"] = [6, 180, 0]
    world.insert(0, camera)
    world += backdrop()

    upgrade_panel = node("UpgradePanel", at(50, 20, 600, 700, (0, 0.5), (0, 0.5)), {"type": "OpacityGroup"},
                         image(PANEL), children=[
        node("FighterName", at(0, -20, 580, 90, (0.5, 1), (0.5, 1)), text("", 68, "#ffb43a", bold=True, outline=True)),
        node("Combos", at(0, -105, 580, 50, (0.5, 1), (0.5, 1)), text("", 36, "#e9dcff")),
        upgrade_row("Health", "Health", "Menu.UpgradeHealth", -170),
        upgrade_row("WeaponTecnique", "Weapon technique", "Menu.UpgradeWeaponTecnique", -290),
        upgrade_row("PunchPower", "Punch power", "Menu.UpgradePunchPower", -410),
        upgrade_row("KickPower", "Kick power", "Menu.UpgradeKickPower", -530),
    ])

    right = node("Choices", at(-50, 20, 600, 700, (1, 0.5), (1, 0.5)), image(PANEL), children=[
        node("DifficultyCaption", at(0, -30, 560, 50, (0.5, 1), (0.5, 1)), text("Difficulty", 36, "#e9dcff")),
        arrow_button("PrevDifficulty", "Menu.PrevDifficulty", -230, 200, True),
        node("Difficulty", at(0, 200, 340, 90), text("Easy", 64, DIFFICULTY_COLOURS[0], bold=True, outline=True)),
        arrow_button("NextDifficulty", "Menu.NextDifficulty", 230, 200, False),
        node("LevelCaption", at(0, 100, 560, 50), text("Street", 36, "#e9dcff")),
        arrow_button("PrevLevel", "Menu.PrevLevel", -230, 20, True),
        node("Level", at(0, 20, 340, 90), text("Level 1", 60, "#ffffff", bold=True, outline=True)),
        arrow_button("NextLevel", "Menu.NextLevel", 230, 20, False),
        label_button("Play", "Menu.Play", at(0, -200, 520, 150), "#e0562a", "PLAY", 84),
        label_button("Unlock", "Menu.Unlock", at(0, -200, 520, 150), "#7b4fc9", "UNLOCK", 60, children=[
            node("PriceIcon", at(-70, -45, 50, 50), image("#ffffff", "ui/Orange", aspect=True)),
            node("Price", at(40, -45, 200, 50), text("0", 42, "#ffd28a", bold=True, outline=True, align="MiddleLeft")),
        ], label_box=at(0, 22, 500, 100)),
    ])

    top = [
        node("Title", at(60, -40, 900, 110, (0, 1), (0, 1)),
             text("CITRUS BRAWL", 92, "#ffb43a", bold=True, outline=True, shadow=True, align="MiddleLeft")),
        node("OrangeCounter", at(-230, -40, 330, 100, (1, 1), (1, 1)), image(PANEL), children=[
            node("Icon", at(18, 0, 80, 80, (0, 0.5), (0, 0.5)), image("#ffffff", "ui/Orange", aspect=True)),
            node("Count", at(-20, 0, 210, 90, (1, 0.5), (1, 0.5)), text("0", 60, "#ffffff", bold=True, align="MiddleRight")),
        ]),
        # The settings button (the gear) beside the orange counter: it opens the settings screen.
        node("SettingsSlot", at(-580, -40, 100, 100, (1, 1), (1, 1)), image("#3a2d55", raycast=True),
             button("OpenSettings"),
             children=[node("Icon", stretch(8), {"type": "Image", "_sprite": "ui/Settings", "_preserveAspect": True})]),
        label_button("CreditsButton", "Menu.Credits", at(-60, -40, 100, 100, (1, 1), (1, 1)), "#3a2d55", "i", 60),
    ]

    fighter_area = [
        arrow_button("PrevFighter", "Menu.PrevFighter", -250, 20, True, size=100),
        arrow_button("NextFighter", "Menu.NextFighter", 250, 20, False, size=100),
        node("ComingSoon", at(0, 60, 600, 220), children=[
            node("Caption", at(0, 40, 600, 120), text("COMING SOON", 84, "#ffb43a", bold=True, outline=True)),
            node("Hint", at(0, -50, 600, 60), text("New fighters are on their way", 36, "#e9dcff", outline=True)),
        ], active=False),
    ]

    links = [
        label_button("Privacy", "Menu.Privacy", at(60, 30, 260, 64, (0, 0), (0, 0)), "#3a2d55", "Privacy", 30),
        label_button("Terms", "Menu.Terms", at(340, 30, 260, 64, (0, 0), (0, 0)), "#3a2d55", "Terms", 30),
    ]

    credits = node("Credits", at(0, 0, 1100, 760), image("#1b1330f5", raycast=True), children=[
        node("Heading", at(0, -30, 1000, 100, (0.5, 1), (0.5, 1)), text("Citrus Brawl", 76, "#ffb43a", bold=True, outline=True)),
        node("Lines", at(0, 120, 1000, 200), text(
            "A street brawler made with SDL2, OpenGL, Bullet and friends.\n"
            "Fighters, streets, sounds and music are made by the game's own tools.", 34, "#e9dcff")),
        node("SoundToggle", at(-230, -40, 150, 150), image("#ffffff", "ui/SoundOn", raycast=True), button(""),
             {"type": "SoundOnOff", "_sprites": ["ui/SoundOff", "ui/SoundOn"]}),
        node("MusicToggle", at(0, -40, 150, 150), image("#ffffff", "ui/MusicOn", raycast=True), button(""),
             {"type": "MusicOnOff", "_sprites": ["ui/MusicOff", "ui/MusicOn"]}),
        node("StickToggle", at(260, -40, 260, 110), image("#3a2d55", raycast=True), button(""),
             {"type": "DynmJoyOnOff", "texts": ["Fixed stick", "Moving stick"]},
             children=[node("Label", stretch(), text("Fixed stick", 34, bold=True))]),
        node("Info", at(0, -190, 1000, 110), text("Settings", 34, "#c9b8ff")),
        label_button("Close", "Menu.Credits", at(0, 40, 320, 90, (0.5, 0), (0.5, 0)), ORANGE, "Close", 44),
    ])

    canvas = node("Canvas", {"type": "Canvas"}, stretch(),
                  children=top + [upgrade_panel, right] + fighter_area + links + [credits])

    fader = node("Fader", {"type": "UIFader", "img": "Cover"}, children=[
        node("Cover", {"type": "Canvas", "_sortOrder": 30}, stretch(), image("#000000", raycast=True)),
    ])

    r = "/Canvas/UpgradePanel/"

    def row(name):
        return {"Value": r + name + "/Value", "Price": r + name + "/Price", "Bar": r + name + "/BarBack/Bar",
                "Btn": r + name + "/Buy"}

    menu = node("Menu", {
        "type": "MenuManager",
        "_playersHolder": "/FighterHolder",
        "_characters": ["fighters/Player1", "fighters/Player2", "fighters/Player3", "fighters/Player4",
                        "fighters/Player5", "fighters/Player6", "fighters/ComingSoon"],
        "_orangeCountText": "/Canvas/OrangeCounter/Count",
        "_commingSoonText": "/Canvas/ComingSoon",
        "_playBtn": "/Canvas/Choices/Play",
        "_unlockBtn": "/Canvas/Choices/Unlock",
        "_unlockPriceText": "/Canvas/Choices/Unlock/Price",
        "_upgradePanel": "/Canvas/UpgradePanel",
        "_playerName": r + "FighterName",
        "_healthUI": row("Health"),
        "_weaponTecniqueUI": row("WeaponTecnique"),
        "_comboCount": r + "Combos",
        "_punchPowerUI": row("PunchPower"),
        "_kickPowerUI": row("KickPower"),
        "_levelText": "/Canvas/Choices/Level",
        "_prewLevelBtn": "/Canvas/Choices/PrevLevel",
        "_nextLevelBtn": "/Canvas/Choices/NextLevel",
        "_diffucultyText": "/Canvas/Choices/Difficulty",
        "_diffucultyColors": DIFFICULTY_COLOURS,
        "_credits": "/Canvas/Credits",
        "_creditsInfoText": "/Canvas/Credits/Info",
        "_uIfader": "/Fader",
        "_loadingScreen": "/LoadingScreen",
        "_privacyUrl": "https://citrus-brawl.github.io/privacy",
        "_termsUrl": "https://citrus-brawl.github.io/terms",
    })
    sound = {"template": "audio/SoundPlayers", "name": "Sound",
             "components": [{"type": "GiveMeTheMusic", "_menu": True}]}
    quit_panel = {"template": "ui/QuitPanel", "name": "QuitPanel", "components": [
        {"type": "Text", "object": "Panel/Title", "_text": "Leave the game?"},
        {"type": "Text", "object": "Panel/Back/Label", "_text": "Stay"},
    ]}
    loading = {"template": "ui/LoadingScreen", "name": "LoadingScreen"}
    # The review prompt, off until a play milestone offers it (Adview counts one per menu start).
    review = {"template": "ui/ReviewPrompt", "name": "ReviewPrompt", "active": False}
    adview = node("Adview", {"type": "Adview", "review": "/ReviewPrompt"})
    settings = {"template": "ui/SettingsPanel", "name": "SettingsPanel"}
    return {"settings": {}, "objects": world + [canvas, sound, fader, loading, quit_panel, settings, menu, review, adview]}


def box(name, position, size, colour, rotation=None, outline=True):
    o = {"name": name, "position": list(position),
         "components": [{"type": "MeshRenderer", "_mesh": "box", "_size": list(size), "_color": colour}]}
    if rotation:
        o["rotation"] = list(rotation)
    if not outline:
        o["components"][0]["_castsOutline"] = False
    return o


def backdrop():
    """A back-street corner at dusk: a brick wall with a shuttered garage, crates of oranges, a
    lamp, and a round stage where the fighter stands."""
    objects = [
        box("Ground", (0, -0.05, 0), (30, 0.1, 20), "#3b3546"),
        box("Kerb", (0, 0.02, 2.6), (30, 0.06, 0.35), "#6b6477", outline=False),
        box("Wall", (0, 3, -3.2), (30, 6.2, 0.4), "#8a4b3c"),
        box("Shutter", (-0.2, 1.6, -2.98), (3.6, 3.2, 0.1), "#5b5f70"),
        box("Shutter Frame", (-0.2, 3.3, -2.96), (3.9, 0.25, 0.14), "#2c2838"),
        box("Stripe Orange", (-3.6, 1.1, -2.98), (2.4, 0.5, 0.05), "#f28c28", outline=False),
        box("Stripe Lime", (-3.3, 1.7, -2.98), (1.6, 0.35, 0.05), "#8fd14f", outline=False),
        box("Stripe Yellow", (3.4, 2.0, -2.98), (2.0, 0.45, 0.05), "#ffd84a", outline=False),
        box("Window Left", (-5.6, 3.8, -2.98), (1.4, 1.6, 0.05), "#ffcf7a", outline=False),
        box("Window Right", (5.0, 3.8, -2.98), (1.4, 1.6, 0.05), "#ffcf7a", outline=False),
        {"name": "Stage", "position": [0, 0.06, 0],
         "components": [{"type": "MeshRenderer", "_mesh": "cylinder", "_size": [2.6, 0.12, 2.6], "_color": "#8a4a1c"}]},
        {"name": "Stage Top", "position": [0, 0.125, 0],
         "components": [{"type": "MeshRenderer", "_mesh": "cylinder", "_size": [2.3, 0.02, 2.3], "_color": "#d9852e",
                         "_castsOutline": False}]},
        box("Crate A", (2.9, 0.45, -1.6), (0.9, 0.9, 0.9), "#a8743f", rotation=(0, 12, 0)),
        box("Crate B", (3.55, 0.4, -0.7), (0.8, 0.8, 0.8), "#9c6a38", rotation=(0, -8, 0)),
        box("Crate C", (3.1, 1.3, -1.5), (0.8, 0.8, 0.8), "#b07c45", rotation=(0, 30, 0)),
        box("Lamp Post", (-2.9, 1.9, -2.2), (0.14, 3.8, 0.14), "#2c2838"),
        box("Lamp Arm", (-2.6, 3.75, -2.2), (0.7, 0.1, 0.1), "#2c2838"),
        {"name": "Lamp", "position": [-2.3, 3.6, -2.2],
         "components": [{"type": "MeshRenderer", "_mesh": "sphere", "_size": [0.35, 0.35, 0.35], "_color": "#fff1b8",
                         "_castsOutline": False}]},
    ]
    for i, (x, z) in enumerate(((2.75, -1.0), (3.0, -0.95), (3.95, -0.2), (3.75, 0.05), (2.55, -0.85))):
        objects.append({"name": f"Orange {i}", "position": [x, 0.95 if i < 2 else 0.85, z] if i < 4 else [x, 0.12, z + 1.2],
                        "components": [{"type": "MeshRenderer", "_mesh": "sphere", "_size": [0.22, 0.22, 0.22],
                                        "_color": "#ff9a2e"}]})
    return objects


# --- the roster ------------------------------------------------------------------------------

# Player1 (Ace) is the free fighter the others vary. Each fighter's look keeps it apart from
# the others and from the street's enemies at a glance: its own silhouette (height, build,
# hair) and its own colours.
ROSTER = [
    {"file": "Player2", "name": "Yuzu", "id": 1, "price": 150, "sex": 1,
     "stats": (32, 7, 8, 1.5), "prices": (30, 25, 40, 45),
     "punches": ["sets/PunchCombo", "sets/StreetPunches"], "kicks": ["sets/KickCombo"],
     "look": {"_sex": 1, "_skin": [0.98, 0.8, 0.65], "_hair": [0.08, 0.07, 0.1], "_top": [1.0, 0.86, 0.2],
              "_trousers": [0.1, 0.55, 0.55], "_shoes": [0.95, 0.95, 0.95], "_accent": [0.1, 0.1, 0.12],
              "_height": 0.95, "_build": 0.25, "_hairStyle": 3, "_sleeves": 0, "_gloves": True, "_stripes": True}},
    {"file": "Player3", "name": "Brick", "id": 2, "price": 350, "sex": 0,
     "stats": (42, 11, 9, 2.0), "prices": (40, 30, 55, 60),
     "punches": ["sets/PunchCombo", "sets/StreetPunches"], "kicks": ["sets/KickCombo"],
     "look": {"_sex": 0, "_skin": [0.8, 0.56, 0.42], "_hair": [0.72, 0.32, 0.12], "_top": [0.22, 0.4, 0.72],
              "_trousers": [0.6, 0.52, 0.35], "_shoes": [0.3, 0.2, 0.12], "_accent": [0.55, 0.3, 0.1],
              "_height": 1.08, "_build": 0.9, "_headSize": 0.95, "_hairStyle": 0, "_sleeves": 2, "_beard": True}},
    {"file": "Player4", "name": "Kat", "id": 3, "price": 700, "sex": 1,
     "stats": (50, 14, 15, 2.5), "prices": (50, 40, 70, 75),
     "punches": ["sets/PunchCombo", "sets/StreetPunches"], "kicks": ["sets/KickCombo", "sets/StreetKicks"],
     "look": {"_sex": 1, "_skin": [0.62, 0.42, 0.3], "_hair": [0.92, 0.92, 0.95], "_top": [0.95, 0.95, 0.95],
              "_trousers": [0.8, 0.12, 0.16], "_shoes": [0.1, 0.1, 0.1], "_accent": [0.8, 0.12, 0.16],
              "_jacketColor": [0.08, 0.08, 0.1], "_height": 1.0, "_build": 0.3, "_hairStyle": 1, "_sleeves": 1,
              "_gloves": True, "_jacket": True}},
    {"file": "Player5", "name": "Razor", "id": 4, "price": 1200, "sex": 0,
     "stats": (58, 18, 18, 3.0), "prices": (65, 50, 90, 95),
     "punches": ["sets/PunchCombo", "sets/StreetPunches"], "kicks": ["sets/KickCombo", "sets/StreetKicks"],
     "look": {"_sex": 0, "_skin": [0.93, 0.76, 0.62], "_hair": [0.95, 0.82, 0.45], "_top": [0.1, 0.1, 0.12],
              "_trousers": [0.12, 0.12, 0.14], "_shoes": [0.95, 0.45, 0.1], "_accent": [0.95, 0.45, 0.1],
              "_height": 1.06, "_build": 0.2, "_hairStyle": 4, "_sleeves": 0, "_gloves": True, "_stripes": True}},
    {"file": "Player6", "name": "Tango", "id": 5, "price": 2000, "sex": 0,
     "stats": (70, 23, 23, 4.0), "prices": (80, 60, 110, 120),
     "punches": ["sets/PunchCombo", "sets/StreetPunches"], "kicks": ["sets/KickCombo", "sets/StreetKicks"],
     "look": {"_sex": 0, "_skin": [0.45, 0.3, 0.22], "_hair": [0.06, 0.05, 0.05], "_top": [0.1, 0.1, 0.1],
              "_trousers": [0.95, 0.95, 0.92], "_shoes": [0.85, 0.65, 0.15], "_accent": [0.85, 0.65, 0.15],
              "_jacketColor": [0.85, 0.65, 0.15], "_height": 1.04, "_build": 0.55, "_hairStyle": 1, "_sleeves": 1,
              "_gloves": True, "_jacket": True}},
]

# The carousel's last entry: a dark figure under the "coming soon" notice, never playable.
COMING_SOON = {"file": "ComingSoon", "name": "Coming soon", "id": 99, "price": 0, "sex": 0,
               "stats": (25, 5, 5, 1.0), "prices": (20, 15, 30, 35),
               "punches": ["sets/PunchCombo"], "kicks": ["sets/KickCombo"],
               "look": {"_sex": 0, "_skin": [0.08, 0.07, 0.1], "_hair": [0.05, 0.05, 0.07], "_top": [0.1, 0.09, 0.13],
                        "_trousers": [0.07, 0.06, 0.09], "_shoes": [0.05, 0.05, 0.06], "_accent": [0.12, 0.1, 0.15],
                        "_jacketColor": [0.1, 0.09, 0.13], "_height": 1.02, "_build": 0.45, "_hairStyle": 1,
                        "_jacket": True}}

LOOK_DEFAULTS = {"_sex": 0, "_skin": [0.93, 0.72, 0.56], "_hair": [0.2, 0.13, 0.08], "_top": [0.9, 0.9, 0.9],
                 "_trousers": [0.2, 0.2, 0.3], "_shoes": [0.2, 0.2, 0.2], "_accent": [0.2, 0.2, 0.2],
                 "_jacketColor": [0.3, 0.3, 0.3], "_height": 1.0, "_build": 0.3, "_headSize": 1.0, "_hairStyle": 0,
                 "_sleeves": 1, "_gloves": False, "_jacket": False, "_cap": False, "_beard": False, "_skirt": False,
                 "_stripes": False}


def fighter(entry, unlocked=False):
    health, punch, kick, technique = entry["stats"]
    up_health, up_technique, up_punch, up_kick = entry["prices"]
    look = dict(LOOK_DEFAULTS, **entry["look"])
    return {
        "template": "fighters/Player1",
        "name": entry["file"],
        "components": [
            {"type": "CharacterControl", "_cinsiyet": entry["sex"], "_punches": entry["punches"],
             "_kicks": entry["kicks"]},
            {"type": "PlayerControl", "_name": entry["name"], "_portrait": "ui/portraits/" + entry["file"],
             "_id": entry["id"], "_unlocked": unlocked, "_price": entry["price"],
             "_healthUpPrice": up_health, "_weaponTecUpPrice": up_technique, "_punchUpgradePrice": up_punch,
             "_kickUpgradePrice": up_kick, "_health": health, "_punchPower": punch, "_kickPower": kick,
             "_weaponTecnique": technique},
            {"type": "HumanoidBody", "object": "Body", "_look": look},
        ],
    }


def write(path, data):
    path.write_text(json.dumps(data, indent=1) + "\n")


def main():
    write(ROOT / "scenes" / "Splash.json", splash_scene())
    write(ROOT / "scenes" / "Menu.json", menu_scene())
    write(ROOT / "ui" / "LoadingScreen.json", loading_screen())
    for entry in ROSTER + [COMING_SOON]:
        write(ROOT / "fighters" / (entry["file"] + ".json"), fighter(entry))
    print("front-end content written under", ROOT)


if __name__ == "__main__":
    main()
