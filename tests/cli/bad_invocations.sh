#!/usr/bin/env bash
# Every bad invocation exits 2 with exactly one line on stderr and nothing on stdout.
# Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0

# expect_error "what it is" "fragment of the message" args...
expect_error() {
    local what="$1" fragment="$2"
    shift 2
    local out err code
    # A run that waits on a FIFO must not hang the suite: timeout's exit 124 fails the check.
    out="$(timeout 30 "$bin" --data-dir "$data/store" "$@" 2>"$data/err")"
    code=$?
    err="$(cat "$data/err")"
    local lines
    lines="$(wc -l <"$data/err")"
    if [[ $code -ne 2 || $lines -ne 1 || -n "$out" || "$err" != *"$fragment"* ]]; then
        echo "FAIL: $what: exit $code, $lines stderr line(s), stdout '${out:0:80}'" >&2
        echo "      stderr: $err" >&2
        echo "      expected: $fragment" >&2
        failures=$((failures + 1))
    fi
}

expect_error "unknown argument" "unknown argument '--bogus'" --bogus
expect_error "missing --frames" "--headless needs --frames N" --headless --scene Tiny
expect_error "frames not a number" "--frames needs a whole number, got 'ten'" --headless --scene Tiny --frames ten
expect_error "option without value" "--scene needs a value" --headless --frames 3 --scene
expect_error "unknown scene" "scene 'Nowhere' is not in the build list (scenes: Startup, MainMenu, LevelSelect, Level1," \
    --headless --scene Nowhere --frames 3
expect_error "missing input file" "cannot read input script" --headless --scene Tiny --frames 3 --input "$data/none.input"
expect_error "broken input file" "broken.input: line 3: 'key' needs 'down' or 'up'" \
    --headless --scene Tiny --frames 3 --input "$src/tests/data/broken.input"
expect_error "content error in a scene" "cli_broken/scenes/tiny.json: object 'mover': field 'components[0]': unknown class 'NoSuchBehaviour'" \
    --headless --scene Tiny --frames 3 --content-dir "$src/tests/data/cli_broken"
expect_error "bad build list entry" "build_list.json: scene 0: field 'file': must be a path inside the content folder" \
    --headless --scene Tiny --frames 3 --content-dir "$src/tests/data/cli_bad_list"
expect_error "missing content folder" "build_list.json: cannot be read" \
    --headless --scene Tiny --frames 3 --content-dir "$data/no_content"
expect_error "folder as input script" "cannot read input script '$src/tests/data': is a folder, not a file" \
    --headless --scene Tiny --frames 3 --input "$src/tests/data"
printf '1 axis Horizontal 1\n5 tap space\n' >"$data/cased.input"
expect_error "wrongly cased key" "cased.input: line 2: unknown key 'space' (names are case-sensitive: 'Space'); the keys are E, Space," \
    --headless --scene Tiny --frames 3 --input "$data/cased.input"

# Broken content of every kind stops the game with one line naming the file and the place.
broken_copy() {
    rm -rf "$data/content"
    cp -r "$src/content" "$data/content"
}
# broken_content FILE TEXT SCENE DESCRIPTION EXPECTED: a fresh copy of the content with FILE holding TEXT.
broken_content() {
    broken_copy
    printf '%b' "$2" >"$data/content/$1"
    expect_error "$4" "$5" --headless --scene "$3" --frames 3 --content-dir "$data/content"
}
broken_content physics.json '{"gravity": [0, -9.81],\n "ignoreCollisions": [[8, 9]\n}\n' Tiny \
    "physics settings with a syntax error" "content/physics.json: not valid JSON: line 3, column 1: "
broken_content physics.json '{"gravity": [0, -9.81], "ignoreCollisions": [[8, 99]]}\n' Tiny \
    "physics settings with a bad layer" "content/physics.json: field 'ignoreCollisions'"
broken_content scenes/tiny.json '{"objects": [\n  {"name": "a"}\n  {"name": "b"}\n]}\n' Tiny \
    "scene with a syntax error" "content/scenes/tiny.json: not valid JSON: line 3, column 3: "
broken_content sounds/jump.json '{"frequency": 440,\n "length": \n}\n' Sandbox \
    "sound clip with a syntax error, said once" "content/sounds/jump.json: sound clip \"jump\": not valid JSON: line 3, column 1: "

touch "$data/plain_file"
expect_error "data folder that is a file" "cannot use '$data/plain_file/store' as the data folder" \
    --headless --scene Tiny --frames 3 --data-dir "$data/plain_file/store"

# A folder or a FIFO where a file belongs is refused at once, never read or waited on.
mkfifo "$data/pipe.input"
expect_error "input script that is a FIFO" "is not a regular file" --headless --scene Tiny --frames 3 --input "$data/pipe.input"
for kind in folder fifo; do
    content="$data/${kind}_content"
    mkdir -p "$content/scenes"
    echo '{"scenes": [{"name": "Tiny", "file": "scenes/tiny.json"}]}' >"$content/build_list.json"
    if [[ $kind == folder ]]; then mkdir "$content/scenes/tiny.json"; else mkfifo "$content/scenes/tiny.json"; fi
    expect_error "scene file that is a $kind" "scenes/tiny.json: is" --headless --scene Tiny --frames 3 --content-dir "$content"
done
deep="$data/deep_content"
mkdir -p "$deep/scenes"
echo '{"scenes": [{"name": "Tiny", "file": "scenes/tiny.json"}]}' >"$deep/build_list.json"
{ printf '{"objects": '; head -c 100000 /dev/zero | tr '\0' '['; head -c 100000 /dev/zero | tr '\0' ']'; printf '}'; } >"$deep/scenes/tiny.json"
expect_error "scene nested 100000 deep" "tiny.json: line 1, column 76: nested deeper than 64 levels" \
    --headless --scene Tiny --frames 3 --content-dir "$deep"

[[ $failures -eq 0 ]] || exit 1
echo "ok"
