"""Backdrop strips for each look: a far layer of hills or walls and a near layer of the look's
shapes, 96 x 48 pixels at 6 pixels per unit (16 x 8 units), seamless left to right."""
import sys, math; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from kids import write_sprite

W, H = 96, 48

def strip(height_fn, colour, detail=None):
    rows = []
    for y in range(H):
        r = ""
        for x in range(W):
            h = height_fn(x)
            top = H - h
            if y >= top:
                r += "b" if (detail and detail(x, y, top)) else "a"
            else:
                r += "."
        rows.append(r)
    pal = {"a": colour[0], "b": colour[1] if len(colour) > 1 else colour[0]}
    used = set("".join(rows))
    p = {k: v for k, v in pal.items() if k in used}
    if "." in used: p["."] = None
    return {"palette": p, "pixelsPerUnit": 6, "pivot": [0, 0], "pixels": rows}

P = 2 * math.pi / W
def hills(a, b, c, base):
    return lambda x: int(base + a * math.sin(x * P) + b * math.sin(2 * x * P + 1) + c * math.sin(3 * x * P + 2))

def trees(base, step, tall):
    def f(x):
        k = x % step
        cx = step // 2
        crown = max(0, tall - abs(k - cx) * 2)
        return base + crown
    return f

def spikes(base, step, tall):  # stalactite and spire rows
    return lambda x: base + max(0, tall - abs((x % step) - step // 2) * 3)

def towers(base, step, tall):
    return lambda x: base + (tall if (x % step) < step // 3 else (tall // 2 if (x % step) < step // 2 else 0)) + (2 if (x % step) % 4 < 2 and (x % step) < step // 3 else 0)

def chimneys(base, step, tall):
    return lambda x: base + (tall if (x % step) in range(4, 8) else (tall // 3 if (x % step) < 20 else 0))

def poles(base, step, tall):
    return lambda x: base + (tall if (x % step) in (10, 11) else 0)

def reeds(base, step, tall):
    return lambda x: base + ((tall - (x * 7) % 5) if (x % step) < 3 else 0)

LOOKS = {
    "village":  (hills(3, 2, 1, 14), ["#a8d0b8"], trees(6, 16, 12), ["#7ab890", "#6aa880"]),
    "forest":   (hills(3, 2, 1, 18), ["#4a7a5a"], trees(8, 12, 22), ["#2e5a3e", "#264e34"]),
    "caves":    (hills(2, 2, 1, 10), ["#1e1a2c"], spikes(4, 12, 14), ["#2a2540", "#332d4c"]),
    "train":    (hills(4, 2, 1, 12), ["#e0a070"], poles(2, 24, 26), ["#8a5a4a"]),
    "machine":  (hills(2, 1, 1, 12), ["#8a8478"], chimneys(8, 32, 30), ["#6a645a", "#5a544a"]),
    "lake":     (hills(5, 2, 1, 12), ["#8ab8d0"], reeds(2, 9, 8), ["#5a8a6a"]),
    "mountain": (hills(12, 5, 3, 22), ["#a8b8cc", "#f0f4f8"], hills(5, 3, 2, 10), ["#8898ac"]),
    "castle":   (hills(2, 2, 1, 10), ["#241a34"], towers(8, 24, 24), ["#2e2242", "#3a2c52"]),
}
for look, (far, farc, near, nearc) in LOOKS.items():
    snow = (lambda x, y, top: y < top + 3) if look == "mountain" else None
    write_sprite("backdrop_%s_far" % look, strip(far, farc, snow))
    write_sprite("backdrop_%s_near" % look, strip(near, nearc))
print("backdrops ok")
