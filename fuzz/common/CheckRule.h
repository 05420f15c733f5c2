// A fuzz target's check that names the broken rule before stopping, so that a finding says what
// it found.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz_oracle {

inline void Check(bool condition, const char* rule) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", rule);
        std::abort();
    }
}

}  // namespace fuzz_oracle

#define CHECK(condition) fuzz_oracle::Check((condition), #condition)
