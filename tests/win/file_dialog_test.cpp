// The system's open and save dialogs as the program asks them, answered by
// pressing their buttons from inside their own modal loop.
#include "win32/base/FileDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tulma {
namespace {

namespace fs = std::filesystem;

// The button the next dialog gets pressed, and what its name box held then.
UINT_PTR answerTimer = 0;
int answer = IDCANCEL;
std::wstring offeredName;

BOOL CALLBACK FindDialog(HWND w, LPARAM found) {
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    if (IsWindowVisible(w) && std::wstring(cls) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = w;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindNameBox(HWND w, LPARAM found) {
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    // The name box is the dialog's first edit, or the edit of its combo box.
    if (std::wstring(cls) == L"Edit" && IsWindowVisible(w)) {
        *reinterpret_cast<HWND*>(found) = w;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK PressWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return; // not up yet: the timer comes again
    KillTimer(nullptr, answerTimer);
    HWND name = nullptr;
    EnumChildWindows(dialog, FindNameBox, reinterpret_cast<LPARAM>(&name));
    wchar_t text[MAX_PATH] = {};
    if (name) GetWindowTextW(name, text, MAX_PATH);
    offeredName = text;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
}

std::optional<fs::path> Answer(bool save, const FileDialogRequest& request, int button) {
    answer = button;
    offeredName.clear();
    answerTimer = SetTimer(nullptr, 0, 50, PressWhenShown);
    auto chosen = save ? AskFileToSave(request) : AskFileToOpen(request);
    KillTimer(nullptr, answerTimer);
    return chosen;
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
        const auto chosen = Answer(c.save, request, c.button);
        EXPECT_EQ(offeredName, c.fileName);
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value());
        if (!chosen) continue;
        EXPECT_TRUE(fs::equivalent(chosen->parent_path(), dir)) << chosen->string();
        EXPECT_EQ(chosen->filename().wstring(), *c.chosen);
    }
}

} // namespace
} // namespace tulma
