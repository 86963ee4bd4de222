/*
 * Makes an X11 window take the place and size SDL believes it has after a full-screen switch, when
 * no window manager is there to do it. afterSwitch leaves early on other video systems or when a
 * manager is found, then compares SDL's values with the server's and moves the window only if they
 * differ. Builds without X11 get an empty function.
 */
#include "app/sdl/window_fit.h"

#if BRINDLEMOOR_HAS_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace bm {

#if BRINDLEMOOR_HAS_X11
namespace {

// A window manager that follows the desktop conventions (and so handles the full-screen
// request SDL sends) names its check window on the root window.
bool fullScreenIsHandled(Display* display) {
    // True means look up only: if no client has ever created this atom, the property cannot exist
    // either.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &data);
    if (data) XFree(data);
    // A missing property also returns Success, but with type None and count 0, so all three are
    // tested.
    return status == Success && type == XA_WINDOW && count == 1;
}

}  // namespace

void WindowFit::afterSwitch(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    if (fullScreenIsHandled(display)) return;

    SDL_Rect want{};
    SDL_GetWindowSize(window, &want.w, &want.h);
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return;
        want.x = screen.x;
        want.y = screen.y;
    } else {
        SDL_GetWindowPosition(window, &want.x, &want.y);
    }
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!XGetGeometry(display, xwindow, &root, &x, &y, &width, &height, &border, &depth)) return;
    if (x == want.x && y == want.y && static_cast<int>(width) == want.w && static_cast<int>(height) == want.h) return;
    XMoveResizeWindow(display, xwindow, want.x, want.y, static_cast<unsigned>(want.w), static_cast<unsigned>(want.h));
    // Waits until the server has handled the move; False keeps queued events for SDL to read.
    XSync(display, False);
}
#else
void WindowFit::afterSwitch(SDL_Window*) {}
#endif

}  // namespace bm
