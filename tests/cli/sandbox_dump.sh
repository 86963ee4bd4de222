#!/usr/bin/env bash
# The Sandbox is a test scene after the game's own 24; a scripted run jumps up through its one-way
# platform and lands on top, and the dump shows the player, the HUD, the sounds and the store.
# Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin" --headless --scene Sandbox --frames 300 --input "$src/tests/data/scenes/sandbox_platform.input" \
    --data-dir "$work/store" --dump - >"$work/out.json" 2>"$work/err" || fail "exit $?: $(cat "$work/err")"
[[ -s "$work/err" ]] && fail "unexpected stderr: $(cat "$work/err")"

python3 - "$work/out.json" "$src/content/build_list.json" <<'PY' || exit 1
import json, sys
dump = json.load(open(sys.argv[1]))
names = [e["name"] for e in json.load(open(sys.argv[2]))["scenes"]]
problems = []
def check(cond, what):
    if not cond:
        problems.append(what)
check(names.index("Sandbox") > 23, "Sandbox sits among the game's own scenes: %r" % names.index("Sandbox"))
check(dump["scene"] == {"name": "Sandbox", "buildIndex": names.index("Sandbox")}, "scene %r" % dump["scene"])
objects = {o["path"]: o for o in dump["objects"]}
def fields(path, kind):
    o = objects.get(path)
    found = [c["fields"] for c in (o or {}).get("components", []) if c["type"] == kind]
    if not found:
        problems.append("no %s on %s" % (kind, path))
        return {}
    return found[0]

player = objects.get("Player", {})
check(player.get("tag") == "Player", "player tag %r" % player.get("tag"))
x, y = player.get("position", [0, 0])
# On top of the one-way platform (x 4..9, top at y = 3), resting a 0.01 shell above it.
check(4.0 < x < 9.0 and abs(y - 3.76) < 1e-3, "player at %r" % [x, y])
np = fields("Player", "NewPlayer")
check(np.get("grounded") is True and np.get("jumping") is False, "grounded/jumping %r" % [np.get("grounded"), np.get("jumping")])
check(np.get("health") == 4 and np.get("coins") == 0, "health/coins %r" % [np.get("health"), np.get("coins")])

animators = {a["path"]: a for a in dump.get("animators", [])}
pa = animators.get("Player", {})
check(pa.get("state") == "idle", "player animator state %r" % pa.get("state"))
check(pa.get("parameters", {}).get("grounded") is True, "animator grounded %r" % pa.get("parameters"))

check(fields("HUD/Coins/CoinLabel", "Text").get("text") == "0", "coin label")
hearts = [fields("HUD/Hearts/Heart%d" % i, "Image").get("color") for i in range(4)]
check(hearts == [[1.0, 0.0, 0.0, 1.0]] * 4, "hearts %r" % hearts)
check(fields("GameManager", "GameManager").get("inventory") == ["flamethrower"], "inventory")

sounds = [(s["clip"], s["source"]) for s in dump.get("sounds", [])]
check(sounds.count(("jump", "GameManager")) == 1, "one jump on the shared source: %r" % sounds)
check(sounds.count(("land", "Player")) == 2, "take-off and landing: %r" % sounds)
check(("step_grass", "Player") in sounds, "footsteps on grass: %r" % sounds)
check(dump.get("store") == {"NumberOfCoins": 0}, "store %r" % dump.get("store"))
if problems:
    print("FAIL: " + "; ".join(problems), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
