// The class factory as a host reaches it: GWCreateClass of the loaded plug-in.
#include <gtest/gtest.h>

#include "PluginHost.h"

namespace {

class ClassFactoryTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can call createClass
    // without a null check of their own.
    void SetUp() override { ASSERT_NE(plugin_.createClass, nullptr) << plugin_.error; }

    LoadedPlugin plugin_;
};

TEST_F(ClassFactoryTest, EachClassIdGivesAnObjectWithOneReferenceThatOneReleaseDestroys) {
    struct Case {
        const char* name;
        const CLSID* classId;
        const IID* primary;
        bool unknownIsPrimary;  // the sequencer answers IUnknown with its inner unknown
    };
    for (const Case& c :
         {Case{"FavoritesManager", &CLSID_FavoritesManager, &IID_IFavoritesManager, true},
          Case{"ScanSequencer", &CLSID_ScanSequencer, &IID_IScanSequencer, false}}) {
        SCOPED_TRACE(c.name);
        void* out = nullptr;
        ASSERT_EQ(plugin_.createClass(c.classId, &out), S_OK);
        ASSERT_NE(out, nullptr);
        // A cast from void* adjusts no address, so it relies on the factory returning a pointer
        // whose interface begins with the IUnknown methods.
        auto* object = static_cast<IUnknown*>(out);

        // The factory hands out the primary interface; IUnknown is one stable identity.
        void* unknown = nullptr;
        void* again = nullptr;
        void* primary = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IUnknown, &unknown), S_OK);
        ASSERT_EQ(object->QueryInterface(IID_IUnknown, &again), S_OK);
        ASSERT_EQ(object->QueryInterface(*c.primary, &primary), S_OK);
        EXPECT_EQ(primary, out);
        EXPECT_EQ(again, unknown);
        EXPECT_EQ(unknown == out, c.unknownIsPrimary);
        // The factory's reference and three queries make 4, so this Release leaves 3. For the
        // sequencer it goes through the inner unknown and the next ones through the primary
        // interface, which shows that both share one count.
        EXPECT_EQ(static_cast<IUnknown*>(again)->Release(), 3u);
        EXPECT_EQ(object->Release(), 2u);
        EXPECT_EQ(object->Release(), 1u);

        // The count the factory left is 1: one more AddRef gives 2, and the last Release 0.
        EXPECT_EQ(object->AddRef(), 2u);
        EXPECT_EQ(object->Release(), 1u);
        // The object is gone after this, and with it unknown, again and primary, which pointed
        // into it.
        EXPECT_EQ(object->Release(), 0u);
    }
}

TEST_F(ClassFactoryTest, EveryOtherClassIdGivesNotImplementedAndNull) {
    CLSID lastByte = CLSID_FavoritesManager;
    // Flipping one bit in the last byte catches a comparison that stops short of the full 16
    // bytes; changing Data1 below catches one that skips the start.
    lastByte.Data4[7] ^= 0x01;
    CLSID firstField = CLSID_ScanSequencer;
    firstField.Data1 += 1;
    // The last two are real identifiers, but of a service and an interface, so the factory must
    // not take them for classes.
    const CLSID* const others[] = {&lastByte, &firstField, &SID_FavoritesManager, &IID_IUnknown};
    for (const CLSID* classId : others) {
        // Starting from a non-null value proves that the factory itself writes null on failure.
        // The pointer is never dereferenced.
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(plugin_.createClass(classId, &out), E_NOTIMPL);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(ClassFactoryTest, ObjectsAreIndependent) {
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(plugin_.createClass(&CLSID_FavoritesManager, &first), S_OK);
    ASSERT_EQ(plugin_.createClass(&CLSID_FavoritesManager, &second), S_OK);
    // Both objects are alive here, so equal addresses could not come from reused memory.
    EXPECT_NE(first, second);
    EXPECT_EQ(static_cast<IUnknown*>(first)->Release(), 0u);
    EXPECT_EQ(static_cast<IUnknown*>(second)->Release(), 0u);
}

}  // namespace
