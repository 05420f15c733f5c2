/*
 * Makes one load attempt and reuses its result, null included, for later calls.
 */
#include "HostLibraries.h"

#include "mjplatform/windows.h"

HMODULE TestResourcesModule() {
    static HMODULE module = LoadLibraryA(BinPath("libmodule_test_resources.so").c_str());
    return module;
}
