/*
 * Checks the structure of a PNG held in memory and, when asked, turns it into RGB pixels. ReadPng
 * walks the chunks in order, takes the header fields from IHDR and joins the IDAT bodies. It then
 * inflates the joined data with zlib, has Unfilter rebuild the rows and copies the colours out. A
 * failure returns false with a message in error, and the image may already hold header fields by
 * then.
 */
#include "PngImage.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace {

uint32_t ReadBigEndian(const uint8_t* p) {
    // Each shifted byte is widened first, since a byte of 0x80 or more shifted by 24 would not fit
    // an int. The bytes 00 00 01 02 give 258.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a=10, b=20, c=15 the
// estimate is 15, the distances are 5, 5 and 0, and c is returned.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a);
    int pb = std::abs(p - b);
    int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

bool Unfilter(const std::vector<uint8_t>& raw, size_t stride, size_t bpp, uint32_t height,
              std::vector<uint8_t>* out, std::string* error) {
    // Each row is one filter byte followed by stride bytes. A 2x2 RGB image has stride 6 and needs
    // 14 bytes.
    if (raw.size() != (stride + 1) * height) {
        *error = "image data has the wrong length";
        return false;
    }
    out->assign(stride * height, 0);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        uint8_t* row = &(*out)[y * stride];
        // The row above comes from the output, because filters predict from rebuilt bytes and not
        // from the filtered ones.
        const uint8_t* prior = y > 0 ? &(*out)[(y - 1) * stride] : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= bpp ? row[i - bpp] : 0;
            int b = prior ? prior[i] : 0;
            int c = prior && i >= bpp ? prior[i - bpp] : 0;
            int predictor = 0;
            switch (filter) {
                case 0:
                    predictor = 0;
                    break;
                case 1:
                    predictor = a;
                    break;
                case 2:
                    predictor = b;
                    break;
                case 3:
                    predictor = (a + b) / 2;
                    break;
                case 4:
                    predictor = Paeth(a, b, c);
                    break;
                default:
                    *error = "unknown filter type";
                    return false;
            }
            // The sum wraps modulo 256, as the filters require: 200 + 100 is stored as 44.
            row[i] = static_cast<uint8_t>(in[i] + predictor);
        }
    }
    return true;
}

}  // namespace

bool ReadPng(const uint8_t* data, size_t size, bool decode, PngImage* image, std::string* error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) {
        *error = "no PNG signature";
        return false;
    }
    std::vector<uint8_t> compressed;
    bool sawHeader = false;
    bool sawEnd = false;
    size_t pos = 8;
    while (pos < size && !sawEnd) {
        // Length, type and CRC take 12 bytes even in an empty chunk, so this also keeps the
        // subtraction below from wrapping.
        if (size - pos < 12) {
            *error = "truncated chunk";
            return false;
        }
        uint32_t length = ReadBigEndian(data + pos);
        if (length > size - pos - 12) {
            *error = "chunk runs past the end";
            return false;
        }
        std::string type(reinterpret_cast<const char*>(data + pos + 4), 4);
        const uint8_t* body = data + pos + 8;
        uint32_t crc = ReadBigEndian(body + length);
        // The CRC covers the type and the body but not the length field, hence length + 4 bytes
        // starting at the type.
        if (crc32(crc32(0, nullptr, 0), data + pos + 4, length + 4) != crc) {
            *error = "bad CRC in " + type;
            return false;
        }
        if (!sawHeader && type != "IHDR") {
            *error = "IHDR is not the first chunk";
            return false;
        }
        if (type == "IHDR") {
            if (length != 13 || sawHeader) {
                *error = "bad IHDR";
                return false;
            }
            sawHeader = true;
            image->width = ReadBigEndian(body);
            image->height = ReadBigEndian(body + 4);
            image->bitDepth = body[8];
            image->colorType = body[9];
            if (body[10] != 0 || body[11] != 0 || body[12] != 0) {
                *error = "unsupported compression, filter or interlace method";
                return false;
            }
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks at any byte, so the pieces are
            // joined before inflating.
            compressed.insert(compressed.end(), body, body + length);
        } else if (type == "IEND") {
            sawEnd = true;
        }
        pos += size_t{length} + 12;
    }
    if (!sawEnd) {
        *error = "no IEND chunk";
        return false;
    }
    if (pos != size) {
        *error = "bytes after IEND";
        return false;
    }
    if (!decode) {
        return true;
    }
    size_t channels = image->colorType == 2 ? 3 : image->colorType == 6 ? 4 : 0;
    if (image->bitDepth != 8 || channels == 0 || image->width == 0 || image->height == 0) {
        *error = "only 8-bit RGB and RGBA images are decoded";
        return false;
    }
    size_t stride = image->width * channels;
    // The spare byte lets a stream that is one byte too long inflate, so that Unfilter's length
    // check rejects it; a longer one already fails in uncompress.
    std::vector<uint8_t> raw((stride + 1) * image->height + 1);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK) {
        *error = "image data does not inflate";
        return false;
    }
    raw.resize(rawSize);
    std::vector<uint8_t> bytes;
    if (!Unfilter(raw, stride, channels, image->height, &bytes, error)) {
        return false;
    }
    image->pixels.clear();
    // Steps by whole pixels; for RGBA the fourth byte, alpha, is skipped.
    for (size_t i = 0; i < bytes.size(); i += channels) {
        image->pixels.push_back(Rgb{bytes[i], bytes[i + 1], bytes[i + 2]});
    }
    return true;
}
