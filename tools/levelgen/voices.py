"""Babble voices for the children who have none yet: three short clips each, a pitch and timbre per child."""
import json, os, random
import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
import common
# Written where the other generators write (LG_CONTENT), never into a checkout they were not pointed at.
ROOT = common.ROOT + "/sounds/"
VOICES = {"jonny": ("square", 420), "ben": ("square", 300), "ana": ("triangle", 640), "ava": ("triangle", 560),
          "luka": ("saw", 380), "zack": ("square", 480), "leon": ("saw", 330), "andy": ("triangle", 440),
          "tommy": ("square", 520), "sam": ("triangle", 360), "maya": ("sine", 600), "emma": ("sine", 680),
          "rower": ("sine", 200), "sign": ("noise", 1200), "probe": ("square", 900)}
for name, (wave, base) in VOICES.items():
    rng = random.Random(name)
    for i in (1, 2, 3):
        path = ROOT + "voice_%s_%d.json" % (name, i)
        if os.path.exists(path):
            continue
        notes = []
        for _ in range(7 + i):
            notes.append([round(base * rng.uniform(0.8, 1.25)), round(rng.uniform(0.07, 0.11), 3)])
            if rng.random() < 0.3:
                notes.append([0, 0.04])
        clip = {"waveform": wave, "vibratoDepth": 0.4, "vibratoRate": 5, "attack": 0.01, "decay": 0.03, "sustain": 0.7,
                "release": 0.03, "volume": 0.3 if wave != "noise" else 0.15, "notes": notes}
        if wave == "square":
            clip["dutyCycle"] = 0.25
        with open(path, "w") as f:
            json.dump(clip, f)
            f.write("\n")
print("voices ok")
