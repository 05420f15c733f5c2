// A small library for the loader tests to load.
#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int MJTestModuleAnswer() {
    return 42;
}

EXPORT const void* MJTestModuleAddress() {
    static const char anchor = 0;
    return &anchor;
}
