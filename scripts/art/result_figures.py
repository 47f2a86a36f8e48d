# The online result screen's figures: the home hero's rig with the three clips that screen plays
# ("win" hopping with the sword held high, "loose" slumped and "idal" standing at ease, the last two
# the home hero's own slump and rest), the tick and cross over the two towers, and the house of the
# button that leaves to the home screen.
import json
import os

from style import *

# result clip <- home hero clip
SHARED = {"loose": "loose", "idal": "Screen-Idal"}

# Turns add to the rest pose, counter-clockwise; the sword hand rests at -40, so with the arm up at
# about 165 a hand turn of -140 keeps the blade pointing up and forward.
WIN = {"name": "win", "duration": 1.0, "loop": True, "bones": {
    "hip": {"translate": [[0.0, 0, 0], [0.25, 0, 0.12], [0.5, 0, 0], [1.0, 0, 0]]},
    "shoulderF": {"rotate": [[0.0, 158.0], [0.25, 172.0], [0.5, 158.0], [1.0, 158.0]]},
    "handF": {"rotate": [[0.0, -140.0]]},
    "shoulderB": {"rotate": [[0.0, -20.0], [0.25, -32.0], [0.5, -20.0], [1.0, -20.0]]},
    "legF": {"rotate": [[0.0, 0.0], [0.25, 14.0], [0.5, 0.0]]},
    "legB": {"rotate": [[0.0, 0.0], [0.25, -10.0], [0.5, 0.0]]}},
    "events": [{"name": "complete", "time": 1.0}]}


def result_hero(home):
    data = {k: home[k] for k in ("bounds", "unitsPerPixel", "defaultSkin", "bones", "slots", "skins")}
    clips = {c["name"]: c for c in home["clips"]}
    data["clips"] = [WIN]
    for name, source in SHARED.items():
        clip = dict(clips[source])
        clip["name"] = name
        data["clips"].append(clip)
    return data


def tick():
    return svg(96, 96, circle(48, 48, 42, GREEN, GREEN_D)
               + f'<path d="M26 50 L42 66 L72 32" fill="none" stroke="{WHITE}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>\n')


def cross():
    return svg(96, 96, circle(48, 48, 42, RED, RED_D)
               + f'<path d="M30 30 L66 66 M66 30 L30 66" fill="none" stroke="{WHITE}" stroke-width="12" stroke-linecap="round"/>\n')


def house():
    # A house for the leave-to-home button, white on the button like the other icons.
    roof = path("M6 32 L32 8 L58 32 Z", STEEL, STEEL_D, 32, 22)
    body = path("M14 30 L50 30 L50 58 L14 58 Z", WHITE, STEEL_D, 32, 44)
    door = rect(27, 40, 10, 18, WOOD, WOOD_D, 2)
    return svg(64, 64, body + door + roof)


def write_all(out_dir):
    skel_dir = os.path.join(out_dir, "..", "skeletons")
    with open(os.path.join(skel_dir, "home_hero.json")) as fh:
        home = json.load(fh)
    with open(os.path.join(skel_dir, "result_hero.json"), "w") as fh:
        json.dump(result_hero(home), fh, indent=1)
        fh.write("\n")
    sprites = {"result_tick": tick(), "result_cross": cross(), "icon_home": house()}
    for name, text in sprites.items():
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(text)
    return list(sprites)
