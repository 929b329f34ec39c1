// The 32-bit BMP writer and reader: the file layout, a read-back, and saves
// that fail without touching the old file.
#include "widget/BmpFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

namespace tulma {
namespace {

namespace fs = std::filesystem;

// Reads four bytes as a little-endian number, whatever the byte order of the machine. The top byte
// is widened to unsigned before its shift, since a promoted int shifted by 24 could reach the sign
// bit. Nothing checks the range: at + 3 must lie inside the vector.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// A file that cannot be opened reads as an empty vector, so comparing it with expected bytes fails
// instead of throwing. Binary mode keeps Windows from translating line ends inside pixel data.
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Replaces the whole content of an existing file. A failed open or write is not reported; the
// long-name test relies on that when it probes.
void WriteAll(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Lists direct children only, so what lies inside a subfolder has to be checked separately. The
// set makes comparisons independent of the order the directory is walked in.
std::set<fs::path> Names(const fs::path& folder) {
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// Red holds the row and green the column, so a flipped row or swapped channel shows: pixel (2, 1)
// is 0x8001025A. Both must stay below 256 or they spill into the next channel. With a zero or
// negative size the loops set nothing.
ArgbBitmap Sample(int w, int h) {
    ArgbBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, 0x80000000u | (static_cast<Argb>(y) << 16) | (x << 8) | 0x5A);
    return b;
}

class WallpaperBmp : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tulma-bmp-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, because the tests compare the folder's
        // full list of names.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(WallpaperBmp, HeaderAndBottomUpRows) {
    struct Case {
        int w, h;
    } cases[] = {{3, 2}, {1, 1}, {17, 5}};
    for (const auto& c : cases) {
        const ArgbBitmap b = Sample(c.w, c.h);
        const fs::path file = dir / "TulmaCalendar.bmp";
        // All three sizes go to the same path, so the 1 x 1 save (58 bytes) also has to replace
        // the longer 3 x 2 file (78 bytes).
        ASSERT_TRUE(SaveBmp32(b, file).ok);
        const auto bytes = ReadAll(file);
        const std::size_t image = static_cast<std::size_t>(c.w) * c.h * 4;
        // Fatal on purpose: the reads at fixed offsets below need these bytes. Rows of 32-bit
        // pixels are multiples of four bytes already, so no padding is counted.
        ASSERT_EQ(bytes.size(), 54 + image);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(U32(bytes, 2), 54 + image); // file size
        EXPECT_EQ(U32(bytes, 10), 54u);       // pixel offset
        EXPECT_EQ(U32(bytes, 14), 40u);       // BITMAPINFOHEADER
        EXPECT_EQ(U32(bytes, 18), static_cast<std::uint32_t>(c.w));
        EXPECT_EQ(U32(bytes, 22), static_cast<std::uint32_t>(c.h)); // positive: bottom-up
        EXPECT_EQ(U16(bytes, 26), 1);                               // planes
        EXPECT_EQ(U16(bytes, 28), 32);                              // bits per pixel
        EXPECT_EQ(U32(bytes, 30), 0u);                              // BI_RGB
        EXPECT_EQ(U32(bytes, 34), image);
        // The first stored row is the picture's bottom row, as B, G, R, A.
        const std::size_t first = 54;
        EXPECT_EQ(bytes[first + 0], 0x5A);
        EXPECT_EQ(bytes[first + 1], 0);
        EXPECT_EQ(bytes[first + 2], c.h - 1);
        EXPECT_EQ(bytes[first + 3], 0x80);
        // For 3 x 2 this is 54 + 12 = 66, the start of the picture's top row, whose red byte is 0.
        const std::size_t lastRow = 54 + static_cast<std::size_t>(c.h - 1) * c.w * 4;
        EXPECT_EQ(bytes[lastRow + 2], 0);
        // Ties the saved file to the encoder, which lets the other tests use EncodeBmp32 for their
        // expected bytes.
        EXPECT_EQ(bytes, EncodeBmp32(b));

        ArgbBitmap back;
        ASSERT_TRUE(LoadBmp(file, back).ok);
        ASSERT_EQ(back.Width(), c.w);
        ASSERT_EQ(back.Height(), c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(back.Pixel(x, y), b.Pixel(x, y));
        EXPECT_EQ(Names(dir), std::set<fs::path>{"TulmaCalendar.bmp"}); // no temporary file left
    }
}

// The writer's temporary file is one of its own beside the target: a file
// that happens to be named like the target plus ".tmp" stays as it was, a
// target name at the usual limit of 255 characters still saves, and nothing
// but the target is left behind.
TEST_F(WallpaperBmp, SavesUnderAnyNameAndLeavesOtherFilesAlone) {
    // The length includes the extension: 255 gives 251 letters and ".bmp". It must be at least 4,
    // or the unsigned subtraction wraps.
    const auto named = [](std::size_t length) { return std::string(length - 4, 'a') + ".bmp"; };
    struct Case {
        const char* name;
        fs::path file;
    } cases[] = {
        {"usual", "TulmaCalendar.bmp"}, {"Korean", fs::path(u8"바탕화면 달력.bmp")},
        {"252 characters", named(252)}, {"253 characters", named(253)},
        {"254 characters", named(254)}, {"255 characters", named(255)},
    };
    const std::vector<std::uint8_t> unrelated{4, 5, 6};
    WriteAll(dir / "TulmaCalendar.bmp.tmp", unrelated);
    const ArgbBitmap picture = Sample(5, 3);
    for (const auto& c : cases) {
        // Where the file system takes no name this long, no save can.
        const fs::path probe = dir / fs::path::string_type(c.file.native().size(), 'p');
        WriteAll(probe, {1});
        const bool nameFits = fs::exists(probe);
        // Must go before the folder is listed, or the probe would be among the expected names.
        fs::remove(probe);
        if (!nameFits) {
            std::cout << "skipped, the file system refuses a name of " << c.name << '\n';
            continue;
        }
        // Taken anew for each case, since pictures saved by earlier cases stay in the folder.
        std::set<fs::path> expected = Names(dir);
        expected.insert(c.file);
        const FileResult r = SaveBmp32(picture, dir / c.file);
        ASSERT_TRUE(r.ok) << c.name;
        EXPECT_EQ(ReadAll(dir / c.file), EncodeBmp32(picture)) << c.name;
        EXPECT_EQ(Names(dir), expected) << c.name;
        EXPECT_EQ(ReadAll(dir / "TulmaCalendar.bmp.tmp"), unrelated) << c.name;
    }
}

TEST_F(WallpaperBmp, ReplacesAnOldFile) {
    const fs::path file = dir / "TulmaCalendar.bmp";
    // The old file's 1000 bytes outlast the new 54 + 64 = 118, so any tail left over would break
    // the comparison.
    WriteAll(file, std::vector<std::uint8_t>(1000, 7));
    ASSERT_TRUE(SaveBmp32(Sample(4, 4), file).ok);
    EXPECT_EQ(ReadAll(file), EncodeBmp32(Sample(4, 4)));
}

TEST_F(WallpaperBmp, FailedSaveKeepsTheOldFile) {
    struct Case {
        const char* name;
        fs::path target;
        bool oldIsFolder; // a folder in the target's place cannot be replaced
        bool oldFile;     // an old picture stands at the target
        int w, h;         // of the picture saved
    } cases[] = {
        {"missing folder", dir / "no such folder" / "TulmaCalendar.bmp", false, false, 2, 2},
        {"folder in the way", dir / "TulmaCalendar.bmp", true, false, 2, 2},
        {"empty picture", dir / "TulmaCalendar.bmp", false, true, 0, 0},
        {"negative size", dir / "Other.bmp", false, false, -3, 5},
    };
    const std::vector<std::uint8_t> old = EncodeBmp32(Sample(3, 3));
    for (const auto& c : cases) {
        if (c.oldIsFolder) {
            fs::create_directories(c.target);
            // Names does not look inside the target folder, so this file shows whether its content
            // survived the failed save.
            WriteAll(c.target / "keep", {1, 2, 3});
        }
        if (c.oldFile) WriteAll(c.target, old);
        const std::set<fs::path> before = Names(dir);
        const FileResult r = SaveBmp32(Sample(c.w, c.h), c.target);
        EXPECT_FALSE(r.ok) << c.name;
        // The message names the target, not a temporary file.
        EXPECT_NE(r.error.find(L'"' + c.target.wstring() + L'"'), std::wstring::npos) << c.name;
        EXPECT_EQ(Names(dir), before) << c.name;
        if (c.oldIsFolder) {
            EXPECT_TRUE(fs::is_directory(c.target));
            EXPECT_EQ(ReadAll(c.target / "keep"), (std::vector<std::uint8_t>{1, 2, 3}));
        } else if (c.oldFile) {
            EXPECT_EQ(ReadAll(c.target), old) << c.name;
        } else {
            EXPECT_FALSE(fs::exists(c.target)) << c.name;
        }
        // Two cases share one path: the folder must be gone before the next case can write its old
        // picture there.
        fs::remove_all(c.target);
    }
}

TEST_F(WallpaperBmp, ReaderRefusesBadFiles) {
    const auto good = EncodeBmp32(Sample(3, 3));
    auto badMagic = good;
    badMagic[0] = 'X';
    auto bits16 = good;
    bits16[28] = 16;
    auto compressed = good;
    compressed[30] = 3;
    // Leaves 85 of 90 bytes, so the last stored row has 7 of its 12.
    const std::vector<std::uint8_t> truncated(good.begin(), good.end() - 5);
    // Ends halfway through the width field at offset 18.
    const std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 20);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"magic", badMagic},
                 {"16 bpp", bits16},
                 {"bitfields", compressed},
                 {"truncated rows", truncated},
                 {"header only", headerOnly}};
    for (const auto& c : cases) {
        const fs::path file = dir / "bad.bmp";
        WriteAll(file, c.bytes);
        // Starts at 1 x 1 while the headers are based on a 3 x 3 picture, so a changed width would
        // reveal a partial load.
        ArgbBitmap out(1, 1, 0xFFFFFFFF);
        const FileResult r = LoadBmp(file, out);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(L"bad.bmp"), std::wstring::npos) << c.name;
        EXPECT_EQ(out.Width(), 1) << c.name; // untouched
    }
}

TEST_F(WallpaperBmp, ReadsTopDown24Bit) {
    // 2 x 2, 24 bpp, top-down: rows padded to 8 bytes.
    std::vector<std::uint8_t> b(54 + 16, 0);
    // The file size at offset 2 and the image size at offset 34 stay zero; the load is expected to
    // succeed without them.
    b[0] = 'B';
    b[1] = 'M';
    b[10] = 54;
    b[14] = 40;
    b[18] = 2;
    // A negative height marks top-down rows. It is stored as FE FF FF FF, converted to unsigned
    // before shifting.
    const std::int32_t h = -2;
    for (int i = 0; i < 4; ++i)
        b[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(h) >> (8 * i));
    b[26] = 1;
    b[28] = 24;
    const std::uint8_t px[] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    std::copy(std::begin(px), std::end(px), b.begin() + 54);
    WriteAll(dir / "td.bmp", b);
    ArgbBitmap out;
    ASSERT_TRUE(LoadBmp(dir / "td.bmp", out).ok);
    // Bytes 1, 2, 3 are blue, green, red; the file has no alpha, so the reader supplies 0xFF.
    EXPECT_EQ(out.Pixel(0, 0), 0xFF030201u);
    EXPECT_EQ(out.Pixel(1, 0), 0xFF060504u);
    // Starts at byte 8 of the pixel data, past the two padding bytes; read bottom-up, this pixel
    // would land at (0, 0).
    EXPECT_EQ(out.Pixel(0, 1), 0xFF090807u);
    EXPECT_EQ(out.Pixel(1, 1), 0xFF0C0B0Au);
}

} // namespace
} // namespace tulma
