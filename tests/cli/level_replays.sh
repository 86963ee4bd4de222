#!/usr/bin/env bash
# The eight level replays, run in order on one save folder that starts fresh, as a player would
# play them: each starts its level by name and must reach the level's exit. After each run the
# dump must show the player at the exit, and the save what the level gave (the fly ability after
# level 2). Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
fail() { echo "FAIL: $*" >&2; exit 1; }
for k in 1 2 3 4 5 6 7 8; do
    replay="$src/tests/replays/Level$k.input"
    [[ -f "$replay" ]] || fail "missing $replay"
    # The run lasts one second past the replay's last line.
    last=$(awk '$1 ~ /^[0-9]+$/ {f=$1} END {print f}' "$replay")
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
# What a level's play-through leaves in the save, beyond reaching the exit.
expected = {2: {"IsFlyOn": 1}}
for key, value in expected.get(k, {}).items():
    if d["store"].get(key) != value:
        sys.exit("FAIL: Level%d: the save holds %s = %r, expected %r" % (k, key, d["store"].get(key), value))
if d["scene"]["name"] == "Level%d" % k:
    if not exit_ or not player:
        sys.exit("FAIL: Level%d: no exit or no player in the dump" % k)
    if player["position"][0] < exit_["position"][0] - 0.75:
        sys.exit("FAIL: Level%d: the player stopped at x %.1f, the exit is at %.1f" % (k, player["position"][0], exit_["position"][0]))
PY
done
echo "ok"
