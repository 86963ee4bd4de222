#!/usr/bin/env bash
# The game's frames do not depend on the display's: Level1's replay run headless as if drawn at
# 144 and at 30 frames a second (--frame-rate; at 144 most drawn frames run no game frame or one,
# at 30 each runs two) ends with a dump identical, byte for byte, to the 60 frames a second run's.
# A bad rate is one line and exit 2. Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
source "$(dirname "$0")/lib/own_folders.sh"

replay="$src/tests/replays/Level1.input"
last=$(last_frame "$replay")
frames=$((last + 60))
for rate in 60 144 30; do
    "$bin" --headless --scene Level1 --frames "$frames" --frame-rate "$rate" --input "$replay" \
        --data-dir "$work/store$rate" --dump "$work/dump$rate.json" >"$work/out" 2>"$work/err" ||
        fail "at $rate: exit $?: $(head -c 400 "$work/err")"
    [[ -s "$work/err" ]] && fail "at $rate: $(head -c 400 "$work/err")"
done
python3 - "$work" "$frames" <<'PY' || exit 1
import json, sys
work, frames = sys.argv[1], int(sys.argv[2])
d = json.load(open(work + "/dump60.json"))
if d["frame"] != frames:
    sys.exit("FAIL: the 60 run ran %r frames, not %d" % (d["frame"], frames))
player = next(o for o in d["objects"] if o.get("tag") == "Player")
if player["position"][0] < 20:
    sys.exit("FAIL: the replay did not play (the player is at %r)" % (player["position"],))
PY
for rate in 144 30; do
    cmp -s "$work/dump60.json" "$work/dump$rate.json" ||
        fail "the dump at $rate frames a second differs from the one at 60: $(diff "$work/dump60.json" "$work/dump$rate.json" | head -8)"
done

for bad in 0 9 1001 abc -60 1e2 "" 60x; do
    "$bin" --headless --scene Level1 --frames 1 --frame-rate "$bad" --data-dir "$work/bad" >"$work/out" 2>"$work/err"
    rc=$?
    [[ $rc -eq 2 && $(wc -l <"$work/err") -eq 1 && ! -s "$work/out" ]] ||
        fail "--frame-rate '$bad': exit $rc, stderr: $(cat "$work/err")"
    grep -q -- "--frame-rate needs a number of frames a second from 10 to 1000, got '$bad'" "$work/err" ||
        fail "--frame-rate '$bad': $(cat "$work/err")"
done
"$bin" --windowed --frame-rate 144 --frames 1 --data-dir "$work/bad" >"$work/out" 2>"$work/err"
[[ $? -eq 2 ]] && grep -q "simulates a display in a --headless run" "$work/err" ||
    fail "--frame-rate in a window: $(cat "$work/err")"
echo "ok"
