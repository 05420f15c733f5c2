// A library that remembers the access-path blocks it is given, so that tests can check what a
// loader forwards to it.
#include <cstring>
#include <string>
#include <vector>

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::vector<std::string> g_blocks;

// A block's bytes up to and including its closing empty text.
std::string CopyBlock(const char* block) {
    const char* at = block;
    while (*at != '\0') {
        at += std::strlen(at) + 1;
    }
    return std::string(block, static_cast<size_t>(at + 1 - block));
}

}  // namespace

PROBE_EXPORT int SetDLLAccessPath(const char* block) {
    g_blocks.push_back(block != nullptr ? CopyBlock(block) : std::string());
    return 0;
}

PROBE_EXPORT int ProbeCallCount() {
    return static_cast<int>(g_blocks.size());
}

// Copies the last block received into buffer and returns its size in bytes (0 when none was
// received or it does not fit).
PROBE_EXPORT int ProbeLastBlock(char* buffer, int size) {
    if (g_blocks.empty() || static_cast<int>(g_blocks.back().size()) > size) {
        return 0;
    }
    std::memcpy(buffer, g_blocks.back().data(), g_blocks.back().size());
    return static_cast<int>(g_blocks.back().size());
}

PROBE_EXPORT void ProbeReset() {
    g_blocks.clear();
}
