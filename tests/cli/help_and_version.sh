#!/usr/bin/env bash
# --help and --version answer on standard output and exit 0. Arguments: binary, source dir.
set -u
bin="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

out="$("$bin" --help 2>/dev/null)" || fail "--help exited $?"
grep -q -- "--headless --scene NAME --frames N" <<<"$out" || fail "--help does not show the headless usage"
grep -q -- "--dump FILE|-" <<<"$out" || fail "--help does not list --dump"
grep -q -- "--touch" <<<"$out" || fail "--help does not list --touch"

out="$("$bin" --version 2>/dev/null)" || fail "--version exited $?"
[[ "$out" =~ ^brindlemoor\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$out'"
echo "ok"
