// Shared fixtures of the dialog tests: an opened toolkit that finds the plug-in's own dialog
// templates and bitmaps, the plug-in's strings, automation checks around every test, and pictures
// of what the dialogs show.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "fakes/TestHostEnvironment.h"
#include "favorites/PtrList.h"
#include "mjgui/mjgui.h"

class Favorite;

namespace dialog_test {

// Answers the toolkit's template and bitmap requests from the plug-in's resource tables while
// it exists.
class PluginResources final : public MJResourceProvider {
public:
    PluginResources();
    ~PluginResources();
    PluginResources(const PluginResources&) = delete;
    PluginResources& operator=(const PluginResources&) = delete;

    const MJDialogTemplate* FindDialogTemplate(DWORD resourceId) override;
    bool FindBitmapData(DWORD resourceId, const BYTE** data, size_t* size) override;

    // Bitmaps are not found while this is set, as when the strip is missing.
    bool hideBitmaps = false;

private:
    MJResourceProvider* previous_;
};

// A list of folder names as the manager's GetFolderNames fills it; frees its strings.
class FolderNames {
public:
    FolderNames(std::initializer_list<const char*> names);
    ~FolderNames() { list_.DeleteStrings(); }
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;
    const PtrList* List() const { return &list_; }

private:
    PtrList list_;
};

// Every test starts with no automation answers queued and ends with none left over, no script
// that left its dialog open and no request that found no answer.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestHostEnvironment host;
    PluginResources resources;
};

// Where pictures go: the directory named by MJ_DIALOG_PICTURES (created when missing), else a
// directory under the system's temporary directory.
std::string PicturePath(const std::string& name);

// A PNG file decoded for pixel checks; empty when it cannot be read.
class Picture {
public:
    explicit Picture(const std::string& path);
    bool IsLoaded() const { return image_.IsLoaded(); }
    int Width() const { return image_.GetWidth(); }
    int Height() const { return image_.GetHeight(); }
    COLORREF Pixel(int x, int y) const { return image_.GetPixel(x, y); }
    // The pixels of a rectangle, row by row.
    std::vector<COLORREF> Block(int x, int y, int width, int height) const;

private:
    CMJBitmapImage image_;
};

// The button's picture as pixels, row by row; empty without one.
std::vector<COLORREF> ImagePixels(const CMJBitmapImage* image);
// Icon n of the strip as pixels, with the strip's transparent colour replaced by face.
std::vector<COLORREF> StripIconPixels(int n, COLORREF face);

}  // namespace dialog_test
