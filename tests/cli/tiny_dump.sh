#!/usr/bin/env bash
# A headless run of the Tiny scene dumps valid JSON with the documented keys, to standard
# output or to a file, the same for the same seed; a missing data folder is made.
# Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin" --headless --scene Tiny --frames 90 --seed 5 --input "$src/tests/data/walk.input" \
    --data-dir "$work/new/store" --dump - >"$work/out.json" 2>"$work/err" || fail "exit $?: $(cat "$work/err")"
[[ -s "$work/err" ]] && fail "unexpected stderr: $(cat "$work/err")"
[[ -d "$work/new/store" ]] || fail "--data-dir was not created"

"$bin" --headless --scene Tiny --frames 90 --seed 5 --input "$src/tests/data/walk.input" \
    --data-dir "$work/new/store" --dump "$work/file.json" >"$work/stdout" 2>&1 || fail "dump to a file: exit $?"
[[ -s "$work/stdout" ]] && fail "a dump to a file also wrote: $(cat "$work/stdout")"
cmp -s "$work/out.json" "$work/file.json" || fail "the same run dumped differently"

python3 - "$work/out.json" "$src/content/build_list.json" <<'PY' || exit 1
import json, sys
dump = json.load(open(sys.argv[1]))
positions = [s["name"] for s in json.load(open(sys.argv[2]))["scenes"]]
problems = []
def check(cond, what):
    if not cond:
        problems.append(what)
check(dump["frame"] == 90, "frame %r" % dump["frame"])
check(abs(dump["time"] - 1.5) < 1e-4, "time %r" % dump["time"])
check(dump["timeScale"] == 1.0, "timeScale %r" % dump["timeScale"])
check(dump["scene"] == {"name": "Tiny", "buildIndex": positions.index("Tiny")}, "scene %r" % dump["scene"])
objects = {o["path"]: o for o in dump["objects"]}
keys = {"path", "name", "tag", "layer", "active", "activeSelf", "position", "scale", "rotation", "components"}
for o in dump["objects"]:
    check(keys <= set(o), "%s lacks %s" % (o.get("path"), keys - set(o)))
mover = objects.get("World/Mover")
check(mover is not None, "no World/Mover")
if mover:
    check(mover["tag"] == "Player" and mover["layer"] == 9 and mover["active"], "mover flags %r" % mover)
    check(mover["position"] == [1.0, 2.0], "mover position %r" % mover["position"])
    check(mover["rotation"] == [180.0, 0.0], "mover rotation %r" % mover["rotation"])
    check(mover["scale"] == [1.0, 1.0], "mover scale %r" % mover["scale"])
    box = [c for c in mover["components"] if c["type"] == "BoxCollider2D"]
    check(len(box) == 1 and box[0]["fields"]["size"] == [1.0, 2.0] and box[0]["enabled"], "mover box %r" % box)
fire = objects.get("World/Mover/FirePoint")
check(fire is not None and fire["position"] == [0.5, 2.5], "the mirrored child %r" % fire)
if problems:
    print("FAIL: " + "; ".join(problems), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
