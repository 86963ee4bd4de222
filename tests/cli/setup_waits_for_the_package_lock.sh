#!/usr/bin/env bash
# scripts/setup waits while another package install holds the lock, and gives up with one
# line after its time limit. apt-get and dpkg-query are stand-ins on PATH: nothing is
# installed. Arguments: binary (unused), source dir.
set -u
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work/bin"
# Every package counts as missing.
printf '#!/usr/bin/env bash\nexit 1\n' >"$work/bin/dpkg-query"
# Locked for the first LOCKED calls, then it works; every call is counted.
cat >"$work/bin/apt-get" <<'SH'
#!/usr/bin/env bash
n=$(( $(cat "$APT_CALLS" 2>/dev/null || echo 0) + 1 ))
echo "$n" >"$APT_CALLS"
if [ "$n" -le "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
exit 0
SH
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

run_setup() {
  PATH="$work/bin:$PATH" APT_CALLS="$work/calls" BRINDLEMOOR_APT_RETRY=0 "$@" bash "$src/scripts/setup" \
    >"$work/out" 2>"$work/err"
}

rm -f "$work/calls"
run_setup env LOCKED=3 BRINDLEMOOR_APT_WAIT=30 || fail "a lock that goes away: exit $?: $(cat "$work/err")"
[[ "$(cat "$work/calls")" == 5 ]] || fail "expected 3 locked tries, then update and install: $(cat "$work/calls") calls"
grep -q "waiting for it" "$work/out" || fail "no word about the wait: $(cat "$work/out")"
[[ $(grep -c "waiting" "$work/out") -eq 1 ]] || fail "the wait was announced more than once"

rm -f "$work/calls"
run_setup env LOCKED=1000000 BRINDLEMOOR_APT_WAIT=0
rc=$?
[[ $rc -ne 0 ]] || fail "a lock that stays should fail"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "expected one line: $(cat "$work/err")"
grep -q "still holds the lock" "$work/err" || fail "message: $(cat "$work/err")"

# Any other failure is shown as apt said it, at once.
cat >"$work/bin/apt-get" <<'SH'
#!/usr/bin/env bash
echo "E: Unable to locate package libsdl2-dev" >&2
exit 100
SH
run_setup env BRINDLEMOOR_APT_WAIT=30
[[ $? -ne 0 ]] || fail "a real apt error should fail"
grep -q "Unable to locate package" "$work/err" || fail "apt's own message was not shown: $(cat "$work/err")"
echo "ok"
