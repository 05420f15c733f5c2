// The embedded bitmaps are well-formed PNG files of the sizes the plug-in cuts them by, on their
// transparent colours, and the same bytes as the committed image files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PngImage.h"
#include "favorites/FavoritesResources.h"

namespace {

Rgb ToRgb(FavoritesBitmapColor color) {
    return Rgb{color.red, color.green, color.blue};
}

PngImage Decode(WORD number) {
    PngImage image;
    const MJBitmapResource* bitmap = FindBitmapResource(number);
    if (bitmap == nullptr) {
        ADD_FAILURE() << "no bitmap " << number;
        return image;
    }
    std::string error;
    EXPECT_TRUE(ReadPng(bitmap->png, bitmap->size, true, &image, &error))
        << number << ": " << error;
    return image;
}

TEST(Bitmaps, AreWellFormedPngsOfTheirSizes) {
    struct Case {
        WORD number;
        uint32_t width, height;
    } cases[] = {{121, 704, 16}, {101, 55, 80}, {142, 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const MJBitmapResource* bitmap = FindBitmapResource(c.number);
        ASSERT_NE(bitmap, nullptr);
        PngImage image;
        std::string error;
        ASSERT_TRUE(ReadPng(bitmap->png, bitmap->size, false, &image, &error)) << error;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.bitDepth, 8);
        EXPECT_EQ(image.colorType, 2);  // RGB without alpha: transparency is a key colour
    }
}

TEST(Bitmaps, EmbeddedBytesAreTheCommittedFiles) {
    const char* repo = std::getenv("MJ_REPO_DIR");
    ASSERT_NE(repo, nullptr);
    for (WORD number : {WORD{101}, WORD{121}, WORD{142}}) {
        SCOPED_TRACE(number);
        std::string path = std::string(repo) + "/favorites/resources/bitmaps/bitmap" +
                           std::to_string(number) + ".png";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        const MJBitmapResource* bitmap = FindBitmapResource(number);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->size, bytes.size());
        EXPECT_EQ(std::memcmp(bitmap->png, bytes.data(), bytes.size()), 0);
    }
}

// The checker itself rejects damaged files, so the tests above would notice a broken embedding.
TEST(Bitmaps, DamagedCopiesAreRejected) {
    const MJBitmapResource* bitmap = FindBitmapResource(142);
    ASSERT_NE(bitmap, nullptr);
    std::vector<uint8_t> copy(bitmap->png, bitmap->png + bitmap->size);
    PngImage image;
    std::string error;
    EXPECT_FALSE(ReadPng(copy.data(), copy.size() - 5, true, &image, &error));
    copy[40] ^= 0x01;  // inside the image data
    EXPECT_FALSE(ReadPng(copy.data(), copy.size(), true, &image, &error));
    EXPECT_FALSE(ReadPng(copy.data() + 1, copy.size() - 1, true, &image, &error));
}

std::vector<Rgb> Cell(const PngImage& image, uint32_t left, uint32_t top, uint32_t width,
                      uint32_t height) {
    std::vector<Rgb> cell;
    for (uint32_t y = top; y < top + height; ++y) {
        for (uint32_t x = left; x < left + width; ++x) {
            cell.push_back(image.At(x, y));
        }
    }
    return cell;
}

size_t CountOf(const std::vector<Rgb>& cell, Rgb color) {
    size_t n = 0;
    for (const Rgb& pixel : cell) {
        n += pixel == color;
    }
    return n;
}

// Every icon of the strip is drawn on the key colour and differs from every other icon, so the
// picker's 42 choices and the two folder states can be told apart.
TEST(Bitmaps, IconStripHoldsDistinctIconsOnTheKeyColour) {
    PngImage strip = Decode(kBitmapFavoriteIcons);
    ASSERT_EQ(strip.width, uint32_t(kFavoriteIconSize * kFavoriteIconCount));
    const Rgb key = ToRgb(kFavoriteIconsTransparent);
    EXPECT_EQ(key, (Rgb{255, 128, 255}));
    EXPECT_EQ(strip.At(0, 0), key);
    std::vector<std::vector<Rgb>> icons;
    for (int n = 0; n < kFavoriteIconCount; ++n) {
        SCOPED_TRACE(n);
        icons.push_back(
            Cell(strip, n * kFavoriteIconSize, 0, kFavoriteIconSize, kFavoriteIconSize));
        size_t transparent = CountOf(icons.back(), key);
        EXPECT_GT(transparent, 0u);
        EXPECT_GE(icons.back().size() - transparent, 32u);  // a visible picture, not a speck
        for (int m = 0; m < n; ++m) {
            EXPECT_NE(icons[m], icons[n]) << "icon " << n << " repeats icon " << m;
        }
    }
}

// The four faces of the Options button: background key colour around each, and a different
// picture for each state.
TEST(Bitmaps, OptionsButtonHasFourFacesOnTheKeyColour) {
    PngImage button = Decode(kBitmapOptionsButton);
    ASSERT_EQ(button.height, 80u);
    const Rgb key = ToRgb(kOptionsButtonTransparent);
    EXPECT_EQ(key, (Rgb{255, 0, 255}));
    std::vector<std::vector<Rgb>> faces;
    for (uint32_t face = 0; face < 4; ++face) {
        SCOPED_TRACE(face);
        faces.push_back(Cell(button, 0, face * 20, 55, 20));
        EXPECT_EQ(button.At(1, face * 20 + 1), key);
        EXPECT_EQ(button.At(53, face * 20 + 18), key);
        size_t transparent = CountOf(faces.back(), key);
        EXPECT_GT(transparent, faces.back().size() / 2);
        EXPECT_LT(transparent, faces.back().size());
        for (uint32_t other = 0; other < face; ++other) {
            EXPECT_NE(faces[other], faces[face]) << "face " << face << " repeats " << other;
        }
    }
}

TEST(Bitmaps, VisualFavoritesIconIsDrawnOnItsKeyColour) {
    PngImage icon = Decode(kBitmapVisualFavoritesIcon);
    ASSERT_EQ(icon.width, 16u);
    const Rgb key = ToRgb(kVisualFavoritesIconTransparent);
    EXPECT_EQ(icon.At(0, 0), key);
    EXPECT_EQ(icon.At(15, 0), key);
    size_t transparent = CountOf(icon.pixels, key);
    EXPECT_GT(transparent, 0u);
    EXPECT_LT(transparent, icon.pixels.size() / 2);
}

}  // namespace
