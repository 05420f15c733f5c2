/*
 * Loads real libraries through DLLAccess and checks the result, last error and message of each
 * step, the path made from the access-path table, and the handing of that table to the loaded
 * library. For the last, a probe library records the blocks it receives, and the tests read the
 * record through exports looked up in the same DLLAccess. The record belongs to the process and
 * not to a test, so a test that counts calls runs ResetProbe first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "binding/DLLAccess.h"

namespace {

const std::string kProbeDir = PROBE_LIBRARY_DIR;
// Loaded with type 0, which puts no directory before the name, so the full path is used as it
// stands.
const std::string kProbePath = kProbeDir + "/" + PROBE_LIBRARY_NAME;
// A library the system loader finds by bare name wherever the tests run (the directory of the
// test program is not searched when the loader is called from inside the sanitizer runtime).
const char* const kSystemLibrary = "libm.so.6";

// These types must be kept equal to the probe's exports by hand: the symbols are cast to them, and
// the compiler cannot check the match.
typedef int (*CountFunction)();
typedef int (*BlockFunction)(char*, int);
typedef void (*ResetFunction)();

// The pointers are good only while the library stays loaded, so the DLLAccess they came from must
// outlive their use.
struct Probe {
    CountFunction count;
    BlockFunction lastBlock;
};

template <class Function>
Function SymbolOf(DLLAccess& dll, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(dll.GetSymbol(name)));
}

// EXPECT is used because ASSERT works only in functions that return void. A missing export is
// reported here, but the caller still gets the null pointer.
Probe ProbeOf(DLLAccess& dll) {
    Probe probe{SymbolOf<CountFunction>(dll, "ProbeCallCount"),
                SymbolOf<BlockFunction>(dll, "ProbeLastBlock")};
    EXPECT_NE(probe.count, nullptr);
    EXPECT_NE(probe.lastBlock, nullptr);
    return probe;
}

std::map<std::string, std::string> EntriesOf(const char* block) {
    std::map<std::string, std::string> entries;
    for (const char* text = block; *text != '\0'; text += std::strlen(text) + 1) {
        const char* equals = std::strchr(text, '=');
        entries[std::string(text, equals)] = equals + 1;
    }
    return entries;
}

// Clears what an earlier test left in the probe, which stays loaded for the whole process when
// another DLLAccess still holds it.
void ResetProbe() {
    // With an empty table this load forwards nothing itself.
    AccessPathTable empty;
    DLLAccess loader(empty);
    ASSERT_EQ(loader.Load(kProbePath.c_str(), 0), 0);
    SymbolOf<ResetFunction>(loader, "ProbeReset")();
}

}  // namespace

// Before the first load, message and path are null. After a successful load and unload they are
// empty texts instead, so callers have to cope with both.
TEST(DLLAccess, NewObjectHasNothing) {
    DLLAccess dll;
    EXPECT_EQ(dll.LastError(), 0);
    EXPECT_EQ(dll.LastMessage(), nullptr);
    EXPECT_FALSE(dll.IsLoaded());
    EXPECT_EQ(dll.LoadedPath(), nullptr);
    EXPECT_EQ(dll.Module(), nullptr);
}

TEST(DLLAccess, RefusalsWithoutLibrary) {
    DLLAccess dll;
    EXPECT_EQ(dll.Unload(), 1);
    EXPECT_STREQ(dll.LastMessage(), "DLL not loaded");

    EXPECT_EQ(dll.GetSymbol("SetDLLAccessPath"), nullptr);
    // A failed lookup records error 2, whether the library or the symbol is missing; only the
    // message tells the two apart. A failed load records 1.
    EXPECT_EQ(dll.LastError(), 2);
    EXPECT_STREQ(dll.LastMessage(), "DLL not loaded");

    EXPECT_EQ(dll.Load("no_such_library_3260.dll", 0), 1);
    EXPECT_EQ(dll.LastError(), 1);
    EXPECT_STREQ(dll.LastMessage(), "Unable to load library");
    EXPECT_FALSE(dll.IsLoaded());
}

TEST(DLLAccess, LoadByPathLookUpAndUnload) {
    AccessPathTable table;
    DLLAccess dll(table);
    ASSERT_EQ(dll.Load(kProbePath.c_str(), 0), 0);
    EXPECT_TRUE(dll.IsLoaded());
    EXPECT_NE(dll.Module(), nullptr);
    EXPECT_STREQ(dll.LastMessage(), "");
    EXPECT_EQ(dll.LoadedPath(), kProbePath);

    // One object holds one library: a second load is refused even for the same path, until Unload.
    EXPECT_EQ(dll.Load(kProbePath.c_str(), 0), 1);
    EXPECT_STREQ(dll.LastMessage(), "DLL already open");
    EXPECT_TRUE(dll.IsLoaded()) << "a refused load keeps the library";

    EXPECT_EQ(dll.GetSymbol("NoSuchExport"), nullptr);
    EXPECT_EQ(dll.LastError(), 2);
    EXPECT_STREQ(dll.LastMessage(), "Symbol not found");
    EXPECT_NE(dll.GetSymbol("ProbeCallCount"), nullptr);
    // LastError therefore says nothing about the latest lookup. Whether a symbol was found shows
    // only in the returned pointer.
    EXPECT_EQ(dll.LastError(), 2) << "a found symbol leaves the last error alone";
    EXPECT_STREQ(dll.LastMessage(), "Symbol not found");

    EXPECT_EQ(dll.Unload(), 0);
    EXPECT_FALSE(dll.IsLoaded());
    EXPECT_STREQ(dll.LastMessage(), "");
    EXPECT_STREQ(dll.LoadedPath(), "");
    EXPECT_EQ(dll.Unload(), 1);
}

TEST(DLLAccess, TypeWithoutDirectoryLoadsByBareName) {
    AccessPathTable table;  // no DT_Common
    // A directory stored for another type must not be used: with this one in front the load would
    // fail.
    table.SetAccessPath("DT_Codecs", "/nonexistent-dir");
    DLLAccess dll(table);
    ASSERT_EQ(dll.Load(kSystemLibrary, DT_Common), 0) << dll.LastMessage();
    EXPECT_STREQ(dll.LoadedPath(), kSystemLibrary);
}

TEST(DLLAccess, TypeDirectoryPrefixesName) {
    AccessPathTable table;
    table.SetAccessPath("DT_Common", kProbeDir.c_str());
    table.SetAccessPath("DT_NotDef", "/nowhere/");
    DLLAccess dll(table);
    // The type is 0x00030004, whose low word 4 selects DT_Common; the high word is ignored. The
    // table has already added the slash between directory and name.
    ASSERT_EQ(dll.Load(PROBE_LIBRARY_NAME, 0x00030000 | DT_Common), 0) << dll.LastMessage();
    EXPECT_EQ(dll.LoadedPath(), kProbeDir + "/" + PROBE_LIBRARY_NAME);

    // Type 0 never takes a directory, even when DT_NotDef has one.
    DLLAccess bare(table);
    ASSERT_EQ(bare.Load(kSystemLibrary, DT_NotDef), 0) << bare.LastMessage();
    EXPECT_STREQ(bare.LoadedPath(), kSystemLibrary);
}

TEST(DLLAccess, DirectoryOfTypeThatHoldsNoLibraryFails) {
    AccessPathTable table;
    table.SetAccessPath("DT_Codecs", "/nonexistent-dir");
    DLLAccess dll(table);
    EXPECT_EQ(dll.Load(PROBE_LIBRARY_NAME, DT_Codecs), 1);
    EXPECT_STREQ(dll.LastMessage(), "Unable to load library");
}

TEST(DLLAccess, LoadForwardsEveryStoredPathOnce) {
    ResetProbe();
    AccessPathTable table;
    table.SetAccessPath("DT_Common", "/common");
    table.SetAccessPath("DT_Codecs", "/codecs/");
    table.SetAccessPath("Other", "/other");
    DLLAccess dll(table);
    ASSERT_EQ(dll.Load(kProbePath.c_str(), 0), 0);
    Probe probe = ProbeOf(dll);
    // Three paths arrive in a single call, as one block. "Other" is no type name but is forwarded
    // like the rest.
    ASSERT_EQ(probe.count(), 1);
    char block[256];
    // The probe returns 0 for a block that does not fit, so this also shows that 256 bytes were
    // enough.
    ASSERT_GT(probe.lastBlock(block, sizeof block), 0);
    EXPECT_EQ(EntriesOf(block), (std::map<std::string, std::string>{
                                    {"DT_Common", "/common/"},
                                    {"DT_Codecs", "/codecs/"},
                                    {"Other", "/other/"},
                                }));
}

TEST(DLLAccess, EmptyTableIsNotForwarded) {
    ResetProbe();
    AccessPathTable table;
    DLLAccess dll(table);
    ASSERT_EQ(dll.Load(kProbePath.c_str(), 0), 0);
    // The probe does export SetDLLAccessPath, so a count of 0 means the loader made no call, not
    // that it found nothing to call.
    EXPECT_EQ(ProbeOf(dll).count(), 0);
}

TEST(DLLAccess, LibraryWithoutAccessPathExportLoads) {
    AccessPathTable table;
    table.SetAccessPath("DT_Common", kProbeDir.c_str());
    DLLAccess dll(table);
    EXPECT_EQ(dll.Load(PLAIN_LIBRARY_NAME, DT_Common), 0);
    EXPECT_EQ(dll.LastError(), 0);
    EXPECT_TRUE(dll.IsLoaded());
    // The failed search for the export leaves its message behind although the load succeeded.
    // Success has to be judged by the return value or LastError, not by an empty message.
    EXPECT_STREQ(dll.LastMessage(), "Symbol not found");
    typedef int (*Answer)();
    auto answer = SymbolOf<Answer>(dll, "PlainLibraryAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
}
