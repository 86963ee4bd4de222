#!/usr/bin/env python3
"""Pixel-art tile sets for the eight level looks: solid, top, platform, slopeRight, slopeLeft.
16 x 16 pixels per tile, 16 pixels per unit, the same scale as the player's sprites."""
import json, os, sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "content/sprites"


def h(x, y, s=0):
    v = (x * 374761393 + y * 668265263 + s * 2246822519) & 0xFFFFFFFF
    v = ((v ^ (v >> 13)) * 1274126177) & 0xFFFFFFFF
    return (v ^ (v >> 16)) & 0xFF


# Each look: palette letters and how the body and the surface are drawn.
LOOKS = {
    "village": dict(
        pal={"a": "#7a5230", "b": "#6a4526", "c": "#8f6a40", "s": "#9a9a8a", "g": "#5aa83c", "G": "#3f8a2a", "l": "#8fcf5a",
             "w": "#b08850", "W": "#8a6a3a", "n": "#5a3a1e"},
        body="dirt", surface="grass", plank="plank"),
    "forest": dict(
        pal={"a": "#4a3324", "b": "#3b281c", "c": "#5e4230", "s": "#6a5a4a", "g": "#2f7a3a", "G": "#1f5a2a", "l": "#5fae4a",
             "w": "#6b4a2e", "W": "#4e3420", "n": "#2e1f14"},
        body="roots", surface="moss", plank="log"),
    "caves": dict(
        pal={"a": "#4a4458", "b": "#3a3548", "c": "#5c5570", "s": "#7a7290", "g": "#8a82a6", "G": "#6a6288", "l": "#b0a8d0",
             "w": "#6a6288", "W": "#4a4460", "n": "#2a2638"},
        body="stone", surface="rim", plank="slab"),
    "train": dict(
        pal={"a": "#5a6470", "b": "#48505a", "c": "#6c7884", "s": "#a0a8b0", "g": "#8a2e2e", "G": "#6a2020", "l": "#b04040",
             "w": "#707880", "W": "#50585e", "n": "#30363c"},
        body="plates", surface="roof", plank="grate"),
    "machine": dict(
        pal={"a": "#7a4a2a", "b": "#633a20", "c": "#8f5a34", "s": "#b07a4a", "g": "#e0b020", "G": "#2a2a2a", "l": "#f0d060",
             "w": "#9a6a3a", "W": "#6a4422", "n": "#3a2414"},
        body="rust", surface="hazard", plank="girder"),
    "lake": dict(
        pal={"a": "#c8a870", "b": "#b09058", "c": "#d8bc88", "s": "#a08048", "g": "#e8d8a0", "G": "#d0bc80", "l": "#f4ead0",
             "w": "#9a7048", "W": "#6e4e30", "n": "#4e3620"},
        body="sand", surface="sandtop", plank="dock"),
    "mountain": dict(
        pal={"a": "#6a7a8c", "b": "#566474", "c": "#7e8ea0", "s": "#a0b0c0", "g": "#f0f4f8", "G": "#c8d8e8", "l": "#ffffff",
             "w": "#9ab8d0", "W": "#7090a8", "n": "#3a4654"},
        body="stone", surface="snow", plank="ice"),
    "castle": dict(
        pal={"a": "#3a2a4a", "b": "#2a1e38", "c": "#4a3860", "s": "#5a4870", "g": "#6a5484", "G": "#4a3a62", "l": "#8a74a8",
             "w": "#4a3a5a", "W": "#2e2240", "n": "#1a1226"},
        body="bricks", surface="battlement", plank="chainslab"),
}


def body_px(kind, x, y, seed):
    r = h(x, y, seed)
    if kind in ("dirt", "roots", "sand"):
        if r < 14: return "s" if kind != "sand" else "c"
        if r < 60: return "b"
        if kind == "roots" and (x + y * 3) % 11 == 0: return "n"
        return "a"
    if kind == "stone":
        # Cracked blocks: a few darker seams.
        if (x + 2 * y) % 13 == 0 and r < 150: return "b"
        if r < 10: return "c"
        if r < 30: return "s" if kind == "stone" and r < 14 else "b"
        return "a"
    if kind == "plates":
        if y in (0, 8) or x in (0,): return "n"
        if (x, y % 8) in ((2, 2), (13, 2), (2, 6), (13, 6)): return "s"
        return "a" if r > 40 else "c"
    if kind == "rust":
        if y % 8 == 7: return "b"
        if r < 25: return "c"
        if r < 40: return "n"
        return "a"
    if kind == "bricks":
        row = y // 4
        off = 0 if row % 2 == 0 else 4
        if y % 4 == 3 or (x + off) % 8 == 7: return "n"
        return "a" if r > 50 else "b"
    return "a"


def surface_px(kind, x, y, seed):
    """The top 5 rows of a tile open to the sky, or None for the body below."""
    r = h(x, y, seed + 7)
    if kind in ("grass", "moss"):
        edge = 3 + (h(x, 0, seed) % 2)
        if y == 0: return "l" if r < 120 else "g"
        if y < edge: return "G" if (x + y) % 4 == 0 else "g"
        if y == edge and r < 100: return "G"
        return None
    if kind == "rim":
        if y == 0: return "l"
        if y == 1: return "g"
        if y == 2 and r < 140: return "G"
        return None
    if kind == "roof":
        if y == 0: return "l"
        if y < 3: return "g"
        if y == 3: return "G"
        return None
    if kind == "hazard":
        if y < 4: return "g" if ((x + y) // 3) % 2 == 0 else "G"
        return None
    if kind == "sandtop":
        if y == 0: return "l"
        if y < 3: return "g" if r > 60 else "G"
        return None
    if kind == "snow":
        edge = 4 + (h(x, 0, seed) % 2)
        if y == 0: return "l"
        if y < edge: return "g" if r > 50 else "G"
        return None
    if kind == "battlement":
        if y < 3 and (x // 4) % 2 == 1: return "."
        if y < 5: return "g" if r > 60 else "G"
        if y == 5: return "n"
        return None
    return None


def plank_px(kind, x, y):
    if kind == "plank":
        if y >= 5: return "."
        if y == 4: return "n" if x in (2, 13) else "."
        if y in (1, 3): return "W"
        return "w" if x % 8 else "W"
    if kind == "log":
        if y >= 5: return "."
        if y == 0: return "l" if x % 5 == 0 else "w"
        return "W" if (x + y) % 6 == 0 else "w"
    if kind in ("slab", "ice", "chainslab"):
        if y >= 5: return "." if not (kind == "chainslab" and x in (3, 12) and y < 16) else ("n" if y % 2 else "W")
        if y == 0: return "l" if kind == "ice" else "g"
        if y == 4: return "W"
        return "w"
    if kind == "grate":
        if y >= 4: return "."
        if y in (0, 3): return "W"
        return "w" if x % 3 else "n"
    if kind == "girder":
        if y >= 5: return "."
        if y in (0, 4): return "w"
        return "W" if (x + y) % 4 in (0, 1) else "."
    if kind == "dock":
        if y >= 6: return "n" if x in (3, 12) else "."
        if y == 5: return "W"
        return "w" if x % 5 else "W"
    return "w"


def slope_px(spec, x, y, d, seed):
    p = surface_px(spec["surface"], x, d, seed)
    if p == ".":
        p = "g"
    return p or body_px(spec["body"], x, y, seed)


def write(name, pal, rows):
    used = set("".join(rows))
    palette = {k: v for k, v in pal.items() if k in used}
    if "." in used:
        palette["."] = None
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("{\n  \"palette\": " + json.dumps(palette) + ",\n  \"pixelsPerUnit\": 16,\n  \"pivot\": [0.5, 0.5],\n")
        f.write("  \"pixels\": [\n" + ",\n".join("    " + json.dumps(r) for r in rows) + "\n  ]\n}\n")


for seed, (look, spec) in enumerate(LOOKS.items()):
    pal = spec["pal"]
    solid = ["".join(body_px(spec["body"], x, y, seed) for x in range(16)) for y in range(16)]
    top = []
    for y in range(16):
        top.append("".join((surface_px(spec["surface"], x, y, seed) or body_px(spec["body"], x, y, seed)) for x in range(16)))
    plat = ["".join(plank_px(spec["plank"], x, y) for x in range(16)) for y in range(16)]
    # '/' rises to the right: filled below the diagonal, with the surface following it.
    sr, sl = [], []
    for y in range(16):
        a, b = [], []
        for x in range(16):
            d = y - (15 - x)  # rows below the diagonal
            if d < 0:
                a.append(".")
            else:
                a.append(slope_px(spec, x, y, d, seed))
            d2 = y - x
            if d2 < 0:
                b.append(".")
            else:
                b.append(slope_px(spec, x, y, d2, seed))
        sr.append("".join(a).replace(".", ".") )
        sl.append("".join(b))
    # The battlement's gaps would read as holes on a slope; slopes use the plain surface.
    write("tiles_%s_solid" % look, pal, solid)
    write("tiles_%s_top" % look, pal, top)
    write("tiles_%s_platform" % look, pal, plat)
    write("tiles_%s_slope_right" % look, pal, sr)
    write("tiles_%s_slope_left" % look, pal, sl)
print("ok")
