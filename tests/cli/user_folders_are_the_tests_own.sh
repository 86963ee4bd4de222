#!/usr/bin/env bash
# Tests never touch the user's own save or settings: ctest gives every test a home and XDG
# folders of its own, and a run without --data-dir saves there. Arguments: binary, source dir.
set -u
bin="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
own="${BRINDLEMOOR_TEST_HOME:-}"
[[ -n "$own" ]] || fail "the test runs without a folder of its own (run it through ctest)"
for var in HOME XDG_DATA_HOME XDG_CONFIG_HOME; do
  [[ "${!var:-}" == "$own"* ]] || fail "$var is '${!var:-}', not inside $own"
done
rm -rf "$own"
"$bin" --headless --scene Tiny --frames 2 >/dev/null 2>"$own.err" || fail "exit $?: $(cat "$own.err")"
[[ -f "$XDG_DATA_HOME/brindlemoor/settings.sqlite3" ]] || fail "the save was not written in the test's own folder"
echo "ok"
