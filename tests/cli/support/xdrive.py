"""Plays a person at the X display: waits for the game's window, then moves, clicks and types
through the XTEST extension (libXtst, which the X server under xvfb-run offers), as xdotool would.

    python3 xdrive.py STEP...    steps: wait | sleep SECONDS | click X Y | key NAME

Coordinates are screen pixels; NAME is an X key name ("k", "Escape"). Exit 1 with one line when
the window never shows or the display has no XTEST.
"""
import ctypes
import sys
import time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFree.argtypes = [ctypes.c_void_p]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
# Windows come and go while the game starts (SDL may make its window again for the renderer's
# visual), so a request about one that has just gone is expected: Xlib's default handler would
# end the process, this one only notes it.
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
x_errors = []
x11.XSetErrorHandler.argtypes = [ErrorHandler]
x11.XSetErrorHandler.restype = ctypes.c_void_p
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 4
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

HOLD = 0.15    # seconds a button or key is held: several frames even on a slow machine
SETTLE = 0.6   # seconds after each action for the game to show its result


def fail(why):
    print("xdrive: " + why, file=sys.stderr)
    sys.exit(1)


display = x11.XOpenDisplay(None)
if not display:
    fail("cannot open the display")
ints = [ctypes.c_int() for _ in range(4)]
if not xtst.XTestQueryExtension(display, *[ctypes.byref(i) for i in ints]):
    fail("the display has no XTEST extension")
root = x11.XDefaultRootWindow(display)
on_x_error = ErrorHandler(lambda _display, _event: x_errors.append(1) or 0)
x11.XSetErrorHandler(on_x_error)


def windows():
    r, p, count = Window(), Window(), ctypes.c_uint()
    children = ctypes.POINTER(Window)()
    if not x11.XQueryTree(display, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(children), ctypes.byref(count)):
        return []
    found = [children[i] for i in range(count.value)]
    if children:
        x11.XFree(children)
    return found


def game_window():
    """The game's window, shown on the screen at its size; None while there is none."""
    for w in windows():
        attributes = XWindowAttributes()
        if not x11.XGetWindowAttributes(display, w, ctypes.byref(attributes)):
            continue  # gone since the list was made
        if (attributes.width, attributes.height) == (1200, 575) and attributes.map_state == IS_VIEWABLE:
            return w
    return None


def focus(window):
    del x_errors[:]
    x11.XSetInputFocus(display, window, 1, 0)  # RevertToPointerRoot, CurrentTime
    x11.XSync(display, 0)
    return not x_errors


def wait_for_window(seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        w = game_window()
        if w is None:
            time.sleep(0.2)
            continue
        # The scene loads after the window opens; give it time to draw its first frames. Only a
        # window still there afterwards, and one that takes the focus, is the one to play in.
        time.sleep(2.5)
        if game_window() == w and focus(w):
            time.sleep(0.3)
            return
    fail("the game's 1200 x 575 window did not show within %d s" % seconds)


def click(px, py):
    xtst.XTestFakeMotionEvent(display, -1, px, py, 0)
    x11.XFlush(display)
    time.sleep(0.1)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    x11.XFlush(display)
    time.sleep(HOLD)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)
    time.sleep(SETTLE)


def key(name):
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
    if not code:
        fail("no key '%s' on this display" % name)
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    x11.XFlush(display)
    time.sleep(HOLD)
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)
    time.sleep(SETTLE)


args = sys.argv[1:]
i = 0
while i < len(args):
    step = args[i]
    if step == "wait":
        wait_for_window()
        i += 1
    elif step == "sleep":
        time.sleep(float(args[i + 1]))
        i += 2
    elif step == "click":
        click(int(args[i + 1]), int(args[i + 2]))
        i += 3
    elif step == "key":
        key(args[i + 1])
        i += 2
    else:
        fail("unknown step '%s'" % step)
