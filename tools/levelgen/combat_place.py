"""Coins, hearts and monsters of the levels, placed from the combat templates."""
from have import have_template

def available():
    return all(have_template(t) for t in ("Coin", "Heart", "Bug", "Zombie", "Flyer", "BomberFlyer"))

def coin_arc(g, x0):
    """Coins along the path of a running jump from x0, where the player's body passes. She runs on the
    floor, so a stalactite over the take-off (the caves) does not lift the arc into the rock."""
    y0 = g.floor(int(x0)) + 0.76
    pts = []
    for i in range(2, 11, 2):
        t = i / 10.0
        pts.append((x0 + 7 * t, y0 + 17 * t - 13.73 * t * t))
    return pts

def runways(g):
    """Stretches of at least six columns of flat, solid ground above the trenches."""
    out, x = [], 2
    while x < g.w - 2:
        h = g.surface(x)
        e = x
        while e + 1 < g.w - 2 and g.surface(e + 1) == h and g.get(e + 1, int(h) - 1) == "#":
            e += 1
        if h > 1 and e - x >= 5 and g.get(x, int(h) - 1) == "#":
            out.append((x + 1, e - 1))
        x = e + 1
    return out

def coins_and_hearts(g, k, extra_rows=None):
    extra_rows = runways(g) if extra_rows is None else extra_rows
    busy = [x for (kind, x, y, e) in g.marks if kind not in ("jump",)]
    jumps = sorted(x for (kind, x, y, e) in g.marks if kind == "jump")
    out = []
    for x0 in jumps:
        for (x, y) in coin_arc(g, x0):
            out.append(("Coin", x, y))
    # Rows on flat ground the player runs along (not right before a jump, where the body is already up).
    for (a, b) in extra_rows:
        for x in range(a, b + 1, 2):
            if any(0 <= j - x < 3 for j in jumps) or any(abs(x - m) < 1.5 for m in busy):
                continue
            out.append(("Coin", x + 0.5, g.surface(x) + 0.6))
    for (kind, x, y, e) in g.marks:
        if kind == "checkpoint":
            out.append(("Heart", x + 2.5, y + 0.6))
    return out

# Monsters per level, harder as the game goes on: (template, column, height or None for the ground there).
MONSTERS = {
    1: [("Bug", 40, None), ("Bug", 118, None)],
    2: [("Bug", 45, None), ("Bug", 95, None), ("Zombie", 107, 2), ("Bug", 138, 9)],
    3: [("Bug", 49, 10), ("Zombie", 40, 2), ("Bug", 90, None), ("Zombie", 74, 2), ("Flyer", 104, 14), ("Bug", 170, None)],
    4: [("Bug", 44, None), ("Bug", 96, None), ("Flyer", 110, 12), ("Flyer", 140, 12), ("Zombie", 77, 3)],
    5: [("Bug", 58, None), ("Zombie", 52, 2), ("Flyer", 90, 10), ("Zombie", 108, 2), ("Bug", 132, None),
        ("BomberFlyer", 150, 14), ("Flyer", 166, 12)],
    6: [("Bug", 137, None), ("Flyer", 210, 10), ("Bug", 104, None), ("Zombie", 120, 2), ("Flyer", 150, 13),
        ("Bug", 205, None), ("Zombie", 193, 2)],
    7: [("Zombie", 48, 2), ("Flyer", 122, 19), ("Zombie", 99, 2), ("Flyer", 128, 18), ("Zombie", 116, 2),
        ("BomberFlyer", 160, 22), ("Flyer", 190, 14), ("Bug", 215, None)],
    8: [("Bug", 36, None), ("Zombie", 26, 2), ("Flyer", 64, 14), ("Zombie", 57, 2), ("Bug", 94, None),
        ("Zombie", 80, 2), ("Flyer", 110, 18), ("BomberFlyer", 130, 16), ("Bug", 215, None), ("BomberFlyer", 190, 14),
        ("Flyer", 230, 10)],
}

def monsters(g, k):
    out = []
    for (t, x, y) in MONSTERS[k]:
        h = g.surface(x) if y is None else y
        if t in ("Bug", "Zombie"):
            # The walker stands on its feet: half its collider above the ground.
            h += 0.31 if t == "Bug" else 0.56
        over = {"EnemyBase": {"health": {"Bug": 2, "Zombie": 2, "Flyer": 2, "BomberFlyer": 3}[t] + (k - 1) // 3}}
        if t in ("Bug", "Zombie"):
            over["Walker"] = {"maxSpeed": round({"Bug": 2.0, "Zombie": 1.8}[t] + 0.2 * (k - 1), 2)}
        else:
            over["Flyer"] = {"speedMultiplier": round({"Flyer": 1.8, "BomberFlyer": 1.4}[t] + 0.15 * (k - 1), 2)}
        out.append({"template": t, "position": [x + 0.5, h], "overrides": over})
    return out
