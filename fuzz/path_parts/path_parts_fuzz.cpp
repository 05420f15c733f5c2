// Splits arbitrary bytes as a path and cleans them as a file name, and checks the results'
// invariants. Built twice: under the double-byte code page 932, so that lead and trail bytes are
// exercised, and under UTF-8 (65001), where the file-name cut must not end inside a sequence that
// was valid in the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../common/Utf8Oracle.h"
#include "favorites/SharedString.h"
#include "mjplatform/testhooks.h"
#include "mjplatform/windows.h"
#include "support/DbcsText.h"
#include "support/MakeFileName.h"
#include "support/PathParts.h"

namespace {

#ifndef MJ_FUZZ_CODE_PAGE
#define MJ_FUZZ_CODE_PAGE "932"
#endif

const bool g_codePageSet = [] {
    setenv("MJ_ACP", MJ_FUZZ_CODE_PAGE, 1);
    MJTestReloadEnvironment();
    return true;
}();

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckPathParts(const char* text) {
    PathParts parts{SharedString(text)};
    const int length = static_cast<int>(std::strlen(text));
    const int lengths[] = {parts.DriveLength(), parts.DirectoryLength(), parts.SeparatorLength(),
                           parts.NameLength(),  parts.DotLength(),       parts.ExtensionLength()};
    int covered = 0;
    for (int part : lengths) {
        Check(part >= 0);
        covered += part;
    }
    Check(covered <= length);
    SharedString extension;
    parts.GetExtension(extension);
    Check(extension.Length() <= length);
    Check(parts.IsParsed() == (length != 0));
}

void CheckMakeFileName(const char* text) {
    std::vector<char> buffer(text, text + std::strlen(text) + 1);
    const int result = MakeFileName(buffer.data());
    const size_t length = std::strlen(buffer.data());
    Check(length <= 255);
    Check(length <= std::strlen(text));
    if (result == 0) {
        Check(std::strcmp(buffer.data(), text) == 0);
    }
    for (const char* p = buffer.data(); *p != '\0'; p = DbcsNext(p)) {
        if (DbcsNext(p) == p + 1) {
            Check(std::strchr("\\/:*?\"<>|", *p) == nullptr);
        }
    }
    if (GetACP() == CP_UTF8) {
        Check(!fuzz_oracle::CutsAValidSequence(text, std::strlen(text), length));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A NUL-terminated copy; an embedded NUL ends the text early, as it would for any caller.
    std::string text(reinterpret_cast<const char*>(data), size);
    CheckPathParts(text.c_str());
    CheckMakeFileName(text.c_str());
    return 0;
}
