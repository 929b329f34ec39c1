/*
 * Checks how a 32-bit image becomes the rectangles of a window region, and how the difference
 * between two images is bounded. Small images are drawn as text and passed as a PixelView, which
 * only points at the pixels, so the image must outlive the view. ScanOpaqueRuns yields one
 * rectangle for each horizontal run of opaque pixels, BatchRegionRuns widens the runs and splits
 * them into batches, and RegionDataBytes lays a batch out as bytes. ScanRegionRects gives the
 * widened rectangles in one list, against which the batches are compared. Rectangles exclude their
 * right and bottom edges throughout.
 */
#include "widget/RegionScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tulma {
namespace {

// Passed both as the transparent colour and as the tolerance. As a tolerance it is zero in each
// channel, so only pure black counts as transparent.
constexpr Colour kBlack = Rgb(0, 0, 0);

// An image drawn in characters, top row first: '.' is pure black, '#' white,
// 'r', 'g', 'b' are the darkest red, green and blue (one step above black).
struct TextImage {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    // The last value is the stride, counted in pixels; these images have no padding, so it equals
    // the width.
    PixelView View() const { return {pixels.data(), width, height, width}; }
};

// The width comes from the first row, so all rows must be equally long. An unknown character
// becomes black, and an empty list gives a 0 by 0 image.
TextImage FromRows(const std::vector<std::string>& rows) {
    TextImage img;
    img.height = static_cast<int>(rows.size());
    img.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const auto& row : rows)
        for (char ch : row) {
            std::uint32_t p = 0;
            if (ch == '#') p = 0xFFFFFF;
            if (ch == 'r') p = 0x010000;
            if (ch == 'g') p = 0x000100;
            if (ch == 'b') p = 0x000001;
            if (ch == 'a') p = 0xFFFFFFFF; // white, the top byte set
            if (ch == 'A') p = 0xFF000000; // black, the top byte set
            img.pixels.push_back(p);
        }
    return img;
}

// The right and bottom edges are outside, so {0, 0, 1, 1} covers the single pixel 0,0.
bool Covers(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

TEST(RegionScan, RunsOfEachRow) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Rect> runs;
    };
    // In the row end case the white pixels ending row 0 and starting row 1 are neighbours in
    // memory. They must still give two runs, {2, 0, 4, 1} and {0, 1, 2, 2}, because a run never
    // crosses into the next row.
    const Case cases[] = {
        {"all black", {"....", "....", "...."}, {}},
        {"full row gives one run", {"#####"}, {{0, 0, 5, 1}}},
        {"alternating gives one per pixel", {"#.#.#."}, {{0, 0, 1, 1}, {2, 0, 3, 1}, {4, 0, 5, 1}}},
        {"one step above black is opaque", {"r.g.b"}, {{0, 0, 1, 1}, {2, 0, 3, 1}, {4, 0, 5, 1}}},
        {"runs end at the row end",
         {"..##", "##..", ".##."},
         {{2, 0, 4, 1}, {0, 1, 2, 1 + 1}, {1, 2, 3, 3}}},
        {"adjacent black pixels", {"#..##...#"}, {{0, 0, 1, 1}, {3, 0, 5, 1}, {8, 0, 9, 1}}},
    };
    for (const Case& c : cases) {
        const TextImage img = FromRows(c.rows);
        EXPECT_EQ(ScanOpaqueRuns(img.View(), kBlack, kBlack), c.runs) << c.name;
    }
}

TEST(RegionScan, TransparentPixelRule) {
    struct Case {
        std::uint32_t pixel; // 0x00RRGGBB
        Colour transparent, tolerance;
        bool expected;
    };
    // The tolerance reaches upwards only, from the transparent value to that value plus the
    // tolerance, capped at 255. In the second group red may be 10 to 15, green only 20 and blue 30
    // to 255. So red 0x0F (15) passes and 0x10 (16) fails, as does blue 0x1D (29). One channel out
    // of range makes the pixel opaque.
    const Case cases[] = {
        {0x000000, kBlack, kBlack, true},
        {0x010000, kBlack, kBlack, false},
        {0x000001, kBlack, kBlack, false},
        {0xFF000000, kBlack, kBlack, true}, // the unused top byte is ignored
        // transparent R10 G20 B30 with tolerance R5 G0 B255
        {0x0A141E, Rgb(10, 20, 30), Rgb(5, 0, 255), true},
        {0x0F14FF, Rgb(10, 20, 30), Rgb(5, 0, 255), true},  // both upper ends, blue capped
        {0x1014FF, Rgb(10, 20, 30), Rgb(5, 0, 255), false}, // red one past its range
        {0x0A151E, Rgb(10, 20, 30), Rgb(5, 0, 255), false}, // green outside a zero tolerance
        {0x09141E, Rgb(10, 20, 30), Rgb(5, 0, 255), false}, // red below the low end
        {0x0A141D, Rgb(10, 20, 30), Rgb(5, 0, 255), false}, // blue below the low end
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTransparentPixel(c.pixel, c.transparent, c.tolerance), c.expected)
            << std::hex << c.pixel;
}

TEST(RegionScan, GrowCoversExactlyTheEightNeighbours) {
    const std::vector<std::vector<std::string>> images = {
        {".....", "..#..", "....."},
        {"#...#", ".....", "..#.."},
        {"##.#.", "....#", "#.#.#", "....."},
        {"#"},
    };
    for (const auto& rows : images) {
        const TextImage img = FromRows(rows);
        for (int grow : {0, 1}) {
            const auto rects = ScanRegionRects(img.View(), kBlack, kBlack, grow);
            // Looks two pixels past each side, one more than a growth of 1 can reach, so
            // rectangles that are too large are caught as well as those too small.
            for (int y = -2; y < img.height + 2; ++y)
                for (int x = -2; x < img.width + 2; ++x) {
                    // The expected answer is worked out independently of the scanner: a point is
                    // covered when an opaque pixel lies within grow steps of it, diagonals
                    // included. With grow 0 only the pixel itself is looked at.
                    bool near = false;
                    for (int dy = -grow; dy <= grow; ++dy)
                        for (int dx = -grow; dx <= grow; ++dx) {
                            const int sx = x + dx, sy = y + dy;
                            // The range check must come first, since x and y also run outside the
                            // image and rows may not be indexed there.
                            if (sx >= 0 && sy >= 0 && sx < img.width && sy < img.height &&
                                rows[sy][sx] == '#')
                                near = true;
                        }
                    EXPECT_EQ(Covers(rects, x, y), near)
                        << rows[0] << " grow " << grow << " at " << x << "," << y;
                }
        }
    }
}

TEST(RegionScan, GrownRectsAreNotClipped) {
    const TextImage img = FromRows({"#..", "...", "..#"});
    // The pixel at 0,0 grows to {-1, -1, 2, 2} and the one at 2,2 to {1, 1, 4, 4}. Both leave the
    // 3 by 3 image and overlap at 1,1, and they are neither cut nor merged.
    const std::vector<Rect> expected = {{-1, -1, 2, 2}, {1, 1, 4, 4}};
    EXPECT_EQ(ScanRegionRects(img.View(), kBlack, kBlack, 1), expected);
}

TEST(RegionScan, StrideSkipsPaddingPixels) {
    // Two rows of width 2 stored with a stride of 3; the padding is opaque.
    const std::vector<std::uint32_t> px = {0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF};
    // Row 1 begins at index 3, the stride, so its opaque pixel is index 4, at column 1. Reading by
    // width instead would start row 1 at the padding in index 2 and find a run at column 0.
    const std::vector<Rect> expected = {{0, 0, 1, 1}, {1, 1, 2, 2}};
    EXPECT_EQ(ScanOpaqueRuns({px.data(), 2, 2, 3}, kBlack, kBlack), expected);
}

TEST(RegionScan, UnreadableImagesAreRefused) {
    const std::uint32_t px[4] = {};
    struct Case {
        const char* name;
        PixelView view;
    };
    // Each entry breaks one rule: pixels must exist when the size is not zero, the stride may not
    // be less than the width, and neither side may be negative.
    const Case bad[] = {
        {"no pixels", {nullptr, 2, 2, 2}},
        {"short stride", {px, 2, 2, 1}},
        {"negative width", {px, -1, 2, 2}},
        {"negative height", {px, 2, -1, 2}},
    };
    const PixelView good{px, 2, 2, 2};
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ScanOpaqueRuns(c.view, kBlack, kBlack), std::invalid_argument);
        // A bad view is refused in either position, so both orders are tried against a good one.
        EXPECT_THROW(ChangedBounds(c.view, good), std::invalid_argument);
        EXPECT_THROW(ChangedBounds(good, c.view), std::invalid_argument);
        EXPECT_THROW(PixelSnapshot().Keep(c.view), std::invalid_argument);
    }
    // A null pointer is accepted when the image has no pixels; it gives no runs and does not
    // throw.
    EXPECT_TRUE(ScanOpaqueRuns({nullptr, 0, 0, 0}, kBlack, kBlack).empty());
}

TEST(RegionScan, ChangedBoundsHoldEveryChangedPixel) {
    struct Case {
        const char* name;
        std::vector<std::string> before, after;
        std::optional<Rect> changed;
    };
    // The result is one rectangle around all differences, so two changed corners give the whole
    // image. When the sizes differ, it spans the larger width and the larger height: 2 by 2
    // against 3 by 1 gives 3 by 2. A change in the top byte alone is no change.
    const Case cases[] = {
        {"the same", {"#..", ".r."}, {"#..", ".r."}, std::nullopt},
        {"one pixel", {"#..", "..."}, {"#..", "..#"}, Rect{2, 1, 3, 2}},
        {"a colour only", {"#..", "..."}, {"r..", "..."}, Rect{0, 0, 1, 1}},
        {"the top byte only", {"#.", ".."}, {"a.", "A."}, std::nullopt},
        {"two corners", {"#..", "..."}, {"...", "..#"}, Rect{0, 0, 3, 2}},
        {"another size", {"##", "##"}, {"..."}, Rect{0, 0, 3, 2}},
        {"from nothing", {}, {".."}, Rect{0, 0, 2, 1}},
        {"nothing twice", {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const TextImage before = FromRows(c.before), after = FromRows(c.after);
        EXPECT_EQ(ChangedBounds(before.View(), after.View()), c.changed) << c.name;
    }
}

TEST(RegionScan, SnapshotKeepsACopy) {
    // Two rows of width 2 stored with a stride of 3: the copy drops the padding.
    std::vector<std::uint32_t> px = {0xFFFFFF, 0, 7, 0, 0xFFFFFF, 7};
    // The view points into px, so the single values written below are seen through it at once. The
    // snapshot must hold its own pixels, or it would change with them and report no difference.
    const PixelView view{px.data(), 2, 2, 3};
    PixelSnapshot shown;
    EXPECT_EQ(shown.Changes(view), (Rect{0, 0, 2, 2})) << "nothing shown yet";
    shown.Keep(view);
    EXPECT_EQ(shown.Changes(view), std::nullopt);
    px[2] = 9; // padding
    EXPECT_EQ(shown.Changes(view), std::nullopt);
    // Index 3 is the start of row 1 because the stride is 3. A step of 1 in blue is enough to
    // count as a change.
    px[3] = 1; // row 1, column 0
    EXPECT_EQ(shown.Changes(view), (Rect{0, 1, 1, 2}));
    // After Forget the snapshot behaves as if nothing had been shown, so the whole image is
    // reported again.
    shown.Forget();
    EXPECT_EQ(shown.Changes(view), (Rect{0, 0, 2, 2}));
}

// `runs` single-pixel runs: rows of 100 alternating pixels, the last row shorter.
TextImage AlternatingRuns(int runs) {
    // Runs sit on even columns with a black pixel after each, so no two of them join. Run 250, for
    // example, goes to row 2, column 100.
    const int perRow = 100;
    TextImage img;
    img.width = 2 * perRow;
    // Rounds up to whole rows: 350 runs need (350 + 99) / 100 = 4. With no runs one black row is
    // kept, so the image itself is not empty.
    img.height = runs == 0 ? 1 : (runs + perRow - 1) / perRow;
    img.pixels.assign(static_cast<std::size_t>(img.width) * img.height, 0);
    for (int i = 0; i < runs; ++i)
        img.pixels[static_cast<std::size_t>(i / perRow) * img.width + 2 * (i % perRow)] = 0x336699;
    return img;
}

TEST(RegionScan, BatchesFollowTheGrowingBuffer) {
    struct Case {
        int runs;
        std::vector<int> counts, capacities;
    };
    // The capacity grows in steps of 100 up to 2000, so 101 runs need 200 and 350 need 400. A
    // batch that reaches 2000 is closed and another follows, even if it stays empty: 2000 runs
    // give batches of 2000 and 0. Later batches keep the capacity of 2000, and no runs at all
    // still give one empty batch.
    const Case cases[] = {
        {0, {0}, {100}},
        {1, {1}, {100}},
        {100, {100}, {100}},
        {101, {101}, {200}},
        {350, {350}, {400}},
        {2000, {2000, 0}, {2000, 2000}},
        {2001, {2000, 1}, {2000, 2000}},
        {4500, {2000, 2000, 500}, {2000, 2000, 2000}},
    };
    for (const Case& c : cases) {
        const TextImage img = AlternatingRuns(c.runs);
        const auto runs = ScanOpaqueRuns(img.View(), kBlack, kBlack);
        ASSERT_EQ(static_cast<int>(runs.size()), c.runs);
        for (int grow : {0, 1}) {
            const auto batches = BatchRegionRuns(runs, grow);
            ASSERT_EQ(batches.size(), c.counts.size()) << c.runs;
            std::vector<Rect> joined;
            for (std::size_t i = 0; i < batches.size(); ++i) {
                const RegionBatch& b = batches[i];
                EXPECT_EQ(static_cast<int>(b.rects.size()), c.counts[i])
                    << c.runs << " batch " << i;
                EXPECT_EQ(b.capacity, c.capacities[i]) << c.runs << " batch " << i;
                // The bound holds the runs of the batch, not their widening.
                Rect bound = kEmptyRegionBound;
                // The batches hold the runs in order, one rectangle each, so joined.size() is the
                // index of this batch's first run. With 4500 runs the third batch starts at 4000.
                // For an empty batch the loop does not run and the bound stays kEmptyRegionBound.
                for (std::size_t k = joined.size(); k < joined.size() + b.rects.size(); ++k) {
                    const Rect& r = runs[k];
                    bound = {std::min(bound.left, r.left), std::min(bound.top, r.top),
                             std::max(bound.right, r.right), std::max(bound.bottom, r.bottom)};
                }
                EXPECT_EQ(b.bound, bound) << c.runs << " batch " << i;
                joined.insert(joined.end(), b.rects.begin(), b.rects.end());
            }
            // Batching changes nothing of the shape.
            EXPECT_EQ(joined, ScanRegionRects(img.View(), kBlack, kBlack, grow)) << c.runs;
        }
    }
}

std::int32_t ReadInt32(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t u = 0;
    // Puts the lowest byte first. The value is built unsigned, so shifting into the top bit is
    // well defined, and the final cast brings back negative edges such as -1.
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

TEST(RegionScan, RegionDataLayout) {
    struct Case {
        RegionBatch batch;
        std::size_t bytes;
    };
    // The length follows the capacity and not the number of rectangles: 32 + 16 * 100 = 1632, and
    // 3232 for 200. In the second case the rectangles reach beyond the bound, which must be
    // written as given and not worked out again from them.
    const Case cases[] = {
        {{{}, kEmptyRegionBound, 100}, 1632},
        {{{{-1, -1, 2, 2}, {4, 0, 9, 3}}, {0, 0, 8, 2}, 100}, 1632},
        {{{{1, 2, 3, 4}}, {1, 2, 3, 4}, 200}, 3232},
    };
    for (const Case& c : cases) {
        const auto bytes = RegionDataBytes(c.batch);
        ASSERT_EQ(bytes.size(), c.bytes);
        // The header takes 32 bytes: its own length, the value 1, the rectangle count, a zero and
        // the four edges of the bound.
        EXPECT_EQ(ReadInt32(bytes, 0), 32);
        EXPECT_EQ(ReadInt32(bytes, 4), 1);
        EXPECT_EQ(ReadInt32(bytes, 8), static_cast<std::int32_t>(c.batch.rects.size()));
        EXPECT_EQ(ReadInt32(bytes, 12), 0);
        EXPECT_EQ((Rect{ReadInt32(bytes, 16), ReadInt32(bytes, 20), ReadInt32(bytes, 24),
                        ReadInt32(bytes, 28)}),
                  c.batch.bound);
        for (std::size_t i = 0; i < c.batch.rects.size(); ++i) {
            // Rectangles follow the header without gaps, 16 bytes each for four 32-bit edges, so
            // the second one starts at byte 48.
            const std::size_t at = 32 + 16 * i;
            EXPECT_EQ((Rect{ReadInt32(bytes, at), ReadInt32(bytes, at + 4),
                            ReadInt32(bytes, at + 8), ReadInt32(bytes, at + 12)}),
                      c.batch.rects[i]);
        }
    }
    // Two rectangles with a capacity of 1 would not fit into 32 + 16 bytes, so the call must throw
    // instead of writing past the end or dropping one.
    RegionBatch overfull{{{0, 0, 1, 1}, {1, 0, 2, 1}}, {0, 0, 2, 1}, 1};
    EXPECT_THROW(RegionDataBytes(overfull), std::invalid_argument);
}

} // namespace
} // namespace tulma
