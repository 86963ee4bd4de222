#!/usr/bin/env bash
# Screenshots without a display: `--headless --screenshot` draws frame N with the software
# renderer into a 1200 × 575 PNG; a windowed run on a machine without a display says so and
# falls back to the same; an unwritable file is an error. Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
content="$src/tests/data/render"

# A build without the SDL front end (BRINDLEMOOR_APP=OFF) has nothing to test here.
if "$bin" --headless --scene Tiny --frames 1 --data-dir "$work/probe-store" --screenshot "$work/probe.png" 2>&1 | grep -q "built without the SDL front end"; then
    echo "skipped: built without the SDL front end"
    exit 0
fi

# A PNG's IHDR chunk holds the width and height; print them and check the signature.
png_size() {
    python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
    print("not-a-png")
else:
    print("%dx%d" % struct.unpack(">II", data[16:24]))
PY
}

env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --headless --content-dir "$content" --scene RenderTest --frames 3 \
    --data-dir "$work/store" --screenshot "$work/shot.png" >"$work/out" 2>"$work/err" || fail "exit $?: $(cat "$work/err")"
[[ -s "$work/err" ]] && fail "unexpected stderr: $(cat "$work/err")"
[[ "$(png_size "$work/shot.png")" == "1200x575" ]] || fail "headless screenshot: $(png_size "$work/shot.png")"
# A plain screen compresses to almost nothing; the scene's pictures make it larger.
[[ $(stat -c %s "$work/shot.png") -gt 2000 ]] || fail "the screenshot looks empty"

# The same with the dump: both are written.
env -u DISPLAY "$bin" --headless --content-dir "$content" --scene RenderTest --frames 3 --data-dir "$work/store" \
    --screenshot "$work/shot2.png" --dump "$work/dump.json" 2>"$work/err" || fail "with --dump: exit $?"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); assert d['frame'] == 3" "$work/dump.json" || fail "dump"
cmp -s "$work/shot.png" "$work/shot2.png" || fail "the same frame was drawn differently"

env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --content-dir "$content" --scene RenderTest --frames 3 \
    --data-dir "$work/store" --screenshot "$work/fallback.png" >"$work/out" 2>"$work/err" || fail "fallback: exit $?: $(cat "$work/err")"
grep -q "no display" "$work/err" || fail "no message about the missing display: $(cat "$work/err")"
[[ "$(png_size "$work/fallback.png")" == "1200x575" ]] || fail "fallback screenshot: $(png_size "$work/fallback.png")"

env -u DISPLAY "$bin" --headless --content-dir "$content" --scene RenderTest --frames 1 --data-dir "$work/store" \
    --screenshot "$work/missing/dir/shot.png" >"$work/out" 2>"$work/err"
rc=$?
[[ $rc -eq 2 ]] || fail "unwritable screenshot: exit $rc"
grep -q "cannot write the screenshot" "$work/err" || fail "unwritable screenshot message: $(cat "$work/err")"

"$bin" --headless --scene Tiny --data-dir "$work/store" --screenshot "$work/x.png" >"$work/out" 2>"$work/err"
[[ $? -eq 2 ]] || fail "--screenshot without --frames should fail"
echo "ok"
