// Linked into the sanitized builds only. SDL and the GL driver unload the display libraries when
// the window closes; what those libraries' own globals still held then looks leaked at exit, with
// no library to name, so no suppression could match it. Keeping every library loaded lets the
// leak check see those globals and name the library of any real leak.
extern "C" int dlclose(void*) { return 0; }
