#!/usr/bin/env bash
# The story after each level: memory k leads on to level k + 1 (k = 1..7), the memories after the
# last level follow each other to the ending, and the credits go back to the main menu. Each scene
# is started on its own and pressed once where its caption (or the credits) lies.
# Arguments: binary, source dir.
set -u
bin="$1"
source "$(dirname "$0")/lib/own_folders.sh"
printf '30 pointer 600 500\n31 button 0 down\n32 button 0 up\n' >"$work/press.input"
# The ending opens on the conversation at home, over the credits: a press there stays in it, Skip
# shows the credits.
printf '30 pointer 600 500\n31 button 0 down\n32 button 0 up\n' >"$work/stay.input"
printf '20 pointer 1100 40\n21 button 0 down\n22 button 0 up\n30 pointer 600 500\n31 button 0 down\n32 button 0 up\n' \
    >"$work/skip.input"
expect() {
    rm -rf "$work/store"
    "$bin" --headless --scene "$1" --frames 60 --input "$work/${3:-press}.input" --data-dir "$work/store" \
        --dump "$work/dump.json" >"$work/out" 2>"$work/err" || fail "$1: exit $?: $(head -c 300 "$work/err")"
    [[ -s "$work/err" ]] && fail "$1: $(head -c 300 "$work/err")"
    got=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['scene']['name'])" "$work/dump.json")
    [[ "$got" == "$2" ]] || fail "$1 went on to $got, expected $2"
}
for k in 1 2 3 4 5 6 7; do expect "Mem$k" "Level$((k + 1))"; done
for k in 8 9 10 11; do expect "Mem$k" "Mem$((k + 1))"; done
expect Mem12 Ending
expect Ending Ending stay
expect Ending MainMenu skip
echo "ok"
