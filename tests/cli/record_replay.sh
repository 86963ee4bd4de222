#!/usr/bin/env bash
# `--record FILE` in the window writes the input it was played with; replaying that file headless
# gives the same run. The window is driven by a script here (under a virtual X server), and the
# two runs must end with the player at the same place with the same state. Skipped (exit 0)
# without Xvfb or the SDL front end (tests/cli/lib/window.sh). Arguments: binary, source dir.
set -u
source "$(dirname "$0")/lib/window.sh" "$1"

cat >"$work/played.input" <<'IN'
2 axis Horizontal 1
40 tap Space
70 key Space down
74 key Space up
90 axis Horizontal -0.5
100 axis Vertical -1
120 axis Horizontal 0
121 axis Vertical 0
130 pointer 600 300
131 button 0 down
133 button 0 up
150 axis Horizontal 1
IN
in_window 120 --windowed --scene Level1 --frames 240 \
    --input "$work/played.input" --record "$work/recorded.input" --data-dir "$work/store1" \
    --dump "$work/window.json" >"$work/out" 2>"$work/err" || fail "window run: exit $?: $(cat "$work/err")"
grep -q "no display" "$work/err" && fail "the window did not open: $(cat "$work/err")"
grep -q "^2 axis Horizontal 1$" "$work/recorded.input" || fail "the recording lacks the first move: $(head "$work/recorded.input")"
grep -q "^40 key Space down$" "$work/recorded.input" || fail "the recording lacks the jump: $(head "$work/recorded.input")"
"$bin" --headless --scene Level1 --frames 240 --input "$work/recorded.input" --data-dir "$work/store2" \
    --dump "$work/replay.json" >"$work/out" 2>"$work/err" || fail "replay: exit $?: $(cat "$work/err")"
python3 - "$work/window.json" "$work/replay.json" <<'PY' || exit 1
import json, sys
def player(path):
    d = json.load(open(path))
    p = next(o for o in d["objects"] if o.get("tag") == "Player")
    np = next(c["fields"] for c in p["components"] if c["type"] == "NewPlayer")
    return p["position"], np["velocity"], np["facingRight"], d["frame"]
a, b = player(sys.argv[1]), player(sys.argv[2])
if a != b:
    sys.exit("FAIL: the replay of the recording ends elsewhere: window %r, replay %r" % (a, b))
if a[0][0] < 10:
    sys.exit("FAIL: the player barely moved (%r): the scripted input did not play" % (a,))
PY
# A recording that cannot be written is one line and exit 2; --record is for the window only.
in_window 60 --windowed --scene Level1 --frames 2 \
    --record "$work/no/such/dir/r.input" --data-dir "$work/store3" >"$work/out" 2>"$work/err"
rc=$?
[[ $rc -eq 2 ]] || fail "an unwritable recording: exit $rc"
grep -q "cannot write the recording" "$work/err" || fail "an unwritable recording: $(cat "$work/err")"
"$bin" --headless --scene Level1 --frames 2 --record "$work/r.input" --data-dir "$work/store4" >"$work/out" 2>"$work/err"
[[ $? -eq 2 ]] || fail "--record with --headless should be refused"
grep -q "not --headless" "$work/err" || fail "--record with --headless: $(cat "$work/err")"
echo "ok"
