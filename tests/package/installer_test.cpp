// The Windows Installer package under Wine's msiexec, as a user meets it:
// installed per user with its Start menu shortcut, its entry in Apps and its
// handler of webcal: links, the installed program started from there, a
// newer package installed over it while it runs (the widget back once the upgrade is done), the
// same package again, an older one refused, and an uninstall while the widget runs that leaves
// nothing of the program but the user's settings.
#include "settings/RunValue.h"
#include "settings/SettingsStore.h"
#include "win/RunningProgram.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <msi.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tulma {
namespace {

using test::RunningProgram;
using test::Wide;

struct Package {
    std::wstring path, version;
};

Package Older() {
    return {Wide(TULMA_OLDER_MSI), Wide(TULMA_OLDER_VERSION)};
}
Package Newer() {
    return {Wide(TULMA_NEWER_MSI), Wide(TULMA_NEWER_VERSION)};
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring result;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK) result = path;
    CoTaskMemFree(path);
    return result;
}
std::wstring InstallFolder() {
    return KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Tulma Calendar";
}
std::wstring InstalledProgram() {
    return InstallFolder() + L"\\TulmaCalendar.exe";
}
std::wstring Shortcut() {
    return KnownFolder(FOLDERID_Programs) + L"\\Tulma Calendar.lnk";
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> FolderContents(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0)
            names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

// msiexec with these arguments, to its end; its exit code.
long Msiexec(const std::wstring& arguments) {
    std::wstring cmd = L"msiexec.exe " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return -1;
    long code = -1;
    if (WaitForSingleObject(pi.hProcess, 300000) == WAIT_OBJECT_0) {
        DWORD exit = 0;
        GetExitCodeProcess(pi.hProcess, &exit);
        code = static_cast<long>(exit);
    }
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
}
long Install(const Package& p) {
    return Msiexec(L"/i \"" + p.path + L"\" /qn");
}
long Uninstall(const Package& p) {
    return Msiexec(L"/x \"" + p.path + L"\" /qn");
}

// The installed products of the package's upgrade code.
std::vector<std::wstring> InstalledProducts() {
    std::vector<std::wstring> found;
    const std::wstring upgradeCode = Wide(TULMA_UPGRADE_CODE);
    wchar_t product[39];
    for (DWORD i = 0; MsiEnumRelatedProductsW(upgradeCode.c_str(), 0, i, product) == ERROR_SUCCESS;
         ++i)
        found.push_back(product);
    return found;
}

std::wstring ProductInfo(const std::wstring& product, LPCWSTR property) {
    wchar_t value[512] = L"";
    DWORD size = ARRAYSIZE(value);
    if (MsiGetProductInfoW(product.c_str(), property, value, &size) != ERROR_SUCCESS)
        return L"(none)";
    return value;
}

std::wstring ShortcutTarget(const std::wstring& link) {
    std::wstring target;
    IShellLinkW* shell = nullptr;
    if (FAILED(
            CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&shell))))
        return target;
    IPersistFile* file = nullptr;
    wchar_t path[MAX_PATH] = L"";
    if (SUCCEEDED(shell->QueryInterface(IID_PPV_ARGS(&file))) &&
        SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
        SUCCEEDED(shell->GetPath(path, MAX_PATH, nullptr, 0)))
        target = path;
    if (file) file->Release();
    shell->Release();
    return target;
}

bool ReadRunValue(std::wstring& value) {
    wchar_t data[1024] = L"";
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName, RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS)
        return false;
    value = data;
    return true;
}
void WriteRunValue(const std::wstring& value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// The ids of the processes running the installed program.
std::vector<DWORD> InstalledProgramProcesses() {
    std::vector<DWORD> found;
    const std::wstring program = InstalledProgram();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process) continue;
        wchar_t image[MAX_PATH * 2] = L"";
        DWORD size = ARRAYSIZE(image);
        if (QueryFullProcessImageNameW(process, 0, image, &size) &&
            CompareStringOrdinal(image, -1, program.c_str(), -1, TRUE) == CSTR_EQUAL)
            found.push_back(entry.th32ProcessID);
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
}

// The widget the installer started again: once its calendar and clock are
// shown, closed as a user closes it. False when it did not come up in time
// or did not end.
bool CloseRestartedWidget() {
    DWORD pid = 0;
    const bool shown = test::WaitUntil(
        [&] {
            for (DWORD p : InstalledProgramProcesses()) {
                HWND calendar = test::FindProcessWindow(p, RunningProgram::kCalendarClass);
                HWND clock = test::FindProcessWindow(p, RunningProgram::kClockClass);
                if (calendar && clock && IsWindowVisible(calendar) && IsWindowVisible(clock)) {
                    pid = p;
                    return true;
                }
            }
            return false;
        },
        30000);
    if (!shown) return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process) return false;
    PostMessageW(test::FindProcessWindow(pid, RunningProgram::kMainWindowClass), WM_CLOSE, 0, 0);
    const bool ended = test::WaitUntil([&] { return test::Ended(process); }, 30000);
    CloseHandle(process);
    return ended;
}

// A text value of HKCU, or none.
std::optional<std::wstring> UserText(const wchar_t* key, const wchar_t* name) {
    wchar_t data[1024] = L"";
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, data, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(data);
}

constexpr wchar_t kWebcalKey[] = L"Software\\Classes\\webcal";

// The installed program is this user's handler of webcal: links.
void ExpectWebcalHandler() {
    const std::wstring program = L"\"" + InstalledProgram() + L"\"";
    EXPECT_EQ(UserText(kWebcalKey, L"URL Protocol"), L"") << "a URL protocol";
    EXPECT_EQ(UserText(L"Software\\Classes\\webcal\\DefaultIcon", nullptr), program + L",0");
    const std::optional<std::wstring> command =
        UserText(L"Software\\Classes\\webcal\\shell\\open\\command", nullptr);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(CompareStringOrdinal(command->c_str(), -1, (program + L" \"%1\"").c_str(), -1, TRUE),
              CSTR_EQUAL)
        << testing::PrintToString(*command);
}

// Every value of the settings key, by name: type and data.
using Snapshot = std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>>;
Snapshot SettingsSnapshot() {
    Snapshot values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameSize = ARRAYSIZE(name), type = 0, dataSize = 4096;
        std::vector<BYTE> data(dataSize);
        if (RegEnumValueW(key, i, name, &nameSize, nullptr, &type, data.data(), &dataSize) !=
            ERROR_SUCCESS)
            break;
        data.resize(dataSize);
        values[name] = {type, data};
    }
    RegCloseKey(key);
    return values;
}

class Installer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // Nothing of an earlier run: no installed product, no settings, no Run value.
    static void Clean() {
        for (const std::wstring& product : InstalledProducts())
            Msiexec(L"/x " + product + L" /qn");
        test::ForgetProgramRegistry();
    }
    static void ExpectInstalled(const Package& p) {
        const std::vector<std::wstring> products = InstalledProducts();
        ASSERT_EQ(products.size(), 1u) << "one copy of the program";
        EXPECT_EQ(ProductInfo(products[0], INSTALLPROPERTY_VERSIONSTRING), p.version);
        EXPECT_EQ(ProductInfo(products[0], INSTALLPROPERTY_PUBLISHER), L"Tulma Utility");
        EXPECT_EQ(FolderContents(InstallFolder()),
                  (std::vector<std::wstring>{L"LICENSE.txt", L"TulmaCalendar.exe"}));
        EXPECT_TRUE(Exists(Shortcut()));
        ExpectWebcalHandler();
    }
    static void ExpectRemoved() {
        EXPECT_TRUE(InstalledProducts().empty());
        EXPECT_FALSE(Exists(InstallFolder())) << "files left behind";
        EXPECT_FALSE(Exists(Shortcut()));
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tulma Utility", 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND)
            << "the installer's own key stays";
        if (key) RegCloseKey(key);
        key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kWebcalKey, 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND)
            << "the webcal: handler stays";
        if (key) RegCloseKey(key);
    }
};

TEST_F(Installer, InstallsUpgradesAndUninstallsWhileTheWidgetRuns) {
    // A fresh install: the files, the shortcut, the entry in Apps.
    ASSERT_EQ(Install(Older()), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectInstalled(Older()));
    EXPECT_EQ(CompareStringOrdinal(ShortcutTarget(Shortcut()).c_str(), -1,
                                   InstalledProgram().c_str(), -1, TRUE),
              CSTR_EQUAL);

    // The installed program starts from there and shows its two windows; its
    // settings, saved as it closes, are the user's from now on.
    {
        RunningProgram program(InstalledProgram());
        ASSERT_TRUE(program.WaitForWindows(30000));
        PostMessageW(program.Window(RunningProgram::kMainWindowClass), WM_CLOSE, 0, 0);
        ASSERT_EQ(program.WaitForExit(30000), 0);
    }
    const std::wstring marker = L"set by the user";
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"InstallerTestMarker", REG_SZ, marker.c_str(),
                    static_cast<DWORD>((marker.size() + 1) * sizeof(wchar_t)));
    const Snapshot settings = SettingsSnapshot();
    ASSERT_GT(settings.size(), 20u);
    // The installed copy registered itself, by its installed path (a portable
    // copy does not: tests/win/app_single_instance_test.cpp).
    std::wstring run;
    ASSERT_TRUE(ReadRunValue(run));
    EXPECT_EQ(CompareStringOrdinal(run.c_str(), -1, (L"\"" + InstalledProgram() + L"\"").c_str(),
                                   -1, TRUE),
              CSTR_EQUAL)
        << "Run value: " << testing::PrintToString(run);

    // A newer package over the running widget: it is closed, replaced and
    // started again, and the settings and the Run value stay as they were.
    {
        RunningProgram program(InstalledProgram());
        ASSERT_TRUE(program.WaitForWindows(30000));
        ASSERT_EQ(Install(Newer()), 0);
        EXPECT_EQ(program.WaitForExit(0), 0) << "the installer closed the widget";
    }
    EXPECT_TRUE(CloseRestartedWidget()) << "the upgrade started the widget again";
    ASSERT_NO_FATAL_FAILURE(ExpectInstalled(Newer()));
    EXPECT_EQ(SettingsSnapshot(), settings);
    std::wstring runAfter;
    EXPECT_TRUE(ReadRunValue(runAfter));
    EXPECT_EQ(runAfter, run);

    // The same package again, and an older one: still the one newer copy.
    EXPECT_EQ(Install(Newer()), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectInstalled(Newer()));
    EXPECT_NE(Install(Older()), 0) << "an older package is refused";
    ASSERT_NO_FATAL_FAILURE(ExpectInstalled(Newer()));

    // Uninstalled while the widget runs: it is closed, and everything of the
    // program goes but the user's settings.
    {
        RunningProgram program(InstalledProgram());
        ASSERT_TRUE(program.WaitForWindows(30000));
        ASSERT_EQ(Uninstall(Newer()), 0);
        EXPECT_EQ(program.WaitForExit(0), 0) << "the installer closed the widget";
    }
    ExpectRemoved();
    EXPECT_FALSE(ReadRunValue(run));
    EXPECT_EQ(SettingsSnapshot(), settings);
}

// The widget comes back after an upgrade that closed it, and only then: an
// upgrade while it is not running leaves it so. The installer starts it
// before it ends, so right after msiexec returns its process is there or not.
TEST_F(Installer, AnUpgradeStartsTheWidgetAgainOnlyWhenItHadClosedIt) {
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "not running");
        Clean();
        ASSERT_EQ(Install(Older()), 0);
        std::unique_ptr<RunningProgram> program;
        if (running) {
            program = std::make_unique<RunningProgram>(InstalledProgram());
            ASSERT_TRUE(program->WaitForWindows(30000));
        }
        ASSERT_EQ(Install(Newer()), 0);
        ASSERT_NO_FATAL_FAILURE(ExpectInstalled(Newer()));
        if (program) {
            EXPECT_EQ(program->WaitForExit(0), 0) << "the installer closed the widget";
            EXPECT_EQ(InstalledProgramProcesses().size(), 1u);
            EXPECT_TRUE(CloseRestartedWidget());
        } else {
            EXPECT_TRUE(InstalledProgramProcesses().empty()) << "started by the upgrade";
        }
        EXPECT_TRUE(InstalledProgramProcesses().empty());
    }
}

TEST_F(Installer, AWidgetThatDoesNotCloseStopsTheUninstallBeforeAnythingGoes) {
    ASSERT_EQ(Install(Older()), 0);
    RunningProgram program(InstalledProgram());
    ASSERT_TRUE(program.WaitForWindows(30000));
    program.Freeze();
    EXPECT_NE(Msiexec(L"/x \"" + Older().path + L"\" /qn TULMACLOSETIMEOUT=1000"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectInstalled(Older()));

    // Once it answers, it closes as it was asked, and the uninstall goes through.
    program.Thaw();
    EXPECT_EQ(program.WaitForExit(30000), 0);
    ASSERT_EQ(Uninstall(Older()), 0);
    ExpectRemoved();
}

TEST_F(Installer, UninstallRemovesTheRunValueOnlyWhenItStartsTheInstalledCopy) {
    struct Case {
        const wchar_t* name;
        std::wstring value;
        bool removed;
    };
    const Case cases[] = {
        {L"quoted, as the program writes it", L"\"" + InstalledProgram() + L"\"", true},
        {L"bare", InstalledProgram(), true},
        {L"in other letter case",
         L"\"" + KnownFolder(FOLDERID_LocalAppData) +
             L"\\PROGRAMS\\tulma calendar\\TULMACALENDAR.EXE\"",
         true},
        {L"a portable copy elsewhere", L"\"C:\\Tools\\Tulma\\TulmaCalendar.exe\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        ASSERT_EQ(Install(Older()), 0);
        WriteRunValue(c.value);
        ASSERT_EQ(Uninstall(Older()), 0);
        ExpectRemoved();
        std::wstring left;
        EXPECT_EQ(!ReadRunValue(left), c.removed);
        if (!c.removed) {
            EXPECT_EQ(left, c.value);
        }
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName);
    }
}

} // namespace
} // namespace tulma
