"""Switches the game's window to full screen and back with F11 and checks what the screen shows.

Runs under the window tests' virtual X server (tests/cli/lib/window.sh), which has a black root
(-br) and keeps the screen in a file (-fbdir). Keys go
in through the X test extension (libXtst, which comes with the X libraries SDL uses), the
pictures come from Xvfb's own copy of the screen, so nothing but the X server is needed.

For each state the lit part of the screen must be the whole game picture: centred, with the
game's 1200 x 575 proportions, as large as it fits (or the window itself when windowed), and
the HUD's hearts inside it near the top left. A picture laid out for one window size and
drawn in another fails the proportions (a black band below it) or loses the hearts.

Arguments: screen file, game command line...
"""
import ctypes
import signal
import struct
import subprocess
import sys
import time

GAME_W, GAME_H = 1200, 575
XK_F11 = 0xFFC8


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def read_screen(path):
    """The screen as (width, height, rows of 4-byte little-endian pixels 0x00RRGGBB)."""
    data = open(path, "rb").read()
    endian = ">" if struct.unpack(">I", data[:4])[0] < 0x10000 else "<"
    head = struct.unpack(endian + "25I", data[:100])
    header_size, width, height, bits, stride, colours = head[0], head[4], head[5], head[11], head[12], head[19]
    if bits != 32:
        fail("the virtual screen has %d bits per pixel, not 32" % bits)
    start = header_size + colours * 12
    return width, height, [data[start + y * stride : start + y * stride + width * 4] for y in range(height)]


def lit_box(rows):
    """The smallest box (x0, y0, x1, y1), ends excluded, around every pixel that is not black."""
    box = None
    for y, row in enumerate(rows):
        inner = row.strip(b"\0")
        if not inner:
            continue
        x0 = (len(row) - len(row.lstrip(b"\0"))) // 4
        x1 = (len(row.rstrip(b"\0")) + 3) // 4
        box = (x0, y, x1, y + 1) if box is None else (min(box[0], x0), box[1], max(box[2], x1), y + 1)
    return box


def hearts_in(rows, box):
    """Red heart pixels in the top left corner of the picture (the HUD's health)."""
    x0, y0, x1, y1 = box
    scale = (x1 - x0) / GAME_W
    red = 0
    for y in range(y0, min(y1, y0 + int(70 * scale))):
        row = rows[y]
        for x in range(x0, min(x1, x0 + int(250 * scale))):
            b, g, r = row[4 * x], row[4 * x + 1], row[4 * x + 2]
            if r > 200 and g < 60 and b < 60:
                red += 1
    return red


def problem(width, height, rows, full):
    box = lit_box(rows)
    if box is None:
        return "the screen is black"
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    if abs(w / h - GAME_W / GAME_H) > 0.01:
        return "the picture is %dx%d at (%d, %d), not in the game's proportions" % (w, h, x0, y0)
    if abs((x0 + x1) - width) > 2 or abs((y0 + y1) - height) > 2:
        return "the picture %dx%d at (%d, %d) is not centred" % (w, h, x0, y0)
    if full and w < width - 2 and h < height - 2:
        return "full screen, but the picture is %dx%d on a %dx%d screen" % (w, h, width, height)
    if not full and (abs(w - GAME_W) > 2 or abs(h - GAME_H) > 2):
        return "windowed, but the picture is %dx%d" % (w, h)
    if hearts_in(rows, box) < 50:
        return "no hearts at the top left of the picture %dx%d at (%d, %d)" % (w, h, x0, y0)
    return None


def wait_for(screen_file, full, what, seconds):
    """Waits until the screen shows the game's picture as it should; fails with the last fault."""
    end = time.monotonic() + seconds
    last = "nothing drawn yet"
    while time.monotonic() < end:
        try:
            width, height, rows = read_screen(screen_file)
            last = problem(width, height, rows, full)
            if last is None:
                # A second look a moment later: the picture has settled, not just passed by.
                time.sleep(0.3)
                width, height, rows = read_screen(screen_file)
                last = problem(width, height, rows, full)
                if last is None:
                    return
        except (OSError, struct.error, IndexError) as error:
            last = "cannot read the screen: %s" % error
        time.sleep(0.2)
    fail("%s: %s" % (what, last))


def press(display, x11, xtst, keysym):
    code = x11.XKeysymToKeycode(display, keysym)
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    x11.XFlush(display)
    time.sleep(0.05)
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)


def main():
    screen_file, command = sys.argv[1], sys.argv[2:]
    try:
        x11 = ctypes.CDLL("libX11.so.6")
        xtst = ctypes.CDLL("libXtst.so.6")
    except OSError as error:
        print("skipped: no X test extension library (%s)" % error)
        return
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the virtual display")

    game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        wait_for(screen_file, False, "the window as it opens", 60)
        press(display, x11, xtst, XK_F11)
        wait_for(screen_file, True, "after F11", 20)
        press(display, x11, xtst, XK_F11)
        wait_for(screen_file, False, "after F11 again (back to the window)", 20)
    finally:
        if game.poll() is None:
            game.send_signal(signal.SIGTERM)
        try:
            _, err = game.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            game.kill()
            _, err = game.communicate()
    if game.returncode != 0:
        fail("the game ended with %d: %s" % (game.returncode, err.strip()))


if __name__ == "__main__":
    main()
