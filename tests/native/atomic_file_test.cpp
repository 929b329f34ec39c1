// Whole-file writes: a reader sees the old file or the new one, and a
// failure leaves what stood and no temporary file.
#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tulma {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AtomicFileTest : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tulma-atomic-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
};

TEST_F(AtomicFileTest, WritesAndReplacesWhole) {
    const fs::path target = dir / fs::path(u8"기념일.ics");
    EXPECT_EQ(WriteFileAtomically(target, "first\r\n"), L"");
    EXPECT_EQ(ReadAll(target), "first\r\n");
    const std::string big(300000, 'z');
    EXPECT_EQ(WriteFileAtomically(target, big), L"");
    EXPECT_EQ(ReadAll(target), big);
    EXPECT_EQ(WriteFileAtomically(target, ""), L"");
    EXPECT_EQ(ReadAll(target), "");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, AFailureLeavesWhatStoodAndNoTemporaryFile) {
    const fs::path missing = dir / "no-such-folder" / fs::path(u8"기념일.ics");
    const std::wstring created = WriteFileAtomically(missing, "x");
    EXPECT_EQ(created.rfind(L"파일을 만들 수 없습니다: \"", 0), 0u) << created.size();
    EXPECT_EQ(created.substr(created.size() - 8), L"기념일.ics\"");
    EXPECT_FALSE(fs::exists(missing));

    // A folder where the file should go: the rename fails, the folder stays.
    const fs::path folder = dir / "days.ics";
    fs::create_directory(folder);
    fs::path inside = folder / "keep.txt";
    std::ofstream(inside) << "kept";
    const std::wstring replaced = WriteFileAtomically(folder, "new");
    EXPECT_EQ(replaced.rfind(L"파일을 바꾸지 못했습니다: \"", 0), 0u) << replaced.size();
    EXPECT_EQ(replaced.substr(replaced.size() - 9), L"days.ics\"");
    EXPECT_EQ(ReadAll(inside), "kept");
    EXPECT_EQ(Entries(), 1u) << "a temporary file was left behind";
}

// Pieces written and then given up (a failed encoder, an exception): the
// target keeps its old bytes and the temporary file goes; other files in
// the folder, temporary-looking ones included, are never touched.
TEST_F(AtomicFileTest, AWriterGivenUpLeavesTheTargetAndItsNeighbours) {
    const fs::path target = dir / "wallpaper.bmp";
    const fs::path neighbour = dir / "~tulma-0000000000000000.tmp";
    std::ofstream(target, std::ios::binary) << "old";
    std::ofstream(neighbour, std::ios::binary) << "someone else's";
    for (const bool completed : {false, true}) {
        WholeFileWriter file(target);
        ASSERT_TRUE(file.Create());
        EXPECT_EQ(Entries(), 3u);
        ASSERT_TRUE(file.Write("new", 3));
        if (completed) {
            EXPECT_TRUE(file.Complete());
        }
    }
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(ReadAll(neighbour), "someone else's");
    EXPECT_EQ(Entries(), 2u);
}

// What a killed write leaves ("~tulma-" and sixteen hexadecimal digits) goes
// at the next write into that folder once it is a day old; nothing else, and
// nothing newer, is removed.
TEST_F(AtomicFileTest, TheNextWriteRemovesOnlyItsOwnStaleTemporaryFiles) {
    using namespace std::chrono_literals;
    const auto now = fs::file_time_type::clock::now();
    const struct {
        const char* name;
        fs::file_time_type::duration age;
        bool removed;
    } cases[] = {
        {"~tulma-0123456789abcdef.tmp", 25h, true},
        {"~tulma-ffffffffffffffff.tmp", 24h * 30, true},
        {"~tulma-0123456789abcde0.tmp", 23h, false},     // a day old at most
        {"~tulma-FEDCBA9876543210.tmp", 25h, false},     // not a name it makes
        {"~tulma-0123456789abcde.tmp", 25h, false},      // fifteen digits
        {"~tulma-0123456789abcdef0.tmp", 25h, false},    // seventeen
        {"~tulma-0123456789abcdeg.tmp", 25h, false},     // not hexadecimal
        {"~tulma-0123456789abcdef.tmp.bak", 25h, false}, // another name
        {"x~tulma-0123456789abcdef.tmp", 25h, false},    // another name
        {"~tulma-1111111111111111.TMP", 25h, false},     // another name
        {"tulma-0123456789abcdef.tmp", 25h, false},      // another name
        {"wallpaper.bmp", 24h * 30, false},
    };
    for (const auto& c : cases) {
        const fs::path p = dir / c.name;
        std::ofstream(p, std::ios::binary) << "left";
        fs::last_write_time(p, now - c.age);
    }
    // A folder of that name is not a file it left (Wine's C runtime cannot
    // date a folder back; it is then new and kept for its age as well).
    const fs::path folder = dir / "~tulma-aaaaaaaaaaaaaaaa.tmp";
    fs::create_directory(folder);
    std::error_code ignored;
    fs::last_write_time(folder, now - 48h, ignored);

    ASSERT_EQ(WriteFileAtomically(dir / "wallpaper.bmp", "new"), L"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(dir / c.name), !c.removed);
    }
    EXPECT_EQ(ReadAll(dir / "wallpaper.bmp"), "new");
    EXPECT_TRUE(fs::is_directory(folder));

    // Only in the folder written to.
    const fs::path other = dir / "other";
    fs::create_directory(other);
    const fs::path elsewhere = other / "~tulma-0123456789abcdef.tmp";
    std::ofstream(elsewhere, std::ios::binary) << "left";
    fs::last_write_time(elsewhere, now - 48h);
    ASSERT_EQ(WriteFileAtomically(dir / "days.ics", "x"), L"");
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_EQ(RemoveStaleTemporaryFiles(other, now), 1);
    EXPECT_FALSE(fs::exists(elsewhere));
}

TEST(OwnTemporaryName, IsExactlyTheWritersPattern) {
    EXPECT_TRUE(IsOwnTemporaryName(L"~tulma-00000000deadbeef.tmp"));
    for (const wchar_t* name :
         {L"", L"~tulma-.tmp", L"~tulma-00000000deadbeef", L"~tulma-00000000deadbee\u00e9.tmp",
          L"~TULMA-00000000deadbeef.tmp"})
        EXPECT_FALSE(IsOwnTemporaryName(name)) << name;
}

} // namespace
} // namespace tulma
