"""Scenery sprites for the looks, drawn with a few shapes; no colliders, behind the player."""
import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from kids import write_sprite

def canvas(w, h): return [["."] * w for _ in range(h)]
def rect(c, x0, y0, x1, y1, ch):
    for y in range(max(0, y0), min(len(c), y1 + 1)):
        for x in range(max(0, x0), min(len(c[0]), x1 + 1)): c[y][x] = ch
def disc(c, cx, cy, r, ch):
    for y in range(len(c)):
        for x in range(len(c[0])):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r: c[y][x] = ch
def tri(c, cx, top, bottom, half, ch):
    for y in range(top, bottom + 1):
        w = int(half * (y - top) / max(1, bottom - top))
        rect(c, cx - w, y, cx + w, y, ch)
def out(name, c, pal, ppu=16):
    rows = ["".join(r) for r in c]
    used = set("".join(rows))
    p = {k: v for k, v in pal.items() if k in used}
    if "." in used: p["."] = None
    write_sprite(name, {"palette": p, "pixelsPerUnit": ppu, "pivot": [0.5, 0], "pixels": rows})

def tree(name, trunk, leaf, leaf2, h=40, r=11):
    c = canvas(28, h); rect(c, 12, h - 16, 15, h - 1, "t"); disc(c, 14, h - 22, r, "l"); disc(c, 10, h - 25, r // 2, "L"); disc(c, 18, h - 20, r // 3, "L")
    out(name, c, {"t": trunk, "l": leaf, "L": leaf2})
def pine(name, trunk, leaf, snow=None):
    c = canvas(20, 40); rect(c, 9, 32, 10, 39, "t")
    for i, top in enumerate((2, 10, 18)): tri(c, 9, top, top + 14, 6 + i * 2, "l")
    if snow:
        for top in (2, 10, 18): rect(c, 8, top, 10, top + 1, "s")
    out(name, c, {"t": trunk, "l": leaf, "s": snow or leaf})
def house(name, wall, roof):
    c = canvas(40, 36); rect(c, 4, 16, 35, 35, "w"); tri(c, 20, 2, 16, 19, "r"); rect(c, 8, 21, 13, 26, "y"); rect(c, 26, 22, 31, 35, "d"); rect(c, 8, 23, 13, 23, "d")
    out(name, c, {"w": wall, "r": roof, "y": "#f8e060", "d": "#6a4526"})
def fence(name):
    c = canvas(32, 12)
    for x in (2, 12, 22): rect(c, x, 0, x + 2, 11, "w")
    rect(c, 0, 3, 31, 4, "W"); rect(c, 0, 8, 31, 9, "W"); out(name, c, {"w": "#b08850", "W": "#8a6a3a"})
def mushroom(name):
    c = canvas(16, 14); rect(c, 6, 7, 9, 13, "s"); disc(c, 8, 6, 6, "r"); rect(c, 0, 7, 15, 13, "."); rect(c, 6, 7, 9, 13, "s")
    for (x, y) in ((5, 3), (10, 4), (8, 1)): c[y][x] = "w"
    out(name, c, {"s": "#f4ead0", "r": "#c03030", "w": "#ffffff"})
def bush(name, leaf, leaf2):
    c = canvas(24, 12); disc(c, 7, 9, 6, "l"); disc(c, 16, 9, 7, "l"); disc(c, 12, 6, 5, "L"); rect(c, 0, 12, 23, 11, "."); out(name, c, {"l": leaf, "L": leaf2})
def crystal(name, a, b):
    c = canvas(16, 20); tri(c, 7, 0, 19, 4, "a"); tri(c, 12, 8, 19, 3, "b"); tri(c, 3, 10, 19, 2, "b"); out(name, c, {"a": a, "b": b})
def rockpile(name, a, b):
    c = canvas(24, 10); disc(c, 7, 9, 6, "a"); disc(c, 16, 9, 5, "b"); disc(c, 12, 10, 4, "a"); out(name, c, {"a": a, "b": b})
def pipe(name):
    c = canvas(32, 24); rect(c, 0, 6, 31, 11, "p"); rect(c, 24, 6, 29, 23, "p"); rect(c, 0, 5, 2, 12, "P"); rect(c, 23, 20, 30, 23, "P"); rect(c, 12, 4, 14, 13, "P")
    out(name, c, {"p": "#8a8a8a", "P": "#5a5a5a"})
def barrel(name):
    c = canvas(14, 18); rect(c, 1, 1, 12, 17, "b"); rect(c, 0, 4, 13, 5, "k"); rect(c, 0, 12, 13, 13, "k"); rect(c, 3, 7, 6, 10, "y")
    out(name, c, {"b": "#3a6a9a", "k": "#2a2a2a", "y": "#e0b020"})
def reeds(name):
    c = canvas(16, 22)
    for i, x in enumerate((2, 5, 8, 11, 13)):
        rect(c, x, 6 + (i * 3) % 7, x, 21, "g"); rect(c, x, 4 + (i * 3) % 7, x, 7 + (i * 3) % 7, "b")
    out(name, c, {"g": "#5a8a3a", "b": "#7a5230"})
def torch(name):
    c = canvas(8, 24); rect(c, 3, 8, 4, 23, "w"); rect(c, 2, 6, 5, 8, "k"); disc(c, 3, 3, 3, "f"); c[3][3] = "y"; c[2][4] = "y"
    out(name, c, {"w": "#5a3a1e", "k": "#2a2a2a", "f": "#e07030", "y": "#f8e060"})
def banner(name):
    c = canvas(12, 28); rect(c, 0, 0, 11, 1, "k"); rect(c, 1, 2, 10, 22, "r"); tri(c, 5, 20, 27, 5, "r"); rect(c, 4, 8, 7, 11, "y")
    out(name, c, {"k": "#2a2a2a", "r": "#6a1a3a", "y": "#e0b020"})
def wheelset(name):
    c = canvas(40, 12)
    for cx in (8, 31): disc(c, cx, 6, 5, "k"); disc(c, cx, 6, 2, "s")
    rect(c, 8, 5, 31, 6, "k"); out(name, c, {"k": "#2a2a2a", "s": "#9a9a9a"})

tree("decor_tree", "#6a4526", "#3f8a2a", "#5aa83c")
house("decor_house", "#d8b890", "#a04030")
fence("decor_fence")
tree("decor_oak", "#4e3420", "#1f5a2a", "#2f7a3a", h=48, r=13)
mushroom("decor_mushroom")
bush("decor_bush", "#2f7a3a", "#5fae4a")
crystal("decor_crystal", "#8ac0f0", "#5a80c0")
rockpile("decor_rocks", "#5c5570", "#4a4458")
pipe("decor_pipe")
barrel("decor_barrel")
reeds("decor_reeds")
pine("decor_pine", "#4e3420", "#2e5a3e", "#f0f4f8")
torch("decor_torch")
banner("decor_banner")
wheelset("decor_wheels")
print("decor ok")
