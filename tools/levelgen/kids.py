"""The children of Brindlemoor: one 12 x 20 sprite each (the player is 12 x 24), in the player's palette style."""
import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from common import *
import json

HAIR = {
    "short":    ["....HHHH....", "...HHHHHH...", "..HHHHHHHH..", "..HHssssHH..", "..Hsssssss.."],
    "long":     ["....HHHH....", "...HHHHHH...", "..HHHHHHHH..", "..HHssssHH..", "..HsssssssH."],
    "pigtails": ["....HHHH....", ".H.HHHHHH.H.", "HHHHHHHHHHHH", "H.HHssssHH.H", "..Hsssssss.."],
    "cap":      ["............", "...CCCCCC...", "..CCCCCCCCCC", "..HHssssH...", "..Hsssssss.."],
    "bun":      ["....HHH.....", "...HHHHH....", "..HHHHHHHH..", "..HHssssHH..", "..Hsssssss.."],
    "spiky":    ["..H.H.H.H...", "..HHHHHHHH..", ".HHHHHHHHH..", "..HHssssHH..", "..Hsssssss.."],
    "hood":     ["...CCCCCC...", "..CCCCCCCC..", ".CCCCCCCCCC.", ".CCssssssCC.", ".CCsssssssC."],
    "bald":     ["............", "....ssss....", "...ssssss...", "..ssssssss..", "..ssssssss.."],
}
FACE = ["..ssesseS...", "..sssssss...", "...ssmss....", "....ssss...."]
LONG_FACE = ["..HsesseSH..", "..Hssssss H.", "..HssmssH...", "...HssssH..."]
BODY = {
    "shirt": ["...TTTTTT...", "..TTTTTTTT..", ".sTTTTTTTTs.", ".s.TTTTTT.s.", "...TTTTTT...",
              "...PPPPPP...", "...PP..PP...", "...PP..PP...", "..BBB..BBB.."],
    "dress": ["...TTTTTT...", "..TTTTTTTT..", ".sTTTTTTTTs.", ".s.TTTTTT.s.", "..TTTTTTTT..",
              ".TTTTTTTTTT.", "....s..s....", "....s..s....", "...BB..BB..."],
    "coat":  ["..TTTTTTTT..", ".TTTtTTtTTT.", ".sTTtTTtTTs.", ".s.TtTTtT.s.", "..TTTTTTTT..",
              "..TTTTTTTT..", "...PP..PP...", "...PP..PP...", "..BBB..BBB.."],
}

# name: (hair style, hair colour, skin, shirt, pants, shoes, body, extra colour for caps/hoods)
KIDS = {
    "ema":    ("pigtails", "#d08030", "#f2c9a0", "#d05080", "#5a3a6a", "#3a2a2a", "dress", None),
    "jonny":  ("spiky",    "#3a2a1a", "#e0b080", "#40a040", "#3a4a8a", "#2a2a2a", "shirt", None),
    "ben":    ("cap",      "#6a4a2a", "#c89060", "#e0c040", "#4a4a4a", "#2a2a2a", "shirt", "#3060c0"),
    "ana":    ("long",     "#2a1a10", "#d8a878", "#40b0b0", "#6a3a2a", "#2a2a2a", "dress", None),
    "ava":    ("bun",      "#e8d080", "#f2c9a0", "#e07030", "#3a5a3a", "#4a3a2a", "coat", None),
    "luka":   ("short",    "#8a5a2a", "#e0b080", "#7a4ab0", "#2a2a4a", "#2a2a2a", "coat", None),
    "zack":   ("spiky",    "#e0e0e0", "#a87048", "#c03030", "#2a3a5a", "#1a1a1a", "shirt", None),
    "puffle": ("hood",     "#4a3020", "#f2c9a0", "#f0a0c0", "#a06080", "#5a3a4a", "coat", "#f8d0e0"),
    "leon":   ("short",    "#d0a040", "#f2c9a0", "#3070d0", "#5a5a5a", "#2a2a2a", "shirt", None),
    "andy":   ("cap",      "#2a1a10", "#8a5a3a", "#50c070", "#4a3a2a", "#2a2a2a", "shirt", "#d04040"),
    "tommy":  ("short",    "#b03020", "#f2c9a0", "#f0f0f0", "#3a5ab0", "#6a3a2a", "shirt", None),
    "simon":  ("bald",     "#000000", "#d8a878", "#808080", "#3a3a3a", "#1a1a1a", "coat", None),
    "sam":    ("hood",     "#2a1a10", "#c89060", "#60a0e0", "#2a2a4a", "#2a2a2a", "shirt", "#406080"),
    "maya":   ("long",     "#6a2a6a", "#e0b080", "#f0e060", "#a04060", "#3a2a2a", "dress", None),
    "emma":   ("bun",      "#2a1a10", "#8a5a3a", "#a0d060", "#5a4a2a", "#2a2a2a", "dress", None),
    "girl":   ("long",     "#6b3e26", "#f2c9a0", "#3f7fbf", "#2b4a6f", "#4a2f1f", "dress", None),
    "rower":  ("cap",      "#5a4a3a", "#d8a878", "#2a6a8a", "#4a3a2a", "#2a2a2a", "coat", "#e0c060"),
}

def shade(c, f):
    r, g, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))

def kid(name, happy=False):
    hair, hc, skin, shirt, pants, shoes, body, extra = KIDS[name]
    rows = list(HAIR[hair])
    face = LONG_FACE if hair == "long" else FACE
    face = [r.replace(" ", "s") for r in face]
    rows += face
    b = list(BODY[body])
    if happy:
        # The later form holds up its shiny stuff: a coin in the raised hand.
        b[1] = b[1][:10] + "oY"
        b[2] = b[2][:10] + "s."
        b[3] = b[3][:10] + ".."
    rows += b
    rows += ["............"] * (20 - len(rows))
    rows = rows[:20]
    if happy:
        rows[7] = rows[7].replace("m", "M")
    pal = {".": None, "H": hc, "s": skin, "S": shade(skin, 0.85), "e": "#222034", "m": "#b84a4a", "M": "#e06060",
           "T": shirt, "t": shade(shirt, 0.75), "P": pants, "B": shoes, "C": extra or hc, "o": "#f0d060", "Y": "#c09030"}
    used = set("".join(rows))
    return {"palette": {k: v for k, v in pal.items() if k in used}, "pixelsPerUnit": 16, "pivot": [0.5, 0], "pixels": rows}

def write_sprite(name, spr):
    with open(ROOT + "/sprites/%s.json" % name, "w") as f:
        f.write("{\n  \"palette\": " + json.dumps(spr["palette"]) + ",\n  \"pixelsPerUnit\": %d,\n  \"pivot\": %s,\n" % (spr["pixelsPerUnit"], json.dumps(spr["pivot"])))
        f.write("  \"pixels\": [\n" + ",\n".join("    " + json.dumps(r) for r in spr["pixels"]) + "\n  ]\n}\n")

if __name__ == "__main__":
    for n in KIDS:
        write_sprite("kid_" + n, kid(n))
        write_sprite("kid_" + n + "_happy", kid(n, True))
    print("kids ok")
