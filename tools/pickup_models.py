#!/usr/bin/env python3
"""Writes the two pickup templates, content/Orange.json and content/Banana.json: a low-poly
orange (a round fruit with a stem and a leaf) and a banana (a yellow arc of three pieces with
dark tips), each on a small physics body, with its pick-up sparkle as the second child. Run it
again after a change here and review the output like code."""
import json
import pathlib

content = pathlib.Path(__file__).resolve().parent.parent / "content"


def part(name, mesh, size, colour, position=(0, 0, 0), rotation=(0, 0, 0), shining=True):
    return {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [{"type": "MeshRenderer", "_mesh": mesh, "_size": list(size), "_color": colour,
                            "_shining": shining}]}


def sparkle():
    return {"name": "PickUpEffect", "active": False, "components": [
        {"type": "ParticleEffect", "_preset": "PickupSparkle", "_playOnEnable": True},
        {"type": "DeactivateMe", "LifeTime": 1.0}]}


def pickup(name, component, radius, model, shadow):
    return {"name": name, "layer": "Item", "components": [
        {"type": "Rigidbody", "_mass": 2, "_angularDrag": 2, "_drag": 0.5},
        {"type": "SphereCollider", "_radius": radius},
        {"type": "BlobShadow", "_size": shadow, "_opacity": 0.4},
        component],
        "children": [{"name": "Model", "components": [], "children": model}, sparkle()]}


orange = pickup("Orange", {"type": "Orange", "_pickUpRange": 1.5}, 0.17, [
    part("Fruit", "sphere", (0.34, 0.32, 0.34), [1.0, 0.5, 0.05]),
    part("Stem", "cylinder", (0.04, 0.07, 0.04), [0.35, 0.22, 0.1], (0, 0.18, 0)),
    part("Leaf", "sphere", (0.16, 0.03, 0.08), [0.2, 0.62, 0.18], (0.06, 0.19, 0.0), (0, 30, 20)),
], 0.45)

banana = pickup("Banana", {"type": "Banana", "_healthPercent": 25, "_pickUpRange": 1.2}, 0.16, [
    part("Middle", "capsule", (0.12, 0.26, 0.12), [1.0, 0.86, 0.15], (0, 0, 0), (90, 0, 0)),
    part("Left", "capsule", (0.11, 0.22, 0.11), [1.0, 0.86, 0.15], (0, 0.06, -0.2), (55, 0, 0)),
    part("Right", "capsule", (0.11, 0.22, 0.11), [1.0, 0.86, 0.15], (0, 0.06, 0.2), (125, 0, 0)),
    part("StemTip", "cylinder", (0.05, 0.07, 0.05), [0.35, 0.25, 0.1], (0, 0.15, -0.3), (35, 0, 0)),
    part("EndTip", "sphere", (0.06, 0.06, 0.06), [0.3, 0.2, 0.08], (0, 0.13, 0.3)),
], 0.55)

if __name__ == "__main__":
    for template in (orange, banana):
        path = content / (template["name"] + ".json")
        path.write_text(json.dumps(template, indent=1) + "\n")
        print("wrote", path)
