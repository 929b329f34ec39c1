// The system's open and save dialogs as the program asks them, answered by
// pressing their buttons from inside their own modal loop.
#include "win32/base/FileDialog.h"

#include "win/TestWindows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tulma {
namespace {

namespace fs = std::filesystem;

// The file the dialog gives when `button` is pressed, and what its name box
// offered then.
std::optional<fs::path> Answer(bool save, const FileDialogRequest& request, int button,
                               std::wstring& offered) {
    test::DialogAnswerer answerer(button, [&offered](HWND dialog) {
        // The name box: the dialog's first visible edit (in a combo box on newer systems).
        EnumChildWindows(
            dialog,
            [](HWND w, LPARAM out) -> BOOL {
                wchar_t cls[16] = {};
                GetClassNameW(w, cls, 16);
                if (std::wstring(cls) != L"Edit" || !IsWindowVisible(w)) return TRUE;
                *reinterpret_cast<std::wstring*>(out) = test::WindowText(w);
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&offered));
    });
    return save ? AskFileToSave(request) : AskFileToOpen(request);
}

class FileDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        dir = fs::path(temp) / (L"tulma-file-dialog-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / L"바다.bmp") << "BM";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(FileDialog, GivesTheChosenFileOrNoneWhenCancelled) {
    struct Case {
        const char* what;
        bool save;
        std::wstring fileName;
        const wchar_t* extension;
        int button;
        std::optional<std::wstring> chosen; // a name in the folder; none: cancelled
    } cases[] = {
        {"save, the offered name with the extension added", true, L"기념일", L"ics", IDOK,
         L"기념일.ics"},
        {"save cancelled", true, L"기념일", L"ics", IDCANCEL, std::nullopt},
        {"open an existing picture", false, L"바다.bmp", nullptr, IDOK, L"바다.bmp"},
        {"open cancelled", false, L"바다.bmp", nullptr, IDCANCEL, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDialogRequest request;
        request.filter = L"iCalendar (*.ics)|*.ics|BMP (*.bmp)|*.bmp|*.*|*.*";
        request.initialFolder = dir.wstring();
        request.fileName = c.fileName;
        request.extension = c.extension;
        std::wstring offered;
        const auto chosen = Answer(c.save, request, c.button, offered);
        EXPECT_EQ(offered, c.fileName);
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value());
        if (!chosen) continue;
        EXPECT_TRUE(fs::equivalent(chosen->parent_path(), dir)) << chosen->string();
        EXPECT_EQ(chosen->filename().wstring(), *c.chosen);
    }
}

} // namespace
} // namespace tulma
