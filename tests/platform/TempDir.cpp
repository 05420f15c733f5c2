/*
 * Saves the variable's old state before changing it and puts it back on destruction, reloading the
 * platform's cached environment after each change.
 */
#include "TempDir.h"

#include <cstdlib>

#include "mjplatform/testhooks.h"

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Keeps an unset variable apart from one set to an empty string.
    hadOld_ = old != nullptr;
    if (hadOld_) {
        old_ = old;
    }
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
    MJTestReloadEnvironment();
}

ScopedEnv::~ScopedEnv() {
    if (hadOld_) {
        setenv(name_.c_str(), old_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
    MJTestReloadEnvironment();
}
