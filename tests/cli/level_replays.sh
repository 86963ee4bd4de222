#!/usr/bin/env bash
# The eight level replays, run in order on one save folder that starts fresh, as a player would
# play them: each starts its level by name and must reach the level's exit. After each run the
# save must hold "levelAt" of at least k + 3 (the exit opened the next level), the level's picture
# when the level's row below says so, and what else the level gives (the fly ability after level
# 2); the dump must show the level's trades completed, its bosses beaten and the player at the exit.
# Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
source "$(dirname "$0")/lib/own_folders.sh"
for k in 1 2 3 4 5 6 7 8; do
    replay="$src/tests/replays/Level$k.input"
    [[ -f "$replay" ]] || fail "missing $replay"
    # The run lasts one second past the replay's last line.
    last=$(last_frame "$replay")
    "$bin" --headless --scene "Level$k" --frames $((last + 60)) --input "$replay" --data-dir "$work/store" \
        --dump "$work/dump$k.json" >"$work/out" 2>"$work/err" || fail "Level$k: exit $?: $(head -c 400 "$work/err")"
    [[ -s "$work/err" ]] && fail "Level$k: $(head -c 400 "$work/err")"
    python3 - "$work/dump$k.json" "$k" <<'PY' || exit 1
import json, sys
d = json.load(open(sys.argv[1]))
k = int(sys.argv[2])
objs = {o["path"]: o for o in d["objects"]}
exit_ = objs.get("Exit")
player = next((o for o in d["objects"] if o.get("tag") == "Player"), None)
# What each level's play-through must do: find its picture ("IsPicture<k>On" = 1), complete the
# trades named by the A conversation of their trigger, and leave these further keys in the save.
LEVELS = {
    1: {"picture": True, "trades": ["CharacterA", "LockedBoxA"], "store": {}},
    2: {"picture": True, "trades": ["JonnyA", "LockedSkillA", "LockedBoxA"], "store": {"IsFlyOn": 1}},
    3: {"picture": True, "trades": ["AnaA", "LockedBoxA"], "store": {}},
    4: {"picture": True, "trades": ["Ema2A", "LockedBoxA"], "store": {}, "bosses": ["Mudgolem"]},
    5: {"picture": True, "trades": ["AvaA", "LockedBoxA"], "store": {}},
    6: {"picture": True, "trades": ["LockedBoxA"], "store": {}},
    7: {"picture": True, "trades": ["LukaA", "Zack2A", "LockedBoxA"], "store": {}},
    8: {"picture": True, "trades": ["LockedDoorA", "LockedBoxA"], "store": {}, "bosses": ["Guardian", "Sorcerer"]},
}
row = LEVELS[k]
store = d["store"]
if store.get("levelAt", 0) < k + 3:
    sys.exit("FAIL: Level%d: the save holds levelAt = %r, expected at least %d" % (k, store.get("levelAt"), k + 3))
expected = dict(row["store"])
if row["picture"]:
    expected["IsPicture%dOn" % k] = 1
for key, value in expected.items():
    if store.get(key) != value:
        sys.exit("FAIL: Level%d: the save holds %s = %r, expected %r" % (k, key, store.get(key), value))
# The loading screen holds the level for seconds after the exit, so the dump still shows it.
triggers = [c["fields"] for o in d["objects"] for c in o["components"] if c["type"] == "DialogueTrigger"]
for key in row["trades"]:
    if not any(t["dialogueStringA"] == key and t["completed"] for t in triggers):
        sys.exit("FAIL: Level%d: the trade of %s was not completed (scene %s)" % (k, key, d["scene"]["name"]))
for name in row.get("bosses", []):
    boss = next((o for o in d["objects"] if o["name"] == name), None)
    fight = boss and next((c["fields"] for c in boss["components"] if c["type"] in ("Boss", "FinalBoss")), None)
    if not fight or fight["health"] > 0:
        sys.exit("FAIL: Level%d: %s was not beaten (%s)" % (k, name, fight and "health %d" % fight["health"]))
if d["scene"]["name"] == "Level%d" % k:
    if not exit_ or not player:
        sys.exit("FAIL: Level%d: no exit or no player in the dump" % k)
    if player["position"][0] < exit_["position"][0] - 0.75:
        sys.exit("FAIL: Level%d: the player stopped at x %.1f, the exit is at %.1f" % (k, player["position"][0], exit_["position"][0]))
PY
done
echo "ok"
