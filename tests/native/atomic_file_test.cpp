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

} // namespace
} // namespace tulma
