// A fresh temporary directory per test, removed afterwards with everything in it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "mjplatform/crt.h"

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mjplatform-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        std::error_code error;
        // Read-only files are removable on POSIX; restore write bits anyway for directories.
        for (auto& entry : std::filesystem::recursive_directory_iterator(dir_, error)) {
            chmod(entry.path().c_str(), 0755);
        }
        std::filesystem::remove_all(dir_, error);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    void WriteRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out << bytes;
    }

    std::string ReadRaw(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool OwnerWritable(const std::string& name) const {
        struct stat info {};
        return stat(Path(name).c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
    }

    std::string dir_;
};

// Sets an environment variable for the life of the object and makes the platform re-read it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_;
};
