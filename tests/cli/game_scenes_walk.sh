#!/usr/bin/env bash
# Every game scene of the build list (positions 0-23) runs headless for three seconds with no
# input on a fresh save, and says nothing: any logged error or warning (a missing reference, an
# unknown asset, a failing hook, a parameter the controller lacks) fails the test.
# Arguments: binary, source dir.
set -u
bin="$1"
src="$2"
source "$(dirname "$0")/lib/own_folders.sh"
fail=0
mapfile -t names < <(python3 -c "
import json, sys
scenes = json.load(open(sys.argv[1]))['scenes']
for s in scenes[:24]: print(s['name'])" "$src/content/build_list.json")
[[ ${#names[@]} -eq 24 ]] || { echo "FAIL: the build list holds ${#names[@]} game scenes, not 24" >&2; exit 1; }
for name in "${names[@]}"; do
    rm -rf "$work/store"
    "$bin" --headless --scene "$name" --frames 180 --data-dir "$work/store" --dump "$work/dump.json" \
        >"$work/out" 2>"$work/err"
    rc=$?
    if [[ $rc -ne 0 || -s "$work/err" ]]; then
        echo "FAIL: $name: exit $rc: $(head -c 600 "$work/err")" >&2
        fail=1
    fi
done
[[ $fail -eq 0 ]] && echo "ok: ${#names[@]} scenes"
exit $fail
