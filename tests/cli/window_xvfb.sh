#!/usr/bin/env bash
# The real window under a virtual X server: a few hundred frames of the sandbox with
# scripted input, a screenshot of the last frame and a clean exit. Skipped (exit 0) without
# Xvfb or the SDL front end (tests/cli/lib/window.sh). Arguments: binary, source dir.
set -u
src="$2"
source "$(dirname "$0")/lib/window.sh" "$1"

# No sound card is needed: without one the game says so once and plays silently.
in_window 120 --windowed --scene Sandbox --frames 300 \
    --input "$src/tests/data/render/window_walk.input" --data-dir "$work/store" \
    --screenshot "$work/shot.png" --dump "$work/dump.json" >"$work/out" 2>"$work/err"
rc=$?
[[ $rc -eq 0 ]] || fail "exit $rc: $(cat "$work/err")"
grep -q "no display" "$work/err" && fail "the window did not open: $(cat "$work/err")"
# Without a sound card only the game's own line about it may show, not the sound libraries' pages.
grep -qv '^brindlemoor: ' "$work/err" && fail "lines not of the game's own on stderr: $(cat "$work/err")"
[[ $(grep -c . "$work/err") -le 1 ]] || fail "more than one line on stderr: $(cat "$work/err")"
python3 - "$work/shot.png" "$work/dump.json" <<'PY' || exit 1
import json, struct, sys
data = open(sys.argv[1], "rb").read()
problems = []
if data[:8] != b"\x89PNG\r\n\x1a\n":
    problems.append("the screenshot is not a PNG")
elif struct.unpack(">II", data[16:24]) != (1200, 575):
    problems.append("screenshot size %r" % (struct.unpack(">II", data[16:24]),))
dump = json.load(open(sys.argv[2]))
if dump["frame"] != 300:
    problems.append("ran %r frames" % dump["frame"])
player = [o for o in dump["objects"] if o["name"] == "Player"]
if not player:
    problems.append("no Player in the dump")
elif player[0]["position"][0] <= 1.5:
    problems.append("the scripted walk did not move the player: %r" % player[0]["position"])
if problems:
    print("FAIL: " + "; ".join(problems), file=sys.stderr)
    sys.exit(1)
PY

# F11 to full screen and back: the picture fills the new size each time, HUD and all.
timeout 180 python3 "$src/tests/cli/window_full_screen.py" \
    "$screen_file" "$bin" --windowed --scene Sandbox --data-dir "$work/full_store" || fail "full screen"

# The menus with the mouse: Play on the main menu, Level 1 on the level select, and the level
# loads behind the loading screen.
in_window 120 --windowed --scene MainMenu --frames 420 \
    --input "$src/tests/data/flow_input/menu_to_level1.input" --data-dir "$work/menu_store" \
    --dump "$work/menu.json" >"$work/out" 2>"$work/err"
rc=$?
[[ $rc -eq 0 ]] || fail "menus: exit $rc: $(cat "$work/err")"
python3 - "$work/menu.json" <<'PY' || exit 1
import json, sys
dump = json.load(open(sys.argv[1]))
if dump["scene"]["name"] != "Level1":
    print("FAIL: the clicks through the menus ended in %r, not Level1" % dump["scene"]["name"], file=sys.stderr)
    sys.exit(1)
PY

# Broken shipped bindings stop the game with one line, instead of a game with no controls.
cp -r "$src/content" "$work/content"
printf '{"axes": {},\n "buttons": {\n' >"$work/content/input_bindings.json"
in_window 60 --windowed --scene Tiny --frames 5 \
    --content-dir "$work/content" --data-dir "$work/store2" >"$work/out2" 2>"$work/err2"
rc=$?
[[ $rc -eq 2 ]] || fail "broken bindings: exit $rc: $(cat "$work/err2")"
grep -q "input_bindings.json: not valid JSON: line 3, column 1" "$work/err2" || fail "broken bindings: $(cat "$work/err2")"
[[ $(grep -c . "$work/err2") -eq 1 ]] || fail "broken bindings: more than one line: $(cat "$work/err2")"
echo "ok"
