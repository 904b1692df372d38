// Linked into the sanitizer build's programs only. SDL and Mesa unload the GL loader and driver when SDL
// quits; what those libraries still held then looks leaked, and a leak inside an unloaded library has no
// module name for a suppression to match. Keeping every library loaded to the end leaves LeakSanitizer
// with the real leaks only, each named by the library it is in.
extern "C" int dlclose(void*) {
    return 0;
}
