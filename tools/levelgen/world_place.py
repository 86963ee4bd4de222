"""The world objects of levels 5 to 8 (lifts, the boat, the code locks, doors, springs, animals, breakables,
positional sounds) and their trade goods, placed from the world, combat and item templates."""
from common import ref

def marks(g, kind):
    return [(x, y) for (k, x, y, e) in g.marks if k == kind]

def at(g, kind):
    m = marks(g, kind)
    return m[0] if m else None

def spot(id_, x, y):
    """An empty marker object: the end of a platform's run, the place a door leads to."""
    return {"id": id_, "name": id_[0].upper() + id_[1:], "position": [round(x, 3), round(y, 3)]}

def item(name, sprite, x, y):
    """A trade good lying in the level (the `ItemPickup` template)."""
    return {"template": "ItemPickup", "name": name, "position": [round(x, 3), round(y, 3)],
            "overrides": {"Collectable": {"itemName": name, "UIImage": sprite}, "SpriteRenderer": {"sprite": sprite}}}

def opening_line(words):
    """A line over the level's first seconds that fades by itself."""
    return {"template": "FadingText", "overrides": {"Text": {"text": words}}}

def positional(clip, x, y, range_=12):
    return {"template": "PositionalSound", "position": [x, y],
            "overrides": {"AudioSource": {"clip": clip}, "TwoDimensionalSound": {"range": range_}}}

def pit_lift(name, x, bottom, top, speed=2.0):
    """A platform going up and down in a deep trench, so that a fall into it is not the end."""
    a, b = name + "Low", name + "High"
    return [spot(a, x, bottom), spot(b, x, top),
            {"template": "MovingPlatform", "name": name, "position": [x, bottom],
             "overrides": {"MovingPlatform": {"pos1": ref(b), "pos2": ref(a), "platformSpeed": speed},
                           "BoxCollider2D": {"size": [2, 0.5]}}}]

def deep_pits(g, depth=5):
    """The trenches whose walls are higher than a jump climbs: (first column, last column, lower wall top)."""
    out, x = [], 2
    while x < g.w - 2:
        if g.surface(x) <= 1:
            e = x
            while g.surface(e + 1) <= 1:
                e += 1
            wall = min(g.surface(x - 1), g.surface(e + 1))
            if wall - 1 >= depth:
                out.append((x, e, wall))
            x = e + 1
        x += 1
    return out

def level5(g):
    out = [opening_line("The machine site. Somewhere past the pipes, Ava's toolbox...")]
    # The lift of the far site: it rests flush with the floor and rides up to the girder of the toolbox.
    lx, ly = at(g, "lift")
    down, up = ly - 0.25, 13 - 0.25
    out += [spot("liftDown", lx + 0.5, down), spot("liftUp", lx + 0.5, up),
            {"template": "LiftSwitch", "id": "liftSwitch", "position": [lx - 0.9, ly]},
            {"template": "Elevator", "name": "Lift", "position": [lx + 0.5, down],
             "overrides": {"Elevator": {"player": ref("player"), "elevatorswitch": ref("liftSwitch"),
                                         "upperpos": ref("liftUp"), "downpos": ref("liftDown")}}}]
    tx, ty = at(g, "toolbox")
    out.append(item("Toolbox", "item_toolbox", tx + 0.5, ty + 0.6))
    for i, (a, b, wall) in enumerate(deep_pits(g)):
        out += pit_lift("PitLift%d" % i, (a + b + 1) / 2.0, 1.25, wall - 0.25)
    # Old blocks stacked in the way, which the girl's cutter knocks down as she runs into them.
    for (x, n) in ((126, 2), (137, 3)):
        for j in range(n):
            out.append({"template": "BreakableBlock", "name": "Block%d_%d" % (x, j), "position": [x + 0.5, 4.5 + j]})
    # Crates on the side ledge, for the loot inside.
    for x in (89, 91):
        out.append({"template": "Crate", "position": [x + 0.5, 8.5]})
    out.append({"template": "Windmill", "name": "WindWheel", "position": [9.5, 4]})
    out += [positional("ambience_machines", 30.5, 5), positional("ambience_machines", 130.5, 5)]
    # On the girder's floor before the deep trench, past Maya (the trench took the ledge over it,
    # which left a bottle there standing on air).
    out.append({"template": "Bottle", "position": [60.5, g.surface(60)]})
    return out

def level6(g):
    out = [opening_line("The lake. The rower sings as he works.")]
    # The boat waits at the island until the rower sends it; then it shuttles between the jetty and the island.
    bx = at(g, "boat")[0]
    island = bx + 1
    while g.surface(island) <= 1:
        island += 1
    jetty_x, island_x, y = bx + 1.6, island - 1.6, 3.75  # the deck's top is level with the shore
    out += [spot("boatJetty", jetty_x, y), spot("boatIsland", island_x, y),
            {"template": "BoatOnWater", "id": "boatCarrier", "name": "BoatCarrier", "position": [island_x, y], "active": False,
             "overrides": {"MovingPlatform": {"pos1": ref("boatJetty"), "pos2": ref("boatIsland"), "platformSpeed": 3}}}]
    # The cold lake: a fall into it ends the girl's run.
    width = island - bx
    out.append({"template": "DeathPit", "name": "LakeWater", "position": [bx + width / 2.0, 1.6],
                "overrides": {"BoxCollider2D": {"size": [width, 1.0]}}})
    dx, dy = at(g, "keypadDoor")
    out.append({"template": "KeypadDoor", "id": "keypadDoor", "position": [dx + 0.5, dy]})
    # The rock round the door goes on above the grid, so that no flight passes it.
    out.append({"template": "InvisibleWall", "name": "RockAbove", "position": [dx + 0.5, g.h + 25],
                "overrides": {"BoxCollider2D": {"size": [1, 50]}}})
    # The lake key, high over the trench after the hill: only the top of a running jump reaches it.
    j = [x for (x, y) in marks(g, "jump") if 110 < x < 120][0]
    y0 = g.surface(int(j)) + 0.76
    out.append(item("LakeKey", "item_key", j + 4.9, y0 + 17 * 0.7 - 13.73 * 0.49))
    out += [{"template": "Turtle", "position": [island + 4.5, 4]}, {"template": "Bird", "position": [24.5, 5.75]},
            {"template": "Wisp", "position": [165.5, 5.3]}, {"template": "Bottle", "position": [136.5, 5]},
            positional("ambience_water", bx + width / 2.0, 2, 18)]
    for i in range(4):
        out.append({"template": "BreakableGrass", "name": "Reeds%d" % i, "position": [160.5 + 0.8 * i, 5]})
    return out

def level7(g):
    out = [opening_line("The mountain. Luka's hut is just ahead.")]
    tx, ty = at(g, "trampoline")
    # The old spring shows itself to whoever holds Luka's key; it throws a falling girl up to the donut's ledge.
    out.append({"template": "Trampoline", "position": [tx + 0.5, ty], "overrides": {"Trampoline": {"requiredItem": "LukaKey"}}})
    dx, dy = at(g, "donut")
    out.append(item("Donut", "item_donut", dx + 0.5, dy + 0.6))
    pits = deep_pits(g)
    for i, (a, b, wall) in enumerate(pits[:-1]):
        out += pit_lift("PitLift%d" % i, (a + b + 1) / 2.0, 1.25, wall - 0.25)
    # In the last gorge a rock shelf rises when stepped on, out of reach of the way over it.
    a, b, wall = pits[-1]
    out.append({"template": "SkyPlatform", "position": [(a + b + 1) / 2.0, 1]})
    out += [{"template": "Sheep", "position": [56.5, 10]}, {"template": "Bird", "position": [125.5, 12.75]},
            {"template": "Windmill", "name": "PrayerWheel", "position": [190.5, 8]},
            positional("ambience_wind", 145.5, 17, 16)]
    for x in (50, 150):
        out.append({"template": "Crate", "position": [x + 1.5, 1.5]})
    return out

def level8(g):
    out = [opening_line("The dark castle. A stone in the great hall still sings its tune."), {"template": "ScreenFader"},
           # A star falls across the night sky over the battlements as the level opens.
           {"template": "ShootingStar", "position": [6, 27]}]
    # The tower room of the castle key: a door in the hall leads up to it, a door in the room leads back.
    tx, ty = at(g, "towerDoor")
    bx, by = at(g, "towerDoorBack")
    out += [spot("towerRoom", tx - 1.5, 20.76), spot("towerFoot", bx + 1.5, ty + 0.76),
            {"template": "Door", "name": "TowerDoor", "position": [tx + 0.5, ty],
             "overrides": {"DoorScript": {"posToGo": ref("towerRoom"), "playerGO": ref("player")}}},
            {"template": "Door", "name": "TowerDoorBack", "position": [bx + 0.5, by],
             "overrides": {"DoorScript": {"posToGo": ref("towerFoot"), "playerGO": ref("player")}}}]
    kx, ky = at(g, "castleKey")
    out.append(item("CastleKey", "item_key", kx + 0.5, ky + 0.6))
    # The great door of the hall, shut up to the sky; its key lies on the ledge over the watch post.
    # The door's conversation ("Key used!") takes it away, and the open door behind shows.
    kx, ky = at(g, "doorKey")
    out.append(item("CastleDoorKey", "item_key", kx + 0.5, ky + 0.6))
    dx, dy = at(g, "greatDoor")
    gate_x = dx + 2.0
    out += [{"template": "Decor", "name": "GreatDoorOpen", "position": [gate_x, dy], "scale": [1.5, 1.5],
             "overrides": {"SpriteRenderer": {"sprite": "world_door_open", "sortingOrder": 1}}},
            {"id": "greatDoor", "name": "GreatDoor", "position": [gate_x, dy],
             "components": [{"type": "BoxCollider2D", "fields": {"size": [1, g.h + 40], "offset": [0, (g.h + 40) / 2.0]}}],
             "children": [{"template": "Decor", "name": "Leaf", "scale": [1.5, 1.5],
                           "overrides": {"SpriteRenderer": {"sprite": "world_door_locked", "sortingOrder": 2}}}]}]
    # The piano shows the portal; the portal, a door of light, leads past the inner wall to the sorcerer's hall.
    px, py = at(g, "piano")
    ox, oy = at(g, "portal")
    wall = ox + 2
    while g.get(wall, int(oy)) != "#":
        wall += 1
    beyond = wall + 5
    out += [spot("portalExit", beyond + 0.5, g.surface(beyond) + 0.76),
            {"template": "PianoLock", "position": [px + 0.5, py], "overrides": {"PasswordDoorScript2": {"FinalPortal": ref("finalPortal")}}},
            {"template": "Portal", "id": "finalPortal", "position": [ox + 0.5, oy + 1.2],
             "children": [{"template": "Door", "name": "PortalDoor", "position": [0, -1.2],
                           "overrides": {"DoorScript": {"posToGo": ref("portalExit"), "playerGO": ref("player")},
                                         "SpriteRenderer": {"sprite": "blank"}}}]},
            {"template": "InvisibleWall", "name": "InnerWallAbove", "position": [wall + 1, g.h + 25],
             "overrides": {"BoxCollider2D": {"size": [2, 50]}}}]
    # Spikes at the bottom of the moat and the trenches.
    x = 2
    while x < g.w - 2:
        if g.surface(x) <= 1 and g.get(x, 0) == "#":
            out.append({"template": "Spikes", "position": [x + 0.5, 1]})
        x += 1
    out += [{"template": "ArrowRange", "position": [86.5, 6]}, {"template": "Wisp", "position": [40.5, 6.3]},
            {"template": "Bottle", "position": [113.5, g.surface(113)]}, positional("ambience_wind", 150.5, 8)]
    return out

PLACE = {5: level5, 6: level6, 7: level7, 8: level8}

def objects(k, g):
    return PLACE[k](g) if k in PLACE else []
