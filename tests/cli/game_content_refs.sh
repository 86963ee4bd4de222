#!/usr/bin/env bash
# The game's content holds together: every conversation of the dialogue book is named by some
# conversation trigger of the game's scenes (build positions 0-23, with the templates they place),
# every trigger names a conversation the book has, and every scene that an exit, a button, a
# trigger, a cutscene or an animation event loads is in the build list; every trade that swaps
# forms at its close names both forms; and every item that a lock, a trade or a spring of a level
# asks for is given in that same level (lying there or handed over by a trade), so that no door
# waits for a key the game never gives, and given there once only. Arguments: binary, source dir.
set -u
src="$2"
python3 - "$src/content" <<'PY'
import json, os, re, sys
content = sys.argv[1]
build = [s["name"] for s in json.load(open(os.path.join(content, "build_list.json")))["scenes"]]
files = [s["file"] for s in json.load(open(os.path.join(content, "build_list.json")))["scenes"][:24]]
book = json.load(open(os.path.join(content, "dialogue", "book.json")))
templates = {}
for root, _, names in os.walk(os.path.join(content, "templates")):
    for n in names:
        if n.endswith(".json"):
            templates[n[:-5]] = json.load(open(os.path.join(root, n)))
controllers = {}
for n in os.listdir(os.path.join(content, "controllers")):
    controllers[n[:-5]] = json.load(open(os.path.join(content, "controllers", n)))

keys, loads, problems = set(), [], []
# Per scene file: the items its triggers and springs ask for (with where), and the items it gives.
needs, gives = {}, {}
NEED_FIELDS = {"DialogueTrigger": "requiredItem", "Trampoline": "requiredItem"}
GIVE_FIELDS = {"DialogueTrigger": "getWhichItem", "Collectable": "itemName"}
# Fields (by class) that name a conversation and fields or operations that name a scene.
KEY_FIELDS = {"DialogueTrigger": ("dialogueStringA", "dialogueStringB")}
SCENE_FIELDS = {"NextSceneToLoad": "sceneName", "SceneLoadTrigger": "loadSceneName", "MenuHandler": "whichScene",
                "VideoController": "whichLevel"}
SCENE_OPS = {"ChangeScene", "LoadScene"}

def fields_of(cls, fields, where):
    for f in KEY_FIELDS.get(cls, ()):
        v = fields.get(f)
        if v:
            keys.add(v)
            if v not in book:
                problems.append("%s: %s.%s names '%s', which the book does not hold" % (where, cls, f, v))
    f = SCENE_FIELDS.get(cls)
    if f and fields.get(f):
        loads.append((fields[f], where))
    scene = where.split(" ")[0]
    if fields.get(NEED_FIELDS.get(cls)):
        needs.setdefault(scene, []).append((fields[NEED_FIELDS[cls]], where))
    if fields.get(GIVE_FIELDS.get(cls)):
        gives.setdefault(scene, []).append((fields[GIVE_FIELDS[cls]], where))
    for v in fields.values():
        walk_bindings(v, where)

def walk_bindings(v, where):
    if isinstance(v, list):
        for x in v: walk_bindings(x, where)
    elif isinstance(v, dict):
        if v.get("operation") in SCENE_OPS and isinstance(v.get("argument"), str):
            loads.append((v["argument"], where))
        for x in v.values(): walk_bindings(x, where)

# A trade that swaps forms at its close sets its bool and swaps its two objects: without one of
# them the close stops half-way, the box stays open and the player stays frozen.
SWAP_REFS = ("useItemController", "BoxClose", "BoxOpen")

def trade_wiring(fields, where):
    if fields.get("useItemControllerBool"):
        for f in SWAP_REFS:
            if not (isinstance(fields.get(f), dict) and fields[f].get("ref")):
                problems.append("%s: the trade of '%s' swaps forms but names no %s" % (where, fields.get("dialogueStringA"), f))

def walk(obj, where, seen, overrides={}):
    """A copy of a template is walked as the template's objects with the copy's overrides laid over the
    fields of the template's own components, as the game builds it."""
    if "template" in obj:
        t = obj["template"]
        if t not in templates:
            problems.append("%s: unknown template '%s'" % (where, t)); return
        if t not in seen:
            walk(templates[t], where + " > " + t, seen | {t}, obj.get("overrides", {}))
    for c in obj.get("components", []):
        fields = dict(c.get("fields", {}), **overrides.get(c["type"], {}))
        fields_of(c["type"], fields, where)
        if c["type"] == "DialogueTrigger":
            trade_wiring(fields, where)
        if c["type"] == "Animator" and fields.get("controller") in controllers:
            walk_bindings(controllers[fields["controller"]], where + " > controller " + fields["controller"])
    for ch in obj.get("children", []):
        walk(ch, where, seen)

for f in files:
    scene = json.load(open(os.path.join(content, f)))
    for o in scene["objects"]:
        walk(o, f, frozenset())
conversations = {k for k in book if not re.search(r"Choice[12]$", k)}
for k in sorted(conversations - keys):
    problems.append("the conversation '%s' is named by no trigger of the game's scenes" % k)
for name, where in loads:
    if name not in build:
        problems.append("%s loads the scene '%s', which is not in the build list" % (where, name))
if not loads:
    problems.append("no exit, button or trigger of the game's scenes loads a scene")
levels = files[3:11]
for f in levels:
    given = [item for item, _ in gives.get(f, [])]
    for item, where in needs.get(f, []):
        if item not in given:
            problems.append("%s asks for the item '%s', which nothing in %s gives" % (where, item, f))
    # A name already held cannot be added again: a second pick-up of it stays lying, and a trade that
    # hands it over stops at its close with the box open and the player frozen.
    for item in sorted({i for i in given if given.count(i) > 1}):
        places = [where for i, where in gives[f] if i == item]
        problems.append("%s gives the item '%s' %d times (%s)" % (f, item, len(places), "; ".join(places)))
if not any(needs.get(f) for f in levels):
    problems.append("no trigger of the levels asks for an item")
for p in problems:
    print("FAIL: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
rc=$?
[[ $rc -eq 0 ]] && echo "ok"
exit $rc
