// The process-wide settings the platform takes from the environment: the ANSI code page (MJ_ACP)
// and the decimal separator (MJ_DECIMAL). They are read once, at first use, and again only when a
// test asks for it.
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "internal.h"

namespace mjplatform {
namespace {

constexpr UINT kDefaultCodePage = 65001;

std::mutex gMutex;
std::atomic<UINT> gCodePage{0};  // 0: not read yet
std::string& gDecimal = *new std::string;
bool gDecimalRead = false;

UINT ReadCodePage() {
    const char* text = std::getenv("MJ_ACP");
    if (text == nullptr || *text == '\0') {
        return kDefaultCodePage;
    }
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    // An unknown or malformed value falls back to UTF-8 rather than leaving the code page unset.
    if (*end != '\0' || value > 0xFFFFFFFFul || !IsKnownCodePage(static_cast<UINT>(value))) {
        return kDefaultCodePage;
    }
    return static_cast<UINT>(value);
}

}  // namespace

UINT AnsiCodePage() {
    UINT codePage = gCodePage.load(std::memory_order_acquire);
    if (codePage == 0) {
        std::lock_guard lock(gMutex);
        codePage = gCodePage.load(std::memory_order_relaxed);
        if (codePage == 0) {
            codePage = ReadCodePage();
            gCodePage.store(codePage, std::memory_order_release);
        }
    }
    return codePage;
}

std::string DecimalOverride() {
    std::lock_guard lock(gMutex);
    if (!gDecimalRead) {
        const char* text = std::getenv("MJ_DECIMAL");
        gDecimal = text != nullptr ? text : "";
        gDecimalRead = true;
    }
    return gDecimal;
}

void ReloadEnvironment() {
    std::lock_guard lock(gMutex);
    gCodePage.store(ReadCodePage(), std::memory_order_release);
    gDecimalRead = false;
}

}  // namespace mjplatform
