import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from common import *
from levels import level_scene
from level_defs import LEVELS
from have import have_class, have_template
import talk
import combat_place
import world_place

# The children who talk in each level besides the level's trade: (name, dialogue key, column).
TALKERS = {
    1: [("puffle", "PuffleA", 14), ("tommy", "TommyA", 41)],
    2: [("leon", "LeonA", 34), ("andy", "AndyA", 92)],
    3: [("simon", "SimonA", 60), ("puffle", "Puffle2A", 145)],
    4: [("sam", "SamA", 20), ("tommy", "Tommy2A", 70), ("jonny", "Jonny2A", 122)],
    5: [("maya", "MayaA", 58), ("leon", "Leon2A", 134)],
    6: [("emma", "Emma2A", 12), ("ben", "Ben2A", 100), ("zack", "ZackA", 132)],
    7: [("puffle", "Puffle3A", 40), ("tommy", "Tommy3A", 110), ("jonny", "Jonny3A", 182)],
    8: [("emma", "Emma3A", 36), ("leon", "Leon3A", 90), ("zack", "Zack3A", 132), ("ava", "Ava2A", 170)],
}
# Who stands at a level's named marks.
MARK_KIDS = {"ema": "ema", "jonny": "jonny", "ben": "ben", "ana": "ana", "ava": "ava", "rower": "rower",
             "luka": "luka", "zack": "zack"}
PROPS = {"sign": "PropSign", "checkpoint": "PropCheckpoint", "probe": "PropProbe", "note": "PropNote",
         "song": "PropMusicStone"}

def marks(g, kind):
    return [(x, y, e) for (k, x, y, e) in g.marks if k == kind]

DECOR = {
    "village": ["decor_tree", "decor_house", "decor_fence", "decor_bush", "decor_tree"],
    "forest": ["decor_oak", "decor_mushroom", "decor_bush", "decor_oak", "decor_tree"],
    "caves": ["decor_crystal", "decor_rocks", "decor_crystal"],
    "train": ["decor_barrel"],
    "machine": ["decor_pipe", "decor_barrel", "decor_rocks"],
    "lake": ["decor_reeds", "decor_tree", "decor_bush", "decor_reeds"],
    "mountain": ["decor_pine", "decor_rocks", "decor_pine"],
    "castle": ["decor_torch", "decor_banner", "decor_torch"],
}

def decor(look, g, k):
    """Scenery on flat ground every few columns, away from the things the player meets."""
    busy = {int(x) for (kind, x, y, e) in g.marks if kind != "jump"}
    for (kind, ax, ay, e) in g.marks:
        if kind == "arena":
            busy |= set(range(int(ax) - 2, int(ax) + 34))
    kids, x, i = [], 6, 0
    while x < g.w - 4:
        h = g.surface(x)
        flat = all(g.surface(c) == h and g.get(c, int(h) - 1) == "#" for c in range(x - 1, x + 2))
        if flat and h > 1 and not any(abs(x - b) < 3 for b in busy):
            name = DECOR[look][i % len(DECOR[look])]
            kids.append({"template": "Decor", "position": [x + 0.5, h], "overrides": {"SpriteRenderer": {"sprite": name, "sortingOrder": 0}}})
            i += 1
        x += 5 + (x * 7 + k * 3) % 6
    if look == "train":
        # Wheels under every wagon.
        for c in range(4, g.w - 4, 9):
            if g.get(c, 2) == "#" and g.get(c, 1) != "#":
                kids.append({"template": "Decor", "position": [c + 0.5, 1.0], "overrides": {"SpriteRenderer": {"sprite": "decor_wheels", "sortingOrder": 1}}})
    return {"name": "Scenery", "children": kids}

def backdrop(look, g):
    """Far and near strips along the whole level, behind the tiles."""
    kids = []
    for layer, order in (("far", -20), ("near", -10)):
        flip = look == "caves" and layer == "near"
        for i in range(-1, g.w // 24 + 2):
            f = {"sprite": "backdrop_%s_%s" % (look, layer), "sortingOrder": order}
            if flip:
                f["flipY"] = True
            x0 = i * 24 + (12 if layer == "near" else 0)
            cols = [c for c in range(max(0, x0), min(g.w, x0 + 24))]
            ground = min([g.surface(c) for c in cols if g.surface(c) > 1] or [4])
            kids.append({"template": "BackdropStrip", "position": [x0, 8.5 if flip else ground - (1.5 if layer == "far" else 1.0)],
                         "overrides": {"SpriteRenderer": f}})
    return {"name": "Backdrop", "children": kids}

# The trades of each level: who, the A and B keys, what it costs, what it gives, the follow-up.
TRADES = {
    1: ("ema", "Ema", "CharacterA", "CharacterB", {"requiredCoins": 20}, "EmaKey", "EmaAfterA"),
    2: ("jonny", "Jonny", "JonnyA", "JonnyB", {"requiredCoins": 40}, "CageKey", "JonnyAfterA"),
    3: ("ana", "Ana", "AnaA", "AnaB", {"requiredCoins": 50}, "AnaKey", "AnaAfterA"),
    4: ("ema", "Ema", "Ema2A", "Ema2B", {"requiredItem": "ShinyThing"}, "TrainKey", None),
    5: ("ava", "Ava", "AvaA", "AvaB", {"requiredItem": "Toolbox"}, "SiteKey", "AvaAfterA"),
    7: ("luka", "Luka", "LukaA", "LukaB", {"requiredCoins": 200}, "LukaKey", "LukaAfterA"),
}
TRADE_MARK = {1: "ema", 2: "jonny", 3: "ana", 4: "ema", 5: "ava", 7: "luka"}

def conversations(k, g):
    out = []
    def at(kind):
        m = marks(g, kind)
        return m[0][:2] if m else None
    for (who, key, x) in TALKERS[k]:
        out.append(talk.talker(who, who.capitalize(), key, x, g.surface(x), "kid_" + who, id_="talker_" + key))
    if at("sign"):
        x, y = at("sign")
        out.append(talk.talker("sign", "Sign", "WoodSign1A", x, y, "prop_sign", id_="sign"))
    for (x, y, e) in marks(g, "probe"):
        out.append(talk.talker("probe", "Machine", "ProbeA", x, y, "prop_probe"))
    if k in TRADES:
        who, name, a, b, need, reward, after = TRADES[k]
        x, y = at(TRADE_MARK[k])
        forms = {"id": "forms_" + who, "name": name + "Forms", "position": [x + 0.5, y],
                 "components": [{"type": "Animator", "fields": {"controller": "two_forms"}}], "children": []}
        trade = dict(need)
        trade.update({"dialogueStringB": b, "getWhichItem": reward, "UIImage": "item_key", "getSound": "key_get",
                      "useItemController": ref("forms_" + who), "useItemControllerBool": "traded",
                      "BoxClose": ref(who + "Trade")})
        t = talk.talker(who, name, a, 0, 0, "kid_" + who, id_=who + "Trade", **trade)
        t["position"] = [0, 0]
        forms["children"].append(t)
        if after:
            trade["BoxOpen"] = ref(who + "After")
            a2 = talk.talker(who, name, after, 0, 0, "kid_%s_happy" % who, id_=who + "After")
            a2["position"] = [0, 0]
            a2["active"] = False
            forms["children"].append(a2)
        out.append(forms)
    if k == 2 and at("lockedSkill"):
        x, y = at("lockedSkill")
        out.append(talk.talker("sign", "Shrine", "LockedSkillA", x, y, "prop_music_stone", id_="lockedSkill",
                               dialogueStringB="LockedSkillB", requiredItem="CageKey", deleteSceneObject=ref("skillGate")))
    if k == 3 and at("ben"):
        x, y = at("ben")
        out.append(talk.talker("ben", "Ben", "BenA", x, y, "kid_ben", id_="ben"))
    if k == 8:
        # The castle's great door: its key is long lost, and the way goes round it.
        out.append(talk.talker("sign", "Door", "LockedDoorA", 8, g.surface(8), "prop_cage_bars", id_="lockedDoor",
                               dialogueStringB="LockedDoorB", requiredItem="CastleDoorKey"))
    if k == 6 and at("rower"):
        x, y = at("rower")
        # When the song is sung, the rower sends the boat across.
        out.append(talk.talker("rower", "Rower", "RowBoatA", x, y, "kid_rower", id_="rower",
                               finishTalkingActivateObject=ref("boatCarrier")))
    if k == 7 and at("zack"):
        x, y = at("zack")
        out.append(talk.talker("zack", "Zack", "Zack2A", x, y, "kid_zack", id_="zack", dialogueStringB="Zack2B",
                               requiredItem="Donut", getSound="key_get"))
    if at("box"):
        x, y = at("box")
        # The key of each level's box: a trade's reward, or one lying somewhere hard to reach.
        key = {1: "EmaKey", 2: "BranchKey", 3: "AnaKey", 4: "TrainKey", 5: "SiteKey", 6: "LakeKey", 7: "LukaKey",
               8: "CastleKey"}[k]
        out.append(talk.talker("sign", "Box", "LockedBoxA", x, y, "blank", id_="boxTrigger", dialogueStringB="LockedBoxB",
                               requiredItem=key, useItemController=ref("pictureTrigger" if flow_pictures() else "boxClose"),
                               useItemControllerBool="traded",
                               BoxClose=ref("boxClose"), BoxOpen=ref("boxOpen")))
    return out

# Notes the player reads on the way: (mark, words).
NOTES = {
    6: ("note", "A wet note by the water: the door on the island listens for one word. Ask the rower, he sings it."),
    7: ("luka", "Luka wants 200 shiny stuff for his key. Bring what you kept from the earlier levels: coins stay with you."),
    8: ("song", "The stone sings its tune: C A G B A C G B. The piano will want to hear it."),
}

def flow_pictures():
    return have_template("PictureBook") and have_template("PictureTrigger") and have_class("state/save_level_1")

# The two forms of the odd levels' children, as SaveLevelK names them: (field prefix, trade id, after id).
FORMS = {1: ("Level1Ema", "emaTrade", "emaAfter"), 3: ("Level3Ana", "anaTrade", "anaAfter"),
         5: ("Level5Ava", "avaTrade", "avaAfter"), 7: ("Level7Luka", "lukaTrade", "lukaAfter")}

def picture_objects(k, g):
    x, y = marks(g, "box")[0][:2]
    out = [{"template": "PictureTrigger", "id": "pictureTrigger", "position": [x + 0.5, y],
            "overrides": {"PictureShow": {"Picture": ref("pictureUI")}}}]
    refs = {"GamePicture": ref("gamePicture"), "GamePictureTrigger": ref("pictureTrigger"), "BoxClose": ref("boxClose"),
            "BoxOpen": ref("boxOpen"), "BoxTrigger": ref("boxTrigger")}
    save = dict(refs)
    if k in FORMS and talk.available():
        prefix, before, after = FORMS[k]
        save[prefix + "1"] = ref(before)
        save[prefix + "2"] = ref(after)
    out.append({"name": "PictureRestore", "components": [{"type": "SaveLevel%d" % k, "fields": save}]})
    manager = dict(refs)
    manager["PictureUI"] = ref("pictureUI")
    out.append({"template": "PictureBook", "id": "book", "overrides": {"SaveManager": manager}})
    return out

def build(k):
    look, fn, ground = LEVELS[k]
    g = fn()
    spawn = marks(g, "spawn")[0][:2]
    extra = []
    n = 0
    def place(template, x, y, **kw):
        nonlocal n
        n += 1
        o = {"template": template, "position": [x + 0.5, y]}
        o.update(kw)
        extra.append(o)
        return o
    for (kind, x, y, e) in g.marks:
        if kind in PROPS and not (talk.available() and kind in ("sign", "probe")):
            place(PROPS[kind], x, y, name="%s%d" % (PROPS[kind][4:], n))
        elif kind in MARK_KIDS and not (k == 7 and kind == "zack") and not talk.available():
            place("Kid" + MARK_KIDS[kind].capitalize(), x, y, id=kind)
        elif kind == "box":
            place("PropBoxOpen", x, y, id="boxOpen", active=False)
            place("PicturePlate", x, y + 0.35, id="gamePicture", overrides={"SpriteRenderer": {"sprite": "picture_mem_%d" % k}})
            place("PropBoxClosed", x, y, id="boxClose")
        elif kind == "exit":
            o = place("LevelExit", x, y, id="exit")
            if have_class("flow/next_scene_to_load"):
                o["overrides"] = {"NextSceneToLoad": {"sceneName": "Mem%d" % k}}
    if k == 7 and not talk.available():
        z = marks(g, "zack")[0]
        place("KidZack", z[0], z[1], id="zack")
    if talk.available():
        extra.extend(conversations(k, g))
    else:
        for (name, key, x) in TALKERS[k]:
            place("Kid" + name.capitalize(), x, g.surface(x), id="talker_" + key)
    if combat_place.available():
        for (t, x, y) in combat_place.coins_and_hearts(g, k):
            extra.append({"template": t, "position": [round(x, 2), round(y, 2)]})
        extra.extend(combat_place.monsters(g, k))
    extra.extend(world_place.objects(k, g))
    if have_template("Loader"):
        # A level started on its own (a replay, a test) still has the loader its exit needs.
        extra.insert(0, {"template": "Loader"})
    hud_pictures = []
    if flow_pictures():
        extra.extend(picture_objects(k, g))
        hud_pictures.append({"template": "PicturePanel", "id": "pictureUI",
                             "overrides": {"Image": {"sprite": "picture_mem_%d" % k},
                                           "Button": {"onClick": [{"target": ref("book"), "operation": "ActivatePicture%d" % k}]}}})
    extra.insert(0, decor(look, g, k))
    extra.insert(0, backdrop(look, g))
    if k == 2:
        fx = marks(g, "flyTrigger")[0][0]
        extra.append({"template": "FlyShrine", "id": "flyTrigger", "position": [fx + 0.5, g.surface(fx)]})
        if talk.available():
            extra.append({"template": "SkillGate", "id": "skillGate", "position": [fx - 1.0, g.surface(fx)]})
        extra.append({"template": "KidJonny", "id": "jonny2", "position": [fx + 2.5, g.surface(fx + 2)], "active": False,
                      "overrides": {"SpriteRenderer": {"sprite": "kid_jonny_happy"}}})
    for (x, y, e) in marks(g, "arena"):
        # The boss's hall, a sub-scene of its own; its floor top sits on the level's floor.
        extra.append({"template": "BossArena1" if k == 4 else "BossArena2", "id": "arena", "position": [x, y]})
    if k == 6:
        # The lake's water fills its trenches up to just below the shore.
        x = 2
        while x < g.w - 2:
            if g.surface(x) <= 1:
                e = x
                while g.surface(e + 1) <= 1:
                    e += 1
                for c in range(x, e + 1):
                    extra.append({"template": "Decor", "position": [c + 0.5, 1.0], "scale": [1, 2.6],
                                  "overrides": {"SpriteRenderer": {"sprite": "decor_water", "sortingOrder": 4}}})
                x = e + 1
            x += 1
    hud_extra = list(hud_pictures)
    if k in NOTES:
        mark, words = NOTES[k]
        mx = marks(g, mark)[0][0] - (3 if mark == "luka" else 0)
        hud_extra.append({"template": "NotePanel", "id": "note",
                          "overrides": {"Text": {"text": words, "fontSize": 22},
                                        "RectTransform": {"anchor": [0.5, 0], "offset": [0, 175], "size": [760, 96]},
                                        "Button": {"onClick": [{"target": ref("note"), "operation": "SetActive", "argument": False}]}}})
        extra.append({"template": "NoteTrigger", "position": [mx + 0.5, g.surface(mx)],
                      "overrides": {"ActivateNewDialog": {"dialogueScreen": ref("note")}}})
    if k == 8:
        sx = marks(g, "song")[0][0]
        extra.append({"template": "SongTrigger", "position": [sx + 0.5, g.surface(sx)]})
    scene = level_scene(k, look, g, extra, spawn, ground_type=ground, fly=(k == 2), hud_extra=hud_extra,
                        jonny1="forms_jonny" if talk.available() else "jonny")
    dump(scene, ROOT + "/scenes/level_%d.json" % k)
    return g

if __name__ == "__main__":
    for k in sorted(LEVELS):
        build(k)
    print("levels ok")
