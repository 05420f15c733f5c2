// The class factory and the access-path export, with the component constructors replaced by this
// test's own (ModuleExports.cpp is compiled into the test without the components).
#include <gtest/gtest.h>

#include "binding/AccessPathTable.h"
#include "entry/ComponentFactory.h"
#include "entry/ModuleExports.h"
#include "fakes/CallLog.h"
#include "fakes/FakeUnknown.h"
#include "favorites/ComponentIds.h"

namespace {

// Defined before the two fakes because their constructors take it.
CallLog calls;
FakeUnknown manager(calls, "manager");
FakeUnknown sequencer(calls, "sequencer");
// Read by the replacement constructors at the end of the file, which then return null.
bool outOfMemory = false;
int managersMade = 0;
int sequencersMade = 0;

class ClassFactoryTest : public ::testing::Test {
protected:
    // These globals outlast a single test. The fakes' reference counts are not reset here, so a
    // test must release what it obtains.
    void SetUp() override {
        outOfMemory = false;
        managersMade = 0;
        sequencersMade = 0;
    }
};

TEST_F(ClassFactoryTest, EachClassIdMakesItsComponentAndTakesTheFirstReference) {
    struct Case {
        const CLSID* classId;
        FakeUnknown* object;
        // A pointer, so the counter is read after the call and not when the table is built.
        const int* made;
    };
    for (const Case& c : {Case{&CLSID_FavoritesManager, &manager, &managersMade},
                          Case{&CLSID_ScanSequencer, &sequencer, &sequencersMade}}) {
        void* out = nullptr;
        EXPECT_EQ(GWCreateClass(c.classId, &out), S_OK);
        EXPECT_EQ(out, static_cast<IUnknown*>(c.object));
        EXPECT_EQ(*c.made, 1);
        // The replacement constructors add no reference, so the one counted here was taken by
        // GWCreateClass for the caller.
        EXPECT_EQ(c.object->RefCount(), 1);
        c.object->Release();
    }
}

TEST_F(ClassFactoryTest, AFailedAllocationGivesOutOfMemoryAndNull) {
    outOfMemory = true;
    for (const CLSID* classId : {&CLSID_FavoritesManager, &CLSID_ScanSequencer}) {
        // Starts as a non-null value, so finding null afterwards proves that the factory wrote it.
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(GWCreateClass(classId, &out), E_OUTOFMEMORY);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(ClassFactoryTest, OtherClassIdsMakeNothing) {
    CLSID nearly = CLSID_ScanSequencer;
    // Changes one bit in the last byte, so a comparison that stops short of the full id would
    // wrongly match.
    nearly.Data4[7] ^= 0x80;
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(GWCreateClass(&nearly, &out), E_NOTIMPL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(managersMade + sequencersMade, 0);
}

TEST(SetDLLAccessPathExport, StoresTheBlocksDirectoriesInTheProcessTable) {
    // Entries end with a NUL and an empty entry ends the block. "DT_Codecs" has no "=", so it gets
    // no path, while the stored directory gains a closing slash.
    const char block[] = "DT_Update=/srv/update\0DT_Codecs\0\0";
    EXPECT_EQ(SetDLLAccessPath(block), 0);
    ASSERT_NE(TheAccessPathTable().GetAccessPath(DT_Update), nullptr);
    EXPECT_STREQ(TheAccessPathTable().GetAccessPath(DT_Update), "/srv/update/");
    EXPECT_EQ(TheAccessPathTable().GetAccessPath(DT_Codecs), nullptr);
    EXPECT_EQ(SetDLLAccessPath(nullptr), 0);
}

}  // namespace

// Stands outside the unnamed namespace so that the factory's call links to it. The attempt is
// counted even when it returns null.
IUnknown* NewFavoritesManager() {
    ++managersMade;
    return outOfMemory ? nullptr : static_cast<IUnknown*>(&manager);
}

IUnknown* NewScanSequencer() {
    ++sequencersMade;
    return outOfMemory ? nullptr : static_cast<IUnknown*>(&sequencer);
}
