// Shared fixtures of the toolkit tests: an opened toolkit, a resource provider the tests fill,
// and a small PNG writer for bitmap resources.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mjgui/mjgui.h"

namespace toolkit_test {

// Dialog templates and bitmaps by resource ID, installed as the toolkit's provider.
class TestResources final : public MJResourceProvider {
public:
    TestResources() { MJSetResourceProvider(this); }
    ~TestResources() { MJSetResourceProvider(nullptr); }

    void AddDialog(DWORD id, const char* title, SHORT cx, SHORT cy,
                   std::vector<MJDialogItemTemplate> items);
    void AddBitmap(DWORD id, std::vector<BYTE> png) { m_bitmaps[id] = std::move(png); }

    const MJDialogTemplate* FindDialogTemplate(DWORD resourceId) override;
    bool FindBitmapData(DWORD resourceId, const BYTE** data, size_t* size) override;

private:
    struct Dialog {
        MJDialogTemplate header;
        std::vector<MJDialogItemTemplate> items;
    };
    std::map<DWORD, Dialog> m_dialogs;
    std::map<DWORD, std::vector<BYTE>> m_bitmaps;
};

// An uncompressed RGB PNG whose pixels come from colorAt(x, y) (a COLORREF).
std::vector<BYTE> MakePng(int width, int height, const std::function<COLORREF(int, int)>& colorAt);

// Every test starts with no queued automation answers, the real clock and no fixed mapping.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Template item shorthands.
inline MJDialogItemTemplate Button(WORD id, const char* text, SHORT x, SHORT y, DWORD style = 0) {
    return {id, "BUTTON", text, 0x50010000u | style, 0, x, y, 50, 14};
}
inline MJDialogItemTemplate Item(WORD id, const char* cls, const char* text, DWORD style, SHORT x,
                                 SHORT y, SHORT cx, SHORT cy) {
    return {id, cls, text, 0x50000000u | style, 0, x, y, cx, cy};
}

}  // namespace toolkit_test
