/*
 * Opens the toolkit for the whole test program, serves dialog templates and bitmaps to it from
 * memory, and builds PNG files from a colour function. TestResources answers lookups with pointers
 * into its own maps, so it must outlive whatever still reads them. MakePng collects the raw rows,
 * wraps them in an uncompressed zlib stream and frames that with Chunk, which relies on Put32 and
 * Crc. GuiTest resets the shared automation state before and after a test.
 */
#include "GuiTestSupport.h"

#include <array>

namespace toolkit_test {

namespace {

// Opens the toolkit once for the test program and closes it at the end.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { MJGuiInitialize(0); }
    void TearDown() override { MJGuiTerminate(); }
};

// Registered during static initialization, so it is in place before the tests run. Googletest
// takes ownership of the pointer.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Bitwise CRC-32 with reflected bits. The final inversion is left to the caller.
uint32_t Crc(const BYTE* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // The mask is all ones when the low bit is set and zero otherwise, so the polynomial
            // is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc;
}

void Put32(std::vector<BYTE>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<BYTE>(v >> shift));
    }
}

// The length counts the body alone, while the CRC covers type and body. An empty IEND thus has
// length 0 and a CRC over four bytes.
void Chunk(std::vector<BYTE>& out, const char* type, const std::vector<BYTE>& body) {
    Put32(out, static_cast<uint32_t>(body.size()));
    std::vector<BYTE> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, Crc(typed.data(), typed.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

void TestResources::AddDialog(DWORD id, const char* title, SHORT cx, SHORT cy,
                              std::vector<MJDialogItemTemplate> items) {
    Dialog& d = m_dialogs[id];
    // Must come before the header, which points into this vector.
    d.items = std::move(items);
    d.header = {title,
                0x80C80040u,
                0,
                0,
                cx,
                cy,
                "MS Sans Serif",
                8,
                static_cast<WORD>(d.items.size()),
                d.items.data()};
}

const MJDialogTemplate* TestResources::FindDialogTemplate(DWORD resourceId) {
    auto it = m_dialogs.find(resourceId);
    return it != m_dialogs.end() ? &it->second.header : nullptr;
}

bool TestResources::FindBitmapData(DWORD resourceId, const BYTE** data, size_t* size) {
    auto it = m_bitmaps.find(resourceId);
    if (it == m_bitmaps.end()) {
        return false;
    }
    *data = it->second.data();
    *size = it->second.size();
    return true;
}

std::vector<BYTE> MakePng(int width, int height, const std::function<COLORREF(int, int)>& colorAt) {
    std::vector<BYTE> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colorAt(x, y);
            raw.push_back(GetRValue(c));
            raw.push_back(GetGValue(c));
            raw.push_back(GetBValue(c));
        }
    }
    // zlib stream of stored deflate blocks.
    std::vector<BYTE> z = {0x78, 0x01};
    size_t pos = 0;
    // Runs at least once, so that empty input still yields a final block.
    do {
        // A stored block has a 16-bit length, hence the cap of 65535.
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<BYTE>(n));
        z.push_back(static_cast<BYTE>(n >> 8));
        // The length is repeated inverted: n = 3 gives 03 00 FC FF.
        z.push_back(static_cast<BYTE>(~n));
        z.push_back(static_cast<BYTE>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos),
                 raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 over the raw bytes, not over the blocks.
    uint32_t a = 1;
    uint32_t b = 0;
    for (BYTE v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<BYTE> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<BYTE> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    // Bit depth 8 and colour type 2 (RGB), then default compression, filter and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

void GuiTest::SetUp() {
    MJAutomationReset();
    MJTestSetManualClock(FALSE);
    CMJSystemInfo::SetScreenMappingFactors(0, 0);
}

void GuiTest::TearDown() {
    // Messages still waiting are run here, so that they do not reach the next test.
    MJTestProcessPostedMessages();
    MJTestSetManualClock(FALSE);
    EXPECT_EQ(MJAutomationPendingAnswers(), 0) << "a queued automation answer was never used";
    MJAutomationReset();
}

}  // namespace toolkit_test
