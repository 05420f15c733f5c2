// A small PNG reader for the tests: checks the file structure and decodes 8-bit RGB and RGBA
// images into rows of RGB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

struct PngImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;
    std::vector<Rgb> pixels;  // row by row; empty when only the header was read

    Rgb At(uint32_t x, uint32_t y) const { return pixels[size_t{y} * width + x]; }
};

// Reads the signature, the chunk layout and CRCs and IHDR; with `decode`, also the pixels.
// Returns false and sets `error` when the file is not a well-formed PNG of a supported kind.
bool ReadPng(const uint8_t* data, size_t size, bool decode, PngImage* image, std::string* error);
