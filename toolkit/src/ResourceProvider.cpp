/*
 * Keeps one process-wide provider pointer, null until set, without taking ownership.
 */
#include "mjgui/ResourceProvider.h"

namespace {
MJResourceProvider* g_provider = nullptr;
}

void MJSetResourceProvider(MJResourceProvider* provider) {
    g_provider = provider;
}
MJResourceProvider* MJGetResourceProvider() {
    return g_provider;
}
