#!/usr/bin/env bash
# The options panel in the real window under a virtual X server, played as a person would
# (tests/cli/support/xdrive.py moves the mouse and types through XTEST): on the main menu the
# player opens Options, drags the music volume to 30 %, opens Controls, gives Jump the key K,
# goes back and quits with the menu's Quit. The next start finds both in the panel as they were
# left. Skipped (exit 0) without Xvfb or the SDL front end (tests/cli/lib/window.sh). Arguments:
# binary, source dir.
set -u
src="$2"
# A screen the size of the window, so the window sits at 0,0 and screen pixels are the game's.
window_screen=1200x575
source "$(dirname "$0")/lib/window.sh" "$1"

# Options (600,457); the music slider at 30 % of its track (603,122); Controls (470,467); Jump's
# key (645,271), then K; Back on the controls page (730,477) and on the options page (730,467);
# Quit (600,527).
# The game runs beside the driver: timeout's own pid, so a kill reaches the game.
timeout 150 "$bin" --windowed --scene MainMenu --data-dir "$work/store" --dump "$work/run1.json" \
    >"$work/out1" 2>"$work/err1" &
game=$!
if ! python3 "$src/tests/cli/support/xdrive.py" wait click 600 457 click 603 122 click 470 467 \
        click 645 271 key k click 730 477 click 730 467 click 600 527; then
    kill "$game" 2>/dev/null
    wait "$game"
    fail "could not play the first run: $(cat "$work/err1")"
fi
wait "$game"
rc=$?
[[ $rc -eq 0 ]] || fail "first run: exit $rc: $(cat "$work/err1" 2>/dev/null)"
grep -q "no display" "$work/err1" && fail "the window did not open: $(cat "$work/err1")"
[[ -f "$work/run1.json" ]] || fail "the first run did not end through Quit: $(cat "$work/err1")"

in_window 120 --windowed --scene MainMenu --frames 60 \
    --input "$src/tests/data/options/open_controls.input" --data-dir "$work/store" \
    --dump "$work/run2.json" --screenshot "$work/run2.png" >"$work/out2" 2>"$work/err2"
rc=$?
[[ $rc -eq 0 ]] || fail "second run: exit $rc: $(cat "$work/err2")"

python3 - "$work" <<'PY' || exit 1
import json, sys
work = sys.argv[1]
problems = []
settings = json.load(open(work + "/config/brindlemoor/settings.json"))
if settings.get("musicVolume") != 30:
    problems.append("settings.json has musicVolume %r, not 30" % settings.get("musicVolume"))
bindings = json.load(open(work + "/config/brindlemoor/input_bindings.json"))
for entry in ("Jump", "Space"):
    keys = bindings.get("buttons", {}).get(entry, {}).get("keys")
    if keys != ["K"]:
        problems.append("input_bindings.json gives %s the keys %r, not ['K']" % (entry, keys))
first = json.load(open(work + "/run1.json"))
if first["application"]["quitRequested"] is not True:
    problems.append("the first run did not end by the menu's Quit")
second = json.load(open(work + "/run2.json"))
objects = {o["path"]: o for o in second["objects"]}
def field(path, component, name):
    for c in objects.get(path, {}).get("components", []):
        if c["type"] == component:
            return c["fields"].get(name)
    return None
shown = {
    "the music volume's value": (field("OptionsPanel/OptionsPage/MusicVolumeValue", "Text", "text"), "30 %"),
    "the music slider": (field("OptionsPanel/OptionsPage/MusicVolumeSlider", "Slider", "value"), 30.0),
    "Jump's key": (field("OptionsPanel/ControlsPage/Key4/Label", "Text", "text"), "K"),
    "Talk's key": (field("OptionsPanel/ControlsPage/Key5/Label", "Text", "text"), "E"),
}
for what, (got, want) in shown.items():
    if got != want:
        problems.append("the next start shows %s as %r, not %r" % (what, got, want))
if not objects.get("OptionsPanel/ControlsPage", {}).get("active"):
    problems.append("the second run did not reach the controls page")
if second["controls"]["Jump"]["keys"] != ["K"] or second["userSettings"]["musicVolume"] != 30:
    problems.append("the second run's dump: %r, %r" % (second["controls"]["Jump"], second["userSettings"]))
if problems:
    print("FAIL: " + "; ".join(problems), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
