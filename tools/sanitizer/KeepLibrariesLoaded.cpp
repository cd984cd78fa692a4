// Sanitizer builds only: a library stays loaded when the program lets go of it, so that the leak
// checker, which runs at exit, can still name the library a leak comes from. tests/lsan.supp
// forgives the GL driver and the desktop bus by name; unloaded, they would show as unknown.
extern "C" int dlclose(void*) { return 0; }
