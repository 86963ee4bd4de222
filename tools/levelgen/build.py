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
    3: [("simon", "SimonA", 60), ("puffle", "Puffle2A", 176)],
    4: [("sam", "SamA", 20), ("tommy", "Tommy2A", 70), ("jonny", "Jonny2A", 122)],
    5: [("maya", "MayaA", 58), ("leon", "Leon2A", 134)],
    6: [("emma", "Emma2A", 12), ("ben", "Ben2A", 100), ("zack", "ZackA", 132)],
    7: [("puffle", "Puffle3A", 40), ("tommy", "Tommy3A", 110), ("jonny", "Jonny3A", 182)],
    8: [("emma", "Emma3A", 36), ("leon", "Leon3A", 90), ("zack", "Zack3A", 130), ("ava", "Ava2A", 151)],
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
    """Scenery on flat ground every few columns, away from the things the player meets (the children
    who talk too: a tree or a fence drawn through a child hid her)."""
    busy = {int(x) for (kind, x, y, e) in g.marks if kind != "jump"}
    busy |= set(talker_columns(g, k))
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

# The trades of each level: who, the A and B keys, what it costs, what it gives (with its picture),
# the follow-up.
TRADES = {
    1: ("ema", "Ema", "CharacterA", "CharacterB", {"requiredCoins": 20}, "EmaKey", "item_key", "EmaAfterA"),
    2: ("jonny", "Jonny", "JonnyA", "JonnyB", {"requiredCoins": 40}, "CageKey", "item_cage_key", "JonnyAfterA"),
    3: ("ana", "Ana", "AnaA", "AnaB", {"requiredCoins": 50}, "AnaKey", "item_key", "AnaAfterA"),
    4: ("ema", "Ema", "Ema2A", "Ema2B", {"requiredItem": "ShinyThing"}, "TrainKey", "item_key", None),
    5: ("ava", "Ava", "AvaA", "AvaB", {"requiredItem": "Toolbox"}, "SiteKey", "item_key", "AvaAfterA"),
    7: ("luka", "Luka", "LukaA", "LukaB", {"requiredCoins": 200}, "LukaKey", "item_key", "LukaAfterA"),
}

# Things lying in the levels that a trade or a lock asks for: (inventory name, sprite, mark it lies on).
ITEMS = {
    2: [("BranchKey", "item_key", "branchKey")],
    4: [("ShinyThing", "item_shiny", "shiny")],
}
# (Levels 5 to 8 place theirs with their world objects: world_place.py.)

def item_pickup(name, sprite, x, y):
    """An `ItemPickup` copy lying on the ground (or ledge) of height y at column x."""
    return {"template": "ItemPickup", "name": name, "position": [x + 0.5, y + 0.6],
            "overrides": {"Collectable": {"itemName": name, "UIImage": sprite}, "SpriteRenderer": {"sprite": sprite}}}
TRADE_MARK = {1: "ema", 2: "jonny", 3: "ana", 4: "ema", 5: "ava", 7: "luka"}

def clear_of_pickups(g, x, pickups):
    """The column nearest x (x itself first) on the same ground where a child stands with no coin or
    heart drawn over her: none within 0.9 sideways, from her feet to above her head."""
    y = g.surface(x)
    for c in (x, x + 1, x - 1, x + 2, x - 2):
        if g.surface(c) == y and not any(abs(px - (c + 0.5)) < 0.9 and y - 0.3 < py < y + 1.6 for (t, px, py) in pickups):
            return c
    return x

def pickups_of(g, k):
    return combat_place.coins_and_hearts(g, k) if combat_place.available() else []

def talker_columns(g, k):
    """Where the children of TALKERS[k] stand, in its order."""
    pickups = pickups_of(g, k)
    return [clear_of_pickups(g, x, pickups) for (who, key, x) in TALKERS[k]]

def conversations(k, g):
    out = []
    def at(kind):
        m = marks(g, kind)
        return m[0][:2] if m else None
    for (who, key, _), x in zip(TALKERS[k], talker_columns(g, k)):
        out.append(talk.talker(who, who.capitalize(), key, x, g.surface(x), "kid_" + who, id_="talker_" + key))
    if at("sign"):
        x, y = at("sign")
        out.append(talk.talker("sign", "Sign", "WoodSign1A", x, y, "prop_sign", id_="sign"))
    for (x, y, e) in marks(g, "probe"):
        out.append(talk.talker("probe", "Machine", "ProbeA", x, y, "prop_probe"))
    if k in TRADES:
        who, name, a, b, need, reward, image, after = TRADES[k]
        x, y = at(TRADE_MARK[k])
        forms = {"id": "forms_" + who, "name": name + "Forms", "position": [x + 0.5, y],
                 "components": [{"type": "Animator", "fields": {"controller": "two_forms"}}], "children": []}
        trade = dict(need)
        # The trade swaps the child for her happy form: one who thanks again, or just her picture.
        trade.update({"dialogueStringB": b, "getWhichItem": reward, "UIImage": image, "getSound": "key_get",
                      "useItemController": ref("forms_" + who), "useItemControllerBool": "traded",
                      "BoxClose": ref(who + "Trade"), "BoxOpen": ref(who + "After")})
        t = talk.talker(who, name, a, 0, 0, "kid_" + who, id_=who + "Trade", **trade)
        t["position"] = [0, 0]
        forms["children"].append(t)
        if after:
            a2 = talk.talker(who, name, after, 0, 0, "kid_%s_happy" % who, id_=who + "After")
        else:
            a2 = {"template": "Decor", "id": who + "After", "name": name + "Happy",
                  "overrides": {"SpriteRenderer": {"sprite": "kid_%s_happy" % who, "sortingOrder": 3}}}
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
    if k == 8 and at("greatDoor"):
        # The great door of the castle's hall opens with the key found on the way there.
        x, y = at("greatDoor")
        out.append(talk.talker("sign", "Door", "LockedDoorA", x, y, "blank", id_="lockedDoor",
                               dialogueStringB="LockedDoorB", requiredItem="CastleDoorKey",
                               deleteSceneObject=ref("greatDoor"), getSound="key_get"))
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
                               requiredItem=key, useItemController=ref("pictureTrigger"),
                               useItemControllerBool="traded",
                               BoxClose=ref("boxClose"), BoxOpen=ref("boxOpen")))
    return out

# Notes the player reads on the way: (mark, words).
NOTES = {
    # The first steps: the keys, which nothing else in the game tells before they are needed.
    1: ("spawn", "Run with the arrow keys, jump with Space, talk with E and cast the fire spell with Delete; "
                 "Esc pauses. Options lists every control."),
    6: ("note", "A wet note by the water: the door on the island listens for one word. Ask the rower, he sings it."),
    7: ("luka", "Luka wants 200 shiny stuff for his key. The coins of the earlier levels stay with you, "
                "and the mountain holds %(coins)d more: come back to him if you are short."),
    8: ("song", "The stone sings its tune: C A G B A C G B. The piano will want to hear it."),
}
# Notes needed only over a stretch of ground, shown from one end of it to the other and gone once the
# player leaves it: (from, to) columns. The keys, around the start; the lake's, where it lies (a note left open stayed over the
# rest of the level, the found picture too); Luka's, around his hut; the tune, from its stone to the piano.
NOTE_AREAS = {1: (2.2, 11.8), 6: (125.2, 131.8), 7: (14.2, 18.8), 8: (142.2, 148.8)}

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

# Puffle's soap bubbles drifting over the village path, popped by walking into them: (x, y).
BUBBLES = {1: [(10.5, 5.4), (12.0, 6.3), (16.5, 5.2), (18.2, 6.6), (26.0, 7.6), (31.5, 8.4)]}
# The glow stones of the caves, gathered into the second tally beside the coins: columns.
# (Two units at least from every child: a stone in a child's area would hide its talk icon.)
GLOW_STONES = {3: [20, 33, 46, 66, 82, 92, 104, 118, 128, 155, 172]}
# Where the umbrella lies (a column): after it, the umbrella button strikes with it.
UMBRELLA = {3: 22}

def catcher():
    """On the player, its own body on the layer that meets only bubbles and glow stones (layers 21 and 22,
    see content/physics.json), so that it never shows up in a child's or a pick-up's trigger: pops the
    bubbles (tag "Bubbles") and gathers the glow stones (tag "Coins") it touches."""
    return {"id": "catcher", "name": "Catcher", "layer": 21, "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [0.9, 1.6]}},
        {"type": "AudioSource", "fields": {"clip": "bubble_pop"}},
        {"type": "BubbleCollect", "fields": {"BubbleSound": ref("catcher"), "PickupEffect": ref("catcherPuffs")}},
        {"type": "CoinCollect", "fields": {"CoinSound": ref("stoneSound"), "PickupEffect": ref("catcherPuffs")}}],
      "children": [
        {"id": "catcherPuffs", "name": "CatcherPuffs", "components": [{"type": "ParticleSystem", "fields": {
            "playOnAwake": False, "looping": False, "emissionRate": 0, "burstCount": 8, "duration": 0.1,
            "startLifetime": 0.35, "startSpeed": 3, "spread": 360, "startSize": 0.12, "startColor": [0.8, 0.95, 1, 1]}}]},
        {"id": "stoneSound", "name": "StoneSound", "components": [{"type": "AudioSource", "fields": {"clip": "glow_chime"}}]}]}

def glow_counter():
    """The second tally under the coins: the glow stones gathered over the whole game."""
    return [{"name": "GlowIcon", "components": [rect([0, 0], [24, 124], [24, 24], [0, 0]), image("prop_glow_stone")]},
            {"id": "glowLabel", "name": "GlowLabel", "components": [
                rect([0, 0], [60, 120], [220, 32], [0, 0]), text("0", 24, "middleLeft", shadow=SHADOW),
                {"type": "CoinNumber", "fields": {"coinText": ref("glowLabel")}}]}]

def weapon_button():
    """Shown once the umbrella is found (for good, through the save): strikes with it."""
    # Under the item slot, clear of the dialogue box and of the touch buttons along the bottom.
    return {"id": "weaponButton", "name": "WeaponButton", "active": False, "components": [
                rect([1, 0], [-20, 96], [150, 64], [1, 0]), image("hud_button"),
                {"type": "Button", "fields": {"onClick": [{"target": ref("player"), "operation": "SetTrigger", "argument": "attack"}]}}],
            "children": [{"name": "Label", "components": [rect([1, 0], [-20, 96], [150, 64], [1, 0]), text("Umbrella", 22)]}]}

def intro_text(g, words):
    """A title that fades in over the level and out again whenever the player walks past the spawn."""
    x, y = marks(g, "spawn")[0][:2]
    story = {"id": "story", "name": "Story", "components": [
                {"type": "Canvas", "fields": {"sortingOrder": 15}}, {"type": "Animator", "fields": {"controller": "intro_text"}}],
             "children": [{"name": "IntroLabel", "active": False, "components": [
                rect([0.5, 0], [0, 136], [1200, 60], [0.5, 0]), text(words, 34, "middleCenter", shadow=SHADOW)]}]}
    trigger = {"name": "IntroTextTrigger", "position": [x + 2.5, y], "components": [
                {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [1, 4], "offset": [0, 2]}},
                {"type": "ActrivateIntroText", "fields": {"anim": ref("story")}}]}
    return [story, trigger]

def picture_panel(k):
    """The panel of level k's found picture: pressing the picture keeps it, "Not now" leaves it lying."""
    not_now = {"name": "NotNow", "components": [rect([0.5, 0.5], [0, 175], [200, 48]), image("menu_button"),
               {"type": "Button", "fields": {"onClick": [{"target": ref("book"), "operation": "ClosePictureUI"}]}}],
               "children": [{"name": "Label", "components": [rect([0.5, 0.5], [0, 175], [200, 48]), text("Not now", 26)]}]}
    return {"template": "PicturePanel", "id": "pictureUI", "children": [not_now],
            "overrides": {"Image": {"sprite": "picture_mem_%d" % k},
                          "Button": {"onClick": [{"target": ref("book"), "operation": "ActivatePicture%d" % k}]}}}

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
            # The flag has the id the HUD's CheckpointReturn refers to (levels.py).
            place(PROPS[kind], x, y, name="%s%d" % (PROPS[kind][4:], n), **({"id": "checkpoint"} if kind == "checkpoint" else {}))
        elif kind in MARK_KIDS and not (k == 7 and kind == "zack") and not talk.available():
            place("Kid" + MARK_KIDS[kind].capitalize(), x, y, id=kind)
        elif kind == "box":
            place("PropBoxOpen", x, y, id="boxOpen", active=False)
            place("PicturePlate", x, y + 0.35, id="gamePicture", overrides={"SpriteRenderer": {"sprite": "picture_mem_%d" % k}})
            place("PropBoxClosed", x, y, id="boxClose")
        elif kind == "exit":
            # Each level goes on to its memory room, behind the loading screen.
            place("LevelExit", x, y, id="exit", overrides={"NextSceneToLoad": {"sceneName": "Mem%d" % k}})
    if k == 7 and not talk.available():
        z = marks(g, "zack")[0]
        place("KidZack", z[0], z[1], id="zack")
    if talk.available():
        extra.extend(conversations(k, g))
    else:
        for (name, key, _), x in zip(TALKERS[k], talker_columns(g, k)):
            place("Kid" + name.capitalize(), x, g.surface(x), id="talker_" + key)
    if combat_place.available():
        for (t, x, y) in combat_place.coins_and_hearts(g, k):
            extra.append({"template": t, "position": [round(x, 2), round(y, 2)]})
        extra.extend(combat_place.monsters(g, k))
    extra.extend(world_place.objects(k, g))
    if have_template("Loader"):
        # A level started on its own (a replay, a test) still has the loader its exit needs.
        extra.insert(0, {"template": "Loader"})
    for (name, sprite, mark) in ITEMS.get(k, []):
        x, y = marks(g, mark)[0][:2]
        extra.append(item_pickup(name, sprite, x, y))
    extra.extend(picture_objects(k, g))
    extra.insert(0, decor(look, g, k))
    extra.insert(0, backdrop(look, g))
    if k == 2:
        fx = marks(g, "flyTrigger")[0][0]
        extra.append({"template": "FlyShrine", "id": "flyTrigger", "position": [fx + 0.5, g.surface(fx)]})
        if talk.available():
            extra.append({"template": "SkillGate", "id": "skillGate", "position": [fx - 1.0, g.surface(fx)]})
        jx = clear_of_pickups(g, fx + 2, pickups_of(g, k))
        extra.append({"template": "KidJonny", "id": "jonny2", "position": [jx + 0.5, g.surface(jx)], "active": False,
                      "overrides": {"SpriteRenderer": {"sprite": "kid_jonny_happy"}}})
    for (x, y, e) in marks(g, "guardian"):
        # The guardian's chamber, from the castle's inner wall to the hall; its floor is the level's.
        extra.append({"template": "GuardianHall", "id": "guardianHall", "position": [x, y]})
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
    hud_extra = []
    if k in NOTES:
        mark, words = NOTES[k]
        if combat_place.available():
            # A note may tell how many coins the level holds.
            words = words % {"coins": sum(1 for (t, x, y) in combat_place.coins_and_hearts(g, k) if t == "Coin")}
        mx = marks(g, mark)[0][0] - (3 if mark == "luka" else 0)
        # Below the level's title (which may fade in while the note is up) and above the player.
        hud_extra.append({"template": "NotePanel", "id": "note",
                          "overrides": {"Text": {"text": words, "fontSize": 22},
                                        "RectTransform": {"anchor": [0.5, 0], "offset": [0, 250], "size": [760, 96]},
                                        "Button": {"onClick": [{"target": ref("note"), "operation": "SetActive", "argument": False}]}}})
        if k in NOTE_AREAS:
            a, b = NOTE_AREAS[k]
            extra.append({"template": "NoteArea", "position": [(a + b) / 2.0, g.surface(int(a))],
                          "overrides": {"BoxCollider2D": {"size": [b - a, 3]},
                                        "ActivateNewDialog": {"dialogueScreen": ref("note")},
                                        "CodeDoor": {"KeyPadCanvas": ref("note"), "UIimage": ref("note")}}})
        else:
            extra.append({"template": "NoteTrigger", "position": [mx + 0.5, g.surface(mx)],
                          "overrides": {"ActivateNewDialog": {"dialogueScreen": ref("note")}}})
    if k == 1:
        extra.extend(intro_text(g, "Brindlemoor, where the lost children live"))
    if k == 8:
        sx = marks(g, "song")[0][0]
        extra.append({"template": "SongTrigger", "position": [sx + 0.5, g.surface(sx)]})
    if k in GLOW_STONES:
        hud_extra.extend(glow_counter())
    for (x, y) in BUBBLES.get(k, []):
        extra.append({"template": "Bubble", "position": [x, y]})
    for x in GLOW_STONES.get(k, []):
        extra.append({"template": "GlowStone", "position": [x + 0.5, g.floor(x) + 2.5]})
    if k in UMBRELLA:
        x = UMBRELLA[k]
        extra.append({"template": "Umbrella", "position": [x + 0.5, g.surface(x) + 0.7],
                      "overrides": {"WeaponPickup": {"WeaponButton": ref("weaponButton")}}})
        # Taking it is heard: the pick-up goes away at once, so the sound plays from a trigger of its own.
        extra.append({"template": "SongTrigger", "name": "UmbrellaSound", "position": [x + 0.5, g.surface(x) + 0.7],
                      "overrides": {"AudioSource": {"clip": "equip", "volume": 1.0},
                                    "BoxCollider2D": {"size": [0.9, 0.9], "offset": [0, 0]}}})
        hud_extra.append(weapon_button())
    # The found picture last, over whatever else is up (a note not yet put away): a press on it keeps it.
    hud_extra.append(picture_panel(k))
    scene = level_scene(k, look, g, extra, spawn, ground_type=ground, fly=(k == 2), hud_extra=hud_extra,
                        jonny1="forms_jonny" if talk.available() else "jonny")
    player = next(o for o in scene["objects"] if o.get("id") == "player")
    player.setdefault("children", []).append(catcher())
    dump(scene, ROOT + "/scenes/level_%d.json" % k)
    return g

if __name__ == "__main__":
    for k in sorted(LEVELS):
        build(k)
    print("levels ok")
