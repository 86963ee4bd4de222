#!/usr/bin/env bash
# Every behaviour class the game registers (src/game/game_types.cpp and the register*Types it
# calls) is used by the game's own scenes: build positions 0-23, with every template, sub-scene
# and animation controller (state hooks) they name. A registered class whose fields and operations
# a placed class takes over (`c.base<B>()` in the placed class's reflect, the registry's record of
# a base class) counts as used: BossBase through Boss and FinalBoss, PlayerHazard through the
# touch and laser damagers, CodeDoor through the two password doors, KeypadEntry through the two
# keypads. A class may be on the list below only while no game scene places it yet; the list must
# shrink as they are placed, so a class that is placed and still listed fails too.
# Arguments: binary, source dir.
set -u
src="$2"
python3 - "$src/src" "$src/content" <<'PY'
import json, os, re, sys
src, content = sys.argv[1], sys.argv[2]
# Still to be placed in a game scene, by folder.
NOT_YET = {}
game = open(os.path.join(src, "game", "game_types.cpp")).read()
calls = re.findall(r"\b(register\w+Types)\(engine\)", game)
registered = {}
name_of = {}  # C++ type -> registered name
base_of = {}  # C++ type -> the C++ type whose fields and operations it takes over
for root, _, names in os.walk(src):
    for n in names:
        if not n.endswith((".h", ".cpp")):
            continue
        text = open(os.path.join(root, n)).read()
        # Each reflect runs from its ClassBuilder<T> to the next one in the file.
        marks = list(re.finditer(r"ClassBuilder<(\w+)>& c\)", text))
        for i, m in enumerate(marks):
            end = marks[i + 1].start() if i + 1 < len(marks) else len(text)
            b = re.search(r"\bc\.base<(\w+)>\(\)", text[m.end():end])
            if b:
                base_of[m.group(1)] = b.group(1)
        if not n.endswith("_types.cpp"):
            continue
        for fn in calls:
            body = re.search(r"void %s\(Engine& engine\)\s*\{(.*?)\n\}" % fn, text, re.S)
            if body:
                for typ, cls in re.findall(r'add<(?:\w+::)*(\w+)>\("(\w+)"\)', body.group(1)):
                    registered[cls] = os.path.relpath(root, src)
                    name_of[typ] = cls
if len(registered) < 50:
    sys.exit("FAIL: found only %d registered classes; has the registration changed its form?" % len(registered))

def folder(d):
    out = {}
    for root, _, names in os.walk(os.path.join(content, d)):
        for n in names:
            if n.endswith(".json"):
                out[n[:-5]] = json.load(open(os.path.join(root, n)))
    return out
# Anything a scene names by string may be a template or a controller: follow each once.
pools = {"template": folder("templates"), "controller": folder("controllers")}
used, followed = set(), set()
def walk(v):
    if isinstance(v, dict):
        if isinstance(v.get("type"), str):
            used.add(v["type"])
        for x in v.values():
            walk(x)
    elif isinstance(v, list):
        for x in v:
            walk(x)
    elif isinstance(v, str):
        for kind, pool in pools.items():
            if v in pool and (kind, v) not in followed:
                followed.add((kind, v))
                walk(pool[v])
for s in json.load(open(os.path.join(content, "build_list.json")))["scenes"][:24]:
    walk(json.load(open(os.path.join(content, s["file"]))))

# The registered bases of placed classes, all the way up.
by_name = {v: k for k, v in name_of.items()}
as_base = {}
for cls in sorted(used):
    typ = by_name.get(cls)
    while typ in base_of:
        typ = base_of[typ]
        if typ in name_of and name_of[typ] not in used:
            as_base.setdefault(name_of[typ], set()).add(cls)
used |= set(as_base)
if not as_base:
    sys.exit("FAIL: no registered base class found behind a placed class; has the reflect form changed?")
print("used as the base of placed classes: " +
      ", ".join("%s (%s)" % (b, ", ".join(sorted(c))) for b, c in sorted(as_base.items())))

problems = []
listed = {c for names in NOT_YET.values() for c in names}
for cls, where in sorted(registered.items(), key=lambda i: (i[1], i[0])):
    if cls not in used and cls not in listed:
        problems.append("%s/%s is used by no game scene" % (where, cls))
    if cls in used and cls in listed:
        problems.append("%s/%s is placed now: take it off the list of this test" % (where, cls))
for cls in sorted(listed - set(registered)):
    problems.append("%s is listed but not registered" % cls)
for p in problems:
    print("FAIL: " + p, file=sys.stderr)
missing = sorted(c for c in listed if c in registered)
if missing:
    print("not yet in a game scene (%d): %s" % (len(missing), ", ".join(missing)))
print("%d of %d registered classes are used by the game's scenes" % (len(set(registered) & used), len(registered)))
sys.exit(1 if problems else 0)
PY
rc=$?
[[ $rc -eq 0 ]] && echo "ok"
exit $rc
