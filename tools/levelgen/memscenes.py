import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from common import *
from kids import kid, write_sprite, shade, KIDS

# Portraits for the ending: the head and shoulders of a figure on a coloured ground, and a
# dimmed copy for the speaker who is listening.
def portrait(name, dim=False, bg="#e8d8b0"):
    s = kid(name, happy=(name == "girl"))
    rows = s["pixels"][:12]
    pal = dict(s["palette"])
    out = []
    for r in rows:
        out.append("b" + r.replace(".", "b") + "b")
    out = ["b" * 14] + out + ["b" * 14]
    pal["b"] = bg
    if dim:
        pal = {k: (shade(v, 0.55) if v else v) for k, v in pal.items()}
    pal.pop(".", None)
    used = set("".join(out))
    return {"palette": {k: v for k, v in pal.items() if k in used}, "pixelsPerUnit": 16, "pivot": [0.5, 0.5], "pixels": out}

for n in ["girl", "ema", "jonny", "ben", "ana", "ava", "luka", "zack", "puffle", "leon", "maya"]:
    write_sprite("portrait_" + n, portrait(n))
    write_sprite("portrait_" + n + "_dim", portrait(n, True))

CAPTIONS = [
    "My birthday. Everyone sang, and the candles would not go out.",
    "Dad let go of the bike, and I did not fall.",
    "We built him taller than me. He had Grandpa's hat.",
    "The sea took my sand castle, so we built another one.",
    "Mum read until I fell asleep. She always did the voices.",
    "A picnic under the big tree. The ants got the cake.",
    "My first day at school. I held Grandpa's hand all the way.",
    "Grandpa rowed and sang. We caught nothing and laughed a lot.",
    "Mum taught me my first song on the piano.",
    "The train went so fast that the hills ran away.",
    "The kite flew higher than the birds.",
    "Home. The window was lit, and they were waiting for me.",
]

TELLERS = [("maya", "Mum"), ("luka", "Dad"), ("jonny", "Jonny"), ("ana", "Aunt Ana"), ("maya", "Mum"),
           ("emma", "Grandma"), ("simon", "Grandpa"), ("rower", "Grandpa"), ("maya", "Mum"), ("leon", "Dad"),
           ("luka", "Dad"), ("leon", "Dad")]

def next_after_memory(k):
    """Memory k leads back to level k + 1; after the last level the memories follow each other."""
    return "Level%d" % (k + 1) if k < 8 else ("Mem%d" % (k + 1) if k < 12 else "Ending")

def memory_door(k):
    return {"template": "MemoryDoor", "id": "exit", "position": [27.5, 3],
            "overrides": {"SceneLoadTrigger": {"loadSceneName": next_after_memory(k)}}}

def teller(k, who, name):
    """The one who was there, a little taller than the children, telling the memory (Mem<k>A)."""
    import talk
    if talk.available():
        o = talk.talker(who, name, "Mem%dA" % k, 20, 3, "kid_" + who, id_="teller")
        o["scale"] = [1.3, 1.3]
        return o
    return {"template": "Decor", "id": "teller", "name": name, "position": [20.5, 3], "scale": [1.3, 1.3],
            "overrides": {"SpriteRenderer": {"sprite": "kid_" + who, "sortingOrder": 3}}}

def mem_scene(k):
    """A small room inside the memory: its picture fills the wall, the one who was there tells it."""
    import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
    from grid import Grid
    from levels import level_scene
    g = Grid(30, 14)
    g.ground(0, 29, 3)
    g.walls()
    who, name = TELLERS[k - 1]
    extra = [
        {"template": "Decor", "id": "memoryPicture", "name": "MemoryPicture", "position": [15, 6.4], "scale": [2.2, 2.2],
         "overrides": {"SpriteRenderer": {"sprite": "picture_mem_%d" % k, "sortingOrder": -5}}},
        teller(k, who, name),
        memory_door(k),
    ]
    if k == 12:
        # The last memory is the last scene of the story: after a while it moves on to the ending
        # (build position 23).
        extra.pop()
        extra.append({"name": "ToTheEnding", "components": [{"type": "WaitTimer", "fields": {"wait_time": 14}}]})
    # Pressing the caption goes on as the door does (the HUD's animation-event relay loads the scene).
    on = [{"target": ref("hud"), "operation": "LoadScene", "argument": next_after_memory(k)}]
    caption = {"template": "NotePanel", "id": "caption", "active": True,
               "overrides": {"Text": {"text": CAPTIONS[k - 1] + "  (press to go on)", "fontSize": 24},
                             "Button": {"onClick": on},
                             # On the floor, under the picture and the one telling it.
                             "RectTransform": {"anchor": [0.5, 1], "offset": [0, -60], "size": [1120, 70]}}}
    scene = level_scene(0, "village", g, extra, (4, 3), hud_extra=[caption], look_override=("memory", [0.16, 0.13, 0.11, 1]))
    return scene
for k in range(1, 13):
    dump(mem_scene(k), ROOT + "/scenes/mem_%d.json" % k)

CREDITS = ["Brindlemoor", "", "She remembered, and she went home.", "",
           "Thank you to Ema, Jonny, Ben, Ana, Ava, Luka, Zack,",
           "Puffle, Leon, Andy, Tommy, Simon, Sam, Maya, Emma", "and the rower, who kept singing.", "", "Thank you for playing."]
def ending():
    objs = [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"orthographicSize": 6, "backgroundColor": [0.08, 0.07, 0.14, 1]}}]},
            {"name": "Home", "position": [0, 3.3], "scale": [1.4, 1.4], "components": [sprite("picture_mem_12", 1)]}]
    kids = ["ema", "jonny", "ben", "ana", "ava", "luka", "zack", "puffle", "leon", "andy", "tommy", "simon", "sam", "maya", "emma", "rower"]
    for i, n in enumerate(kids):
        objs.append({"template": "Kid" + n.capitalize(), "position": [-7.5 + i * 1.0, -5.6]})
    lines = [{"name": "Line%d" % i, "components": [rect([0.5, 0.5], [0, -43 + i * 26], [1100, 28]), text(t, 24 if i else 38, "middleCenter", [0.95, 0.9, 0.75, 1] if i == 0 else None)]}
             for i, t in enumerate(CREDITS)]
    # Under the last line, above the children's row: what a press does (else the credits wait 90 s).
    lines.append({"name": "PressHint", "components": [rect([0.5, 0.5], [0, -43 + len(CREDITS) * 26], [1100, 24]),
                                                      text("(press to go back to the menu)", 18, "middleCenter", [0.7, 0.7, 0.8, 1])]})
    # A press anywhere on the credits goes back to the main menu.
    lines.append({"id": "back", "name": "Back", "components": [rect([0.5, 0.5], [0, 0], [1200, 575]), {"type": "AnimatorFunctions"},
                  {"type": "Button", "fields": {"onClick": [{"target": ref("back"), "operation": "LoadScene", "argument": "MainMenu"}]}}]})
    objs.append({"name": "Credits", "components": [{"type": "Canvas"}], "children": lines})
    # Home again, to the tune of the memories.
    objs.append({"name": "EndingMusic", "components": [{"type": "AudioSource", "fields": {
        "clip": "music_memory", "loop": True, "playOnAwake": True, "volume": 0.5, "bus": "music"}}]})
    # The girl, home among the children she met: the arrow keys walk her along the row, between two
    # unseen walls at the screen's edges.
    objs.append({"name": "Girl", "position": [-9.5, -5.6], "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [0.6, 1.2], "offset": [0, 0.6]}},
        {"type": "Animator", "fields": {"controller": "girl_walk"}},
        {"type": "Player", "fields": {"speed": 3}},
        sprite("kid_girl_happy", 3)]})
    for x in (-11.5, 11.5):
        objs.append({"template": "InvisibleWall", "name": "Edge", "position": [x, 0]})
    # First she wakes up and talks with her mother (the panel over the credits; Skip or the last
    # sentence shows them).
    objs.append({"template": "EndingConversation"})
    # The credits stay a while, then the game goes back to the main menu (a press goes at once).
    objs.append({"name": "BackToTheMenu", "components": [{"type": "WaitTimer1", "fields": {"wait_time": 90}}]})
    return {"objects": objs}
dump(ending(), ROOT + "/scenes/ending.json")
print("mem ok")
