// Arbitrary bytes as ANSI text of each code page: converted to UTF-16 and back with the Windows
// size rules, and walked character by character in both directions. Nothing may read or write
// outside its buffer, a conversion that reports a size must fill exactly that many units, and in
// UTF-8 no step ends inside a sequence that is valid in the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../common/Utf8Oracle.h"
#include "mjplatform/testhooks.h"
#include "mjplatform/windows.h"

namespace {

const UINT kCodePages[] = {65001, 1252, 932, 936, 949, 950};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void RoundTrip(UINT codePage, const std::string& text) {
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    Check(needed >= 0);
    if (needed == 0) {
        return;
    }
    std::vector<WCHAR> wide(static_cast<size_t>(needed));
    Check(MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), needed) == needed);
    // A buffer one unit short is refused rather than overrun.
    if (needed > 1) {
        std::vector<WCHAR> shortBuffer(static_cast<size_t>(needed - 1));
        Check(MultiByteToWideChar(codePage, 0, text.data(), length, shortBuffer.data(),
                                  needed - 1) == 0);
    }
    const int back =
        WideCharToMultiByte(codePage, 0, wide.data(), needed, nullptr, 0, nullptr, nullptr);
    Check(back >= 0);
    std::string narrow(static_cast<size_t>(back), '\0');
    if (back > 0) {
        Check(WideCharToMultiByte(codePage, 0, wide.data(), needed, narrow.data(), back, nullptr,
                                  nullptr) == back);
    }
}

void Walk(UINT codePage, const std::string& text) {
    const char* start = text.c_str();
    const char* end = start + text.size();
    const auto keepsSequencesWhole = [&](const char* at) {
        return codePage != CP_UTF8 || !fuzz_oracle::CutsAValidSequence(
                                          start, text.size(), static_cast<size_t>(at - start));
    };
    const char* p = start;
    while (*p != '\0') {
        const char* next = CharNextA(p);
        Check(next > p && next <= end);
        Check(keepsSequencesWhole(next));
        p = next;
    }
    while (p > start) {
        const char* previous = CharPrevA(start, p);
        Check(previous < p && previous >= start);
        Check(keepsSequencesWhole(previous));
        p = previous;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const UINT codePage = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    RoundTrip(codePage, text);
    // CharNextA and CharPrevA follow the process's code page.
    static UINT current = 0;
    if (current != codePage) {
        setenv("MJ_ACP", std::to_string(codePage).c_str(), 1);
        MJTestReloadEnvironment();
        current = codePage;
    }
    Walk(codePage, std::string(text.c_str()));  // as a NUL-terminated text
    return 0;
}
