#!/usr/bin/env bash
# The options panel in the real window under a virtual X server, played as a person would
# (tests/cli/support/xdrive.py moves the mouse and types through XTEST): on the main menu the
# player opens Options, drags the music volume to 30 %, opens Controls, gives Jump the key K,
# goes back and quits with the menu's Quit. The next start finds both in the panel as they were
# left. Skipped (exit 0) without xvfb-run or the SDL front end. Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
if ! command -v xvfb-run >/dev/null; then
    echo "skipped: xvfb-run is not installed (scripts/setup installs xvfb and xauth)"
    exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# This run's own folders: the player's settings and bindings, and the save.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
if "$bin" --headless --scene Tiny --frames 1 --data-dir "$work/probe-store" --screenshot "$work/probe.png" 2>&1 | grep -q "built without the SDL front end"; then
    echo "skipped: built without the SDL front end"
    exit 0
fi

# A screen the size of the window, so the window sits at 0,0 and screen pixels are the game's.
# Options (600,527); the music slider at 30 % of its track (603,122); Controls (470,467); Jump's
# key (645,271), then K; Back on the controls page (730,477) and on the options page (730,467);
# Quit (600,457).
timeout 150 xvfb-run -a -s "-screen 0 1200x575x24" bash -c '
    "$1" --windowed --scene MainMenu --data-dir "$3/store" --dump "$3/run1.json" >"$3/out1" 2>"$3/err1" &
    game=$!
    if ! python3 "$2/tests/cli/support/xdrive.py" wait click 600 527 click 603 122 click 470 467 \
            click 645 271 key k click 730 477 click 730 467 click 600 457; then
        kill $game
        exit 1
    fi
    wait $game' _ "$bin" "$src" "$work"
rc=$?
[[ $rc -eq 0 ]] || fail "first run: exit $rc: $(cat "$work/err1" 2>/dev/null)"
grep -q "no display" "$work/err1" && fail "the window did not open: $(cat "$work/err1")"
[[ -f "$work/run1.json" ]] || fail "the first run did not end through Quit: $(cat "$work/err1")"

timeout 120 xvfb-run -a -s "-screen 0 1200x575x24" "$bin" --windowed --scene MainMenu --frames 60 \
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
