import json
import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
import common
# Written where the other generators write (LG_CONTENT), never into a checkout they were not pointed at.
ROOT = common.ROOT + "/sounds/"
N = {}
names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
for octave in range(2, 7):
    for i, n in enumerate(names):
        N["%s%d" % (n, octave)] = round(440 * 2 ** ((octave - 4) * 12 + i - 9) / 12 if False else 440 * 2 ** (((octave - 4) * 12 + i - 9) / 12), 2)

def tune(seq, beat):
    out = []
    for tok in seq.split():
        name, _, length = tok.partition(":")
        d = beat * float(length or 1)
        out.append([0 if name == "-" else N[name], round(d, 3)])
    return out

def write(name, obj):
    with open(ROOT + name + ".json", "w") as f:
        json.dump(obj, f)
        f.write("\n")

# One loop per level mood; each is a short melody that repeats.
MUSIC = {
    "music_village": ("triangle", 0.25, "C4 E4 G4 E4 F4 A4 G4:2 E4 G4 C5 G4 A4 F4 E4:2 D4 F4 A4 F4 G4 B4 C5:2 G4 E4 D4 E4 C4:4"),
    "music_forest": ("triangle", 0.3, "A3 C4 E4 A4 G4 E4 D4:2 E4 G4 B4 G4 A4:2 - F4 E4 D4 C4 D4 E4:2 A3:4"),
    "music_caves": ("sine", 0.4, "A3:2 - E3:2 - F3:2 E3 D3 E3:4 - C3:2 - D3:2 E3:4 -:2"),
    "music_train": ("square", 0.15, "C4 C4 G4 G4 A4 A4 G4:2 F4 F4 E4 E4 D4 D4 C4:2 G4 G4 F4 F4 E4 E4 D4:2 G4 F4 E4 D4 C4:4"),
    "music_machine": ("square", 0.2, "E3 E3 G3 E3 A3 G3 E3:2 D3 D3 F3 D3 G3 F3 D3:2 E3 G3 B3 A3 G3 E3 D3 E3:4"),
    "music_lake": ("sine", 0.35, "D4:2 F#4 A4:2 F#4 B4:2 A4 F#4:3 - G4:2 B4 D5:2 B4 A4:3 - D4:4"),
    "music_mountain": ("triangle", 0.3, "G3 B3 D4 G4:2 F#4 D4 B3:2 C4 E4 G4 C5:2 B4 G4 D4:2 A3 C4 E4 A4 G4 D4 G3:4"),
    "music_castle": ("saw", 0.35, "D3:2 F3 A3:2 G#3 A3:2 - D3:2 F3 G3:2 F3 E3:2 - C#3:2 E3 A3:2 G3 F3 E3 D3:4"),
    "music_boss": ("square", 0.12, "E3 E3 E4 E3 D4 E3 C4 E3 B3 E3 C4 B3 E3 E3 E4 E3 D4 E3 C4 E3 B3:2 A3:2"),
    "music_memory": ("sine", 0.45, "C4:2 E4 G4:2 E4 F4:2 A4 G4:4 E4:2 D4 C4:4"),
}
for name, (wave, beat, seq) in MUSIC.items():
    write(name, {"waveform": wave, "volume": 0.22 if wave in ("square", "saw") else 0.3, "attack": 0.01, "decay": 0.08,
                 "sustain": 0.6, "release": 0.06, "dutyCycle": 0.25 if wave == "square" else 0.5,
                 "vibratoDepth": 0.1, "vibratoRate": 5, "notes": tune(seq, beat)})
# Ambience beds: soft noise at different grains, long enough to loop unnoticed.
AMB = {"ambience_wind": (300, 0.12, 11), "ambience_water": (1800, 0.08, 12), "ambience_cave_drip": (120, 0.10, 13),
       "ambience_machines": (60, 0.12, 14), "ambience_birds": (5000, 0.03, 15), "ambience_train": (90, 0.14, 16)}
for name, (freq, vol, seed) in AMB.items():
    write(name, {"waveform": "noise", "frequency": freq, "duration": 6.0, "attack": 1.0, "decay": 0.1, "sustain": 1.0,
                 "release": 1.0, "volume": vol, "seed": seed})
# The melody the piano lock wants, played by the music stone in the castle so that it can be learnt.
write("song_piano_lock", {"waveform": "triangle", "volume": 0.4, "attack": 0.005, "decay": 0.3, "sustain": 0.2, "release": 0.2,
                          "notes": tune("C4:2 A4:2 G4:2 B4:2 A4:2 C4:2 G4:2 B4:4", 0.25)})
# The rower's song.
write("song_rower", {"waveform": "sine", "volume": 0.35, "attack": 0.02, "decay": 0.1, "sustain": 0.7, "release": 0.1,
                     "vibratoDepth": 0.2, "vibratoRate": 5,
                     "notes": tune("C4:3 C4:3 C4:2 D4 E4:3 E4:2 D4 E4:2 F4 G4:6 C5 C5 C5 G4 G4 G4 E4 E4 E4 C4 C4 C4 G4:2 F4 E4:2 D4 C4:6", 0.18)})
print("music ok")
