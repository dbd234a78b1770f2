#!/usr/bin/env python3
"""Writes content/audio/SoundPlayers.json, the sound-effect and music players every scene that
makes sound uses, from the sound manifest the synthesizer writes (one entry per name, every
variant listed). Run it after regenerating the sounds."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent / "content"
manifest = json.loads((root / "sounds" / "manifest.json").read_text())

# The synthesizer already matches loudness by category; these only set the balance between them.
category_volume = {"hit": 1.0, "voice": 0.9, "pickup": 0.9, "motion": 0.7, "ui": 1.0}

effects = [{"name": e["name"], "volume": category_volume.get(e["category"], 1.0), "loop": False, "clip": e["clips"]}
           for e in manifest["effects"]]
music = [{"name": m["name"], "volume": 1.0, "loop": True, "clip": m["clips"] if "clips" in m else [m["clip"]]}
         for m in manifest["music"]]

players = {
    "name": "Sound",
    "components": [
        {"type": "MakeNoise", "_sourceCount": 10, "sfxVolume": 1.0, "AudioList": effects},
        {"type": "GiveMeTheMusic", "musicVolume": 0.75, "AudioList": music},
    ],
}
(root / "audio" / "SoundPlayers.json").write_text(json.dumps(players, indent=1) + "\n")
print(f"{len(effects)} effects, {len(music)} tracks")
