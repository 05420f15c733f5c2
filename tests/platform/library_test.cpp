/*
 * Exercises loading, lookup, naming and freeing of modules through the Windows-style calls, using
 * a small test library that sits beside the test program. Expected paths come from /proc/self/exe,
 * independently of GetModuleFileNameA, so the two can be compared. A successful LoadLibraryA has
 * to be paired with one FreeLibrary, because loads are counted and several tests check that the
 * module is really gone afterwards. Failures are checked through the return value and often
 * through GetLastError, which is reset beforehand.
 */
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "mjplatform/windows.h"

namespace {

const char kModuleName[] = "libplatform_testmodule.so";

// readlink does not add a terminating NUL, so the string is built from the returned length. A
// failed call gives an empty string.
std::string ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

std::string BinDirectory() {
    const std::string exe = ExecutablePath();
    // Drops the last slash and what follows: /x/bin/test becomes /x/bin.
    return exe.substr(0, exe.find_last_of('/'));
}

// A refused handle gives a length of 0 and so an empty string, which the tests use to see that a
// module is unloaded. The uninitialised buffer is not read in that case.
std::string ModuleFileName(HMODULE module) {
    char buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module, buffer, sizeof buffer);
    return std::string(buffer, n);
}

using AnswerFunction = int (*)();
// Function pointers of other types pass through the generic function type.
template <class Function>
Function As(FARPROC address) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

using AddressFunction = const void* (*)();
using HandleFunction = HMODULE (*)();

// Runs a test body in another working directory.
class WorkingDirectory {
public:
    // Remembers the current directory before leaving it, so that the destructor can return there.
    // The change affects the whole process while the object lives.
    explicit WorkingDirectory(const std::string& directory) {
        EXPECT_NE(getcwd(old_, sizeof old_), nullptr);
        EXPECT_EQ(chdir(directory.c_str()), 0);
    }
    ~WorkingDirectory() { EXPECT_EQ(chdir(old_), 0); }

private:
    char old_[PATH_MAX];
};

}  // namespace

TEST(ModuleFileNameTest, NullModuleIsTheExecutable) {
    const std::string exe = ExecutablePath();
    char buffer[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), exe.size());
    EXPECT_EQ(std::string(buffer), exe);
}

TEST(ModuleFileNameTest, TruncatesLikeWindows) {
    const std::string exe = ExecutablePath();
    const DWORD full = static_cast<DWORD>(exe.size());
    struct Case {
        DWORD size;
        DWORD result;
        DWORD error;  // when the text is cut
        std::string text;
    };
    // The size counts the NUL, so size 5 leaves room for four characters, and a cut text returns
    // the size rather than the length. With size equal to full the NUL displaces the last
    // character; one more byte holds everything and the result is the length without the NUL.
    const Case cases[] = {
        {1, 1, ERROR_INSUFFICIENT_BUFFER, ""},
        {5, 5, ERROR_INSUFFICIENT_BUFFER, exe.substr(0, 4)},
        {full, full, ERROR_INSUFFICIENT_BUFFER, exe.substr(0, full - 1)},
        {full + 1, full, ERROR_SUCCESS, exe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Eight spare bytes lie behind the size that is passed on, so a write just past the end
        // shows up as a changed 'X' and still stays inside the string.
        std::string buffer(c.size + 8, 'X');
        // A known value that differs from the expected error, so a leftover one cannot pass.
        SetLastError(12345);
        EXPECT_EQ(GetModuleFileNameA(nullptr, buffer.data(), c.size), c.result);
        EXPECT_EQ(std::string(buffer.c_str()), c.text);
        EXPECT_EQ(buffer[c.size], 'X') << "wrote past the buffer";
        if (c.error != ERROR_SUCCESS) {
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
    // Size 0 leaves no room even for the NUL, so nothing may be written.
    char untouched = 'X';
    EXPECT_EQ(GetModuleFileNameA(nullptr, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'X');
}

TEST(LoadLibraryTest, LoadsByPathAndFindsExports) {
    const std::string path = BinDirectory() + "/" + kModuleName;
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr);
    auto answer = As<AnswerFunction>(GetProcAddress(module, "MJTestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(ModuleFileName(module), path);

    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LoadLibraryTest, BareNameIsSearchedByTheLoader) {
    // The module sits beside the test program, in the first directory Windows searches.
    HMODULE module = LoadLibraryA(kModuleName);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ModuleFileName(module), BinDirectory() + "/" + kModuleName);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LoadLibraryTest, RelativeNamesWithEitherSeparatorArePaths) {
    const std::string bin = BinDirectory();
    const std::string parent = bin.substr(0, bin.find_last_of('/'));
    // For /x/bin the parent is /x and binName is bin, so the names tried are bin/NAME, bin\NAME
    // and .\bin\NAME, with NAME standing for kModuleName.
    const std::string binName = bin.substr(bin.find_last_of('/') + 1);
    // The relative names below resolve from the parent directory until this object goes out of
    // scope.
    WorkingDirectory inParent(parent);
    for (const std::string& name : {binName + "/" + kModuleName, binName + "\\" + kModuleName,
                                    "." + std::string("\\") + binName + "\\" + kModuleName}) {
        SCOPED_TRACE(name);
        HMODULE module = LoadLibraryA(name.c_str());
        ASSERT_NE(module, nullptr);
        // The file name is absolute, so it stays right when the working directory changes.
        EXPECT_EQ(ModuleFileName(module), bin + "/" + kModuleName);
        EXPECT_TRUE(FreeLibrary(module));
    }
}

TEST(LoadLibraryTest, FailuresSetTheLastError) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("libno-such-library-here.so"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    SetLastError(0);
    // An absolute path into a directory that does not exist gives the same error as a bare name
    // that is not found.
    EXPECT_EQ(LoadLibraryA("/no/such/dir/lib.so"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(LoadLibraryTest, EachLoadIsFreedOnceAndUnknownHandlesAreRefused) {
    const std::string path = BinDirectory() + "/" + kModuleName;
    HMODULE first = LoadLibraryA(path.c_str());
    HMODULE second = LoadLibraryA(path.c_str());
    ASSERT_NE(first, nullptr);
    // Both loads give the same handle, which now counts two references. The first FreeLibrary
    // lowers that to one and the second unloads the module.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(ModuleFileName(first), path) << "one load still holds it";
    EXPECT_TRUE(FreeLibrary(second));
    // Unloaded now: the handle is no longer good for anything.
    HMODULE lookup = nullptr;
    // With flags 0 this looks for an already loaded module of that name and does not load it, so
    // FALSE shows that the last FreeLibrary took effect.
    EXPECT_FALSE(GetModuleHandleExA(0, path.c_str(), &lookup));
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetProcAddress(first, "MJTestModuleAnswer"), nullptr);
    EXPECT_EQ(ModuleFileName(first), "");

    int notAModule = 0;
    // A valid address that is not a module handle: it has to be refused by checking it against
    // known modules, not by reading what it points to.
    HMODULE bogus = reinterpret_cast<HMODULE>(&notAModule);
    EXPECT_FALSE(FreeLibrary(bogus));
    EXPECT_EQ(GetProcAddress(bogus, "MJTestModuleAnswer"), nullptr);
    char buffer[MAX_PATH] = "unchanged";
    EXPECT_EQ(GetModuleFileNameA(bogus, buffer, sizeof buffer), 0u);
}

TEST(LoadLibraryTest, AnUnloadHookMayFreeAnotherLibrary) {
    HMODULE module = LoadLibraryA(kModuleName);
    HMODULE other = LoadLibraryA("libm.so.6");
    ASSERT_NE(module, nullptr);
    ASSERT_NE(other, nullptr);
    using FreeAtUnloadFunction = void (*)(HMODULE, BOOL*);
    auto freeAtUnload =
        As<FreeAtUnloadFunction>(GetProcAddress(module, "MJTestModuleFreeAtUnload"));
    ASSERT_NE(freeAtUnload, nullptr);
    BOOL freed = FALSE;
    // freed starts as FALSE and has to be TRUE once module is unloaded, so freeing other must
    // succeed while the outer FreeLibrary is still at work. A lock that the same thread cannot
    // take twice would hang here if it were held across the unload.
    freeAtUnload(other, &freed);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(freed);
    HMODULE lookup = nullptr;
    // The flag keeps a successful lookup from adding a reference. FALSE means that the nested call
    // did not stop module itself from being unloaded.
    EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                    (BinDirectory() + "/" + kModuleName).c_str(), &lookup));
}

TEST(ModuleHandleTest, FromAddressFindsTheModuleHoldingIt) {
    const std::string path = BinDirectory() + "/" + kModuleName;
    HMODULE loaded = LoadLibraryA(path.c_str());
    ASSERT_NE(loaded, nullptr);
    auto address = As<AddressFunction>(GetProcAddress(loaded, "MJTestModuleAddress"));
    ASSERT_NE(address, nullptr);

    HMODULE found = nullptr;
    // With this flag the second argument is an address inside the module, not a name, despite its
    // string type.
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   static_cast<LPCSTR>(address()), &found));
    EXPECT_EQ(found, loaded);
    EXPECT_EQ(ModuleFileName(found), path);
    // That handle holds a reference of its own.
    EXPECT_TRUE(FreeLibrary(found));
    EXPECT_TRUE(FreeLibrary(loaded));
}

TEST(ModuleHandleTest, ModuleFindsItsOwnHandleWhileLoading) {
    const std::string path = BinDirectory() + "/" + kModuleName;
    HMODULE loaded = LoadLibraryA(path.c_str());
    ASSERT_NE(loaded, nullptr);
    auto ownHandle = As<HandleFunction>(GetProcAddress(loaded, "MJTestModuleOwnHandle"));
    ASSERT_NE(ownHandle, nullptr);
    // The handle the module reports for itself must equal the one LoadLibraryA returned. One
    // FreeLibrary is enough at the end, so asking must not leave a reference behind.
    EXPECT_EQ(ownHandle(), loaded);
    EXPECT_EQ(ModuleFileName(ownHandle()), path);
    EXPECT_TRUE(FreeLibrary(loaded));
}

TEST(ModuleHandleTest, FromAddressInTheProgramAndInThePlatform) {
    // Static storage puts this byte inside the executable's own image; a stack or heap address
    // would belong to no module.
    static const char inProgram = 0;
    HMODULE program = nullptr;
    ASSERT_TRUE(GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        &inProgram, &program));
    EXPECT_EQ(ModuleFileName(program), ExecutablePath());

    HMODULE platform = nullptr;
    // The address of GetACP taken in the program must lie in the library itself. The lookup relies
    // on that, and so does the comparison with GetProcAddress below.
    ASSERT_TRUE(GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&GetACP), &platform));
    EXPECT_NE(platform, program);
    EXPECT_EQ(ModuleFileName(platform), BinDirectory() + "/libmjplatform.so");
    auto getAcp = As<UINT (*)()>(GetProcAddress(platform, "GetACP"));
    EXPECT_EQ(getAcp, &GetACP);
}

TEST(ModuleHandleTest, AddressOutsideEveryModuleFails) {
    auto heap = std::make_unique<int>(0);
    // Starts as a non-null value, so the null seen afterwards proves that the failing call cleared
    // it.
    HMODULE module = reinterpret_cast<HMODULE>(1);
    SetLastError(0);
    EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                    reinterpret_cast<LPCSTR>(heap.get()), &module));
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}
