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
    objs.extend(extra_objects)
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
    player = {"template": "LevelPlayer", "id": "player", "position": [spawn[0] + 0.5, spawn[1] + 0.76],
              "overrides": {"NewPlayer": pov}}
    if k in (4, 8):
        # The gun that wears the bosses down; for the final fight the girl has a few hearts in hand.
        player["children"] = [{"template": "BossGun"}]
        if k == 8:
            pov["maxHealth"] = 8
    objs.append(player)
    # The camera stays over the level: never past its walls or below its floor; above the grid it
    # may climb with a flight up to the lid, unless the grid's top row is a roof (the caves).
    roof = all(c == "#" for c in g.rows()[0])
    top = g.h if roof else g.h + 40
    objs.append({"template": "LevelCamera", "position": [spawn[0] + 0.5, spawn[1] + 2],
                 "overrides": {"Camera": {"backgroundColor": sky},
                               "CameraFollowRig": {"useBounds": True, "boundsMin": [0, 0], "boundsMax": [g.w, top]}}})
    import talk
    gm = {"hud": ref("hud")}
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
    objs.append({"template": "LevelHud", "id": "hud", "overrides": {"AnimatorFunctions": {"setBoolInController": ref("player")}},
                 "children": hud_children})
    if talk.available():
        objs.append({"template": "DialogueBox", "id": "dialogueBox"})
    return {"objects": objs}
