// A fresh directory per test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Tests deriving from this get dir_ as an existing, empty directory. An override of SetUp has to
// call this one before using any helper.
class TempDirTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "mjfiles-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the final
        // name is known only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code remove_all does not report file system errors by throwing, so a
        // failed cleanup does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    void WriteBytes(const std::string& name, const std::string& bytes) const {
        // Binary mode stores line ends exactly as given, which the translation tests rely on.
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good());
    }
    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path dir_;
};
