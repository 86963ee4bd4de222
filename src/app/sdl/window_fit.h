#pragma once
// Keeps the real window the size SDL draws for after a full-screen switch.
//
// SDL asks the window manager for full screen (or back) and, once the request is sent, lays
// the picture out for the size it expects. Under X with no window manager that understands
// the request (a bare X server, a virtual one in tests, a minimal desktop) nobody acts on it:
// the window keeps its old size while SDL draws for the new one, so the picture comes out
// cut off at the top above a black band. With no such window manager a client places its
// own window, so this does what the window manager would have done. With one, or on other
// video drivers, it does nothing: the window manager's answer arrives as a resize event.
#include <SDL.h>

namespace bm {

class WindowFit {
public:
    // Call after SDL_SetWindowFullscreen or SDL_SetWindowSize has returned.
    static void afterSwitch(SDL_Window* window);
};

}  // namespace bm
