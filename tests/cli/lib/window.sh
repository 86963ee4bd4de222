# Sourced by the tests that open the real window. With "$1" the binary, it skips the test (exit 0)
# when Xvfb is not installed (scripts/setup installs it) or the game is built without the SDL front
# end; otherwise it gives the test a fresh folder $work (removed at exit), its own XDG folders,
# fail(), and a virtual X server of its own for the test's life, which `in_window SECONDS ARGS...`
# runs the game under; $screen_file holds what its screen shows. Xvfb picks a free display itself
# (-displayfd), so window tests running side by side never race for one, and only holders of the
# test's cookie may connect. A test that needs another screen size sets window_screen (WIDTHxHEIGHT)
# before sourcing this.
bin="$1"
if ! command -v Xvfb >/dev/null || ! command -v xauth >/dev/null; then
    echo "skipped: Xvfb or xauth is not installed (scripts/setup installs xvfb and xauth)"
    exit 0
fi
source "$(dirname "${BASH_SOURCE[0]}")/own_folders.sh"
x_server=""
trap '[[ -n "$x_server" ]] && kill "$x_server" 2>/dev/null; rm -rf "$work"' EXIT

if "$bin" --headless --scene Tiny --frames 1 --data-dir "$work/probe-store" --screenshot "$work/probe.png" 2>&1 |
    grep -q "built without the SDL front end"; then
    echo "skipped: built without the SDL front end"
    exit 0
fi

# The server takes the cookie from its file whatever its number; the game finds it under the
# display's name, which is known only once the server runs.
export XAUTHORITY="$work/Xauthority"
cookie="$(mcookie)"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie" 2>/dev/null
# A black root (-br) and the screen kept in a file (-fbdir) let a test read what the screen shows.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 "${window_screen:-1280x720}x24" -br -fbdir "$work" -nolisten tcp \
    3>"$work/display" 2>"$work/xvfb.log" &
x_server=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    kill -0 "$x_server" 2>/dev/null || fail "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb gave no display within 10 s: $(tail -3 "$work/xvfb.log")"
export DISPLAY=":$(tr -d '\n' <"$work/display")"
screen_file="$work/Xvfb_screen0"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"

# in_window SECONDS ARGS...: the game with ARGS, on the virtual screen, stopped after SECONDS.
in_window() {
    local seconds="$1"
    shift
    timeout "$seconds" "$bin" "$@"
}
