#!/usr/bin/env bash
# Progress across runs of the game: a picture kept in one run (FlowTest) shows in the main
# menu's picture book of the next run with the same --data-dir, and the progress wipe of a
# third run brings the book and the store back to fresh. Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
source "$(dirname "$0")/lib/own_folders.sh"

run() {  # scene, frames, input, dump
    "$bin" --headless --scene "$1" --frames "$2" --input "$src/tests/data/flow_input/$3" \
        --data-dir "$work/store" --dump "$work/$4" 2>"$work/err" || fail "$1 exited $?: $(cat "$work/err")"
}
check() {  # dump, python expression over `store` and `shown(name)`, what it means
    python3 - "$work/$1" "$2" "$3" <<'PY' || exit 1
import json, sys
dump = json.load(open(sys.argv[1]))
store = dump["store"]
objects = {o["name"]: o for o in dump["objects"]}
def shown(name):
    return objects[name]["active"]
if not eval(sys.argv[2]):
    print("FAIL: %s (store %r)" % (sys.argv[3], store), file=sys.stderr)
    sys.exit(1)
PY
}

run FlowTest 150 take_picture.input level.json
check level.json 'store.get("IsPicture1On") == 1 and shown("Page1Shown") and not shown("GamePicture")' \
    "the picture is kept and the book opens on it"
run MainMenu 10 open_book.input menu.json
check menu.json 'shown("PictureBook") and shown("Page1Shown") and not shown("Page1Hidden") and shown("Page2Hidden")' \
    "the next run's book shows picture 1 and only it"
run MainMenu 20 wipe.input wiped.json
check wiped.json 'store == {} and shown("PictureBook") and shown("Page1Hidden") and not shown("Page1Shown")' \
    "the wipe empties the store and the book"
echo "ok"
