import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from common import *
from grid import Grid

LOOK_BG = {  # sky colour behind each look
    "village": [0.55, 0.78, 0.95, 1], "forest": [0.36, 0.55, 0.45, 1], "caves": [0.10, 0.09, 0.16, 1],
    "train": [0.93, 0.68, 0.45, 1], "machine": [0.62, 0.58, 0.52, 1], "lake": [0.60, 0.82, 0.92, 1],
    "mountain": [0.72, 0.80, 0.90, 1], "castle": [0.12, 0.08, 0.18, 1],
}

def tiles(look):
    p = "tiles_" + look + "_"
    return {"solid": p + "solid", "top": p + "top", "platform": p + "platform",
            "slopeRight": p + "slope_right", "slopeLeft": p + "slope_left"}

# Each look's music and the sound of its place; the memory rooms have their own tune.
MUSIC = {"village": ("music_village", "ambience_birds"), "forest": ("music_forest", "ambience_birds"),
         "caves": ("music_caves", "ambience_cave_drip"), "train": ("music_train", "ambience_train"),
         "machine": ("music_machine", "ambience_machines"), "lake": ("music_lake", "ambience_water"),
         "mountain": ("music_mountain", "ambience_wind"), "castle": ("music_castle", "ambience_wind")}
TITLES = {1: "The Willow Village", 2: "The Whispering Forest", 3: "The Glow Caves", 4: "The Evening Train",
          5: "The Machine Site", 6: "The Quiet Lake", 7: "The Windy Mountain", 8: "The Dark Castle"}
# The width of the view (world units) at the widest screen the game expects, and at the headless 1200 x 575.
VIEW_WIDE, VIEW = 28.0, 25.04
MAX_HEALTH_8 = 8
PARALLAX_WIDTH = {"sky": 30.0, "far": 70.0, "near": 115.0}  # the layers' sprite widths (world units)

def parallax(look, g, camera_start, ground):
    """The look's three layers behind the level. A layer that follows the camera by a fraction f of its
    moves drifts (1 - f) x the camera's travel against it: f is the least that keeps the layer's
    sprite over the whole view from one end of the level to the other (the sky follows fully)."""
    cx0, cy0 = camera_start
    travel = max(1.0, g.w - VIEW)
    mid = g.w / 2.0
    layers = []
    for name, order, height in (("sky", -30, None), ("far", -20, ground + 3.5), ("near", -10, ground + 2.0)):
        w = PARALLAX_WIDTH[name]
        f = 1.0 if name == "sky" else min(0.97, max(0.3, 1.0 - (w - VIEW_WIDE - 2.0) / travel))
        # Centred on the level's middle when the camera is there; level with the ground at the start.
        x0 = (1.0 - f) * (mid - cx0)
        y0 = 0.0 if height is None else height - cy0
        # Named apart from the level's own objects ("Sky" is the lid over the level).
        layers.append({"template": "ParallaxLayer", "name": name.capitalize() + "Layer", "position": [round(x0, 3), round(y0, 3)],
                       "overrides": {"SpriteRenderer": {"sprite": "parallax_%s_%s" % (look, name), "sortingOrder": order},
                                     # The controller moves a layer by -40 x amount x step (0.02 s) x the camera's move.
                                     "ParallaxLayer": {"parallaxAmount": round(-f / 0.8, 4)}}})
    return {"name": "Parallax", "position": [cx0, cy0], "components": [{"type": "ParallaxController"}], "children": layers}

def sound_zones(k, g, look):
    """The level's music where the player walks (up to a boss's hall, whose own music takes over), the
    sound of the place everywhere, and the title the first time the music starts."""
    music, ambience = MUSIC[look] if k else ("music_memory", None)
    arena = [x for (kind, x, y, e) in g.marks if kind == "arena"]
    end = (arena[0] - 1) if arena else g.w
    tall = g.h + 90
    music_zone = {"sound": music, "maxVolume": 0.6, "autoPlay": not k}
    ambience_zone = {"sound": ambience, "autoPlay": True, "maxVolume": 0.35, "fadeSpeed": 0.25}
    if k:
        # The HUD shows the level's title as the walk begins. The zone that shows it is the one the
        # player never leaves, the sound of the place: the music stops short of a boss's hall, and
        # coming back out of the hall (the train's, to Ema) showed the title again mid-level.
        (ambience_zone if ambience else music_zone)["controlsTitle"] = True
    out = [{"template": "MusicZone", "id": "musicZone", "name": "Music", "position": [end / 2.0, g.h / 2.0],
            "overrides": {"BoxCollider2D": {"size": [end, tall], "offset": [0, 0]}, "AudioTrigger": music_zone}}]
    if ambience:
        out.append({"template": "MusicZone", "id": "ambienceZone", "name": "Ambience", "position": [g.w / 2.0, g.h / 2.0],
                    "overrides": {"BoxCollider2D": {"size": [g.w, tall], "offset": [0, 0]}, "AudioTrigger": ambience_zone}})
    return out

def title(k):
    """The level's name, faded in and out by the HUD's "title" clip; its dark shadow (which fades with
    it) keeps it readable over a bright sky or a cloud. Under the coin and ammunition rows."""
    words = "Level %d: %s" % (k, TITLES[k])
    place = {"type": "RectTransform", "fields": {"anchor": [0.5, 0], "offset": [0, 150], "size": [900, 70]}}
    return {"name": "Title", "active": False, "components": [place],
            "children": [{"name": "TitleText", "components": [place, {"type": "Text", "fields": {
                "text": words, "fontSize": 44, "alignment": "middleCenter", "color": [1, 0.95, 0.75, 0],
                "shadowColor": [0.08, 0.06, 0.1, 0.8]}}]}]}

def hearts(n):
    """A row of n hearts, one a health point, laid over the HUD's own four (whose ids are the template's)."""
    return [{"id": "healthHeart%d" % i, "name": "HealthHeart%d" % i, "components": [
        {"type": "RectTransform", "fields": {"anchor": [0, 0], "offset": [20 + 42 * i, 16], "size": [36, 32], "pivot": [0, 0]}},
        {"type": "Image", "fields": {"sprite": "hud_heart"}}]} for i in range(n)]

def level_scene(k, look, g, extra_objects, spawn, ground_type="grass", fly=False, hud_extra=(), jonny1="jonny", look_override=None):
    objs = []
    renderer = tiles(look)
    sky = LOOK_BG[look]
    if look_override:
        # A memory room: the floor and walls in warm wood, the sky dark around the picture.
        renderer = {"solid": "tiles_lake_solid", "top": "tiles_lake_top"}
        sky = look_override[1]
    objs.append({"name": "Geometry", "position": [0, g.h], "components": [
        {"type": "TileGrid", "fields": {"tileSize": 1, "rows": g.rows()}},
        {"type": "TileGridRenderer", "fields": renderer}]})
    camera_start = [spawn[0] + 0.5, spawn[1] + 2]
    look_of_place = look if not look_override else "village"
    objs.append(parallax(look_of_place, g, camera_start, spawn[1]) if not look_override else
                {"name": "Parallax", "position": camera_start, "components": [{"type": "ParallaxController"}]})
    objs.extend(extra_objects)
    if look_override:
        # In a memory a jump leaves a little light somewhere in the room for a few seconds.
        objs.append({"name": "Sparks", "components": [{"type": "Test", "fields": {"testObject": "MemorySpark"}}]})
    zones = sound_zones(k, g, look)
    objs.extend(zones)
    # The level keeps the player in: its side walls go on far above the grid, a lid closes the sky
    # above any height a flight reaches in the level, and a fall below the floor ends on the kill plane.
    objs.append({"template": "InvisibleWall", "name": "WallLeft", "position": [1, g.h + 150]})
    objs.append({"template": "InvisibleWall", "name": "WallRight", "position": [g.w - 1, g.h + 150]})
    objs.append({"template": "InvisibleWall", "name": "Sky", "position": [g.w / 2, g.h + 40],
                 "overrides": {"BoxCollider2D": {"size": [g.w + 8, 2]}}})
    objs.append({"template": "KillPlane", "id": "killPlane", "position": [g.w / 2, -8],
                 "overrides": {"BoxCollider2D": {"size": [g.w + 60, 4]}}})
    pov = {"pauseMenu": ref("pausePanel"), "groundType": ground_type}
    if fly:
        pov.update({"FlyUI": ref("flyPanel"), "FlyButton": ref("flyButton"), "FlyTrigger": ref("flyTrigger"),
                    "Leve2Jonny1": ref(jonny1), "Leve2Jonny2": ref("jonny2")})
    # The cutter at her hand clears tall grass and breakable blocks she runs into.
    player = {"template": "LevelPlayer", "id": "player", "position": [spawn[0] + 0.5, spawn[1] + 0.76],
              "overrides": {"NewPlayer": pov}, "children": [{"template": "GrassCutter"}]}
    if k in (4, 8):
        # The gun that wears the bosses down; for the final fight the girl has a few hearts in hand.
        player["children"].append({"template": "BossGun"})
        if k == 8:
            pov["maxHealth"] = MAX_HEALTH_8
    objs.append(player)
    # The camera stays over the level: never past its walls or below its floor; above the grid it
    # may climb with a flight up to the lid, unless the grid's top row is a roof (the caves).
    roof = all(c == "#" for c in g.rows()[0])
    top = g.h if roof else g.h + 40
    camera = {"backgroundColor": sky}
    if look_override:
        # A memory room is seen (nearly) whole, floor to top and all but a little of its width, so
        # the view stays put: the lights a jump leaves are placed in the view and stay in it.
        top = g.h
        camera["orthographicSize"] = round(min(g.w / 2.0 / (VIEW / 12.0), g.h / 2.0), 3)
    objs.append({"template": "LevelCamera", "position": [spawn[0] + 0.5, spawn[1] + 2],
                 "overrides": {"Camera": camera,
                               "CameraFollowRig": {"useBounds": True, "boundsMin": [0, 0], "boundsMax": [g.w, top]}}})
    import talk
    gm = {"hud": ref("hud"), "gameMusic": ref("musicZone")}
    if len(zones) > 1:
        gm["gameAmbience"] = ref("ambienceZone")
    if talk.available():
        gm["dialogueBoxController"] = ref("dialogueBox")
    objs.append({"template": "LevelGameManager", "overrides": {"GameManager": gm}})
    hud_children = [{"template": "LevelPausePanel", "id": "pausePanel",
                     "overrides": {"Button": {"onClick": [{"target": ref("pausePanel"), "operation": "SetActive", "argument": False}]}}}]
    if fly:
        hud_children.append({"template": "FlyButton", "id": "flyButton",
                             "overrides": {"Button": {"onClick": [{"target": ref("player"), "operation": "Jump", "argument": 1.0}]}}})
        hud_children.append({"template": "FlyPanel", "id": "flyPanel",
                             "overrides": {"Button": {"onClick": [{"target": ref("player"), "operation": "CloseFlyUi"}]}}})
    hud_children.extend(hud_extra)
    hud_over = {"AnimatorFunctions": {"setBoolInController": ref("player")}}
    if any(m[0] == "checkpoint" for m in g.marks):
        # After the flag is touched a death revives the player at it (build.py gives the flag its id).
        hud_over["CheckpointReturn"] = {"checkpoint": ref("checkpoint")}
    if k:
        hud_children.append(title(k))
    if k == 8:
        # One heart a health point: the final level's eight.
        hud_children.extend(hearts(MAX_HEALTH_8))
        hud_over["HUD"] = {"hearts": [ref("healthHeart%d" % i) for i in range(MAX_HEALTH_8)]}
    objs.append({"template": "LevelHud", "id": "hud", "overrides": hud_over, "children": hud_children})
    if talk.available():
        objs.append({"template": "DialogueBox", "id": "dialogueBox"})
    return {"objects": objs}
