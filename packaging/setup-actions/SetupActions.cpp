// The Windows Installer package's own actions, in a DLL the package carries:
// closing a running copy of the installed program before its files are
// replaced or removed and starting it again once an upgrade is done, and the
// program's start-with-Windows value, which the program writes itself (so
// Windows Installer does not know it): removed by an uninstall, kept by an
// upgrade.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t kProgramFile[] = L"TulmaCalendar.exe";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValueName[] = L"TulmaCalendar";
// A private property of the installing session: the Run value an upgrade found.
constexpr wchar_t kRememberedRunValue[] = L"TulmaRememberedRunValue";
// Another, set when the installation closed a running copy: the package
// starts the program again at its end, as the Restart Manager does for
// applications registered for restart (Wine's msiexec has none).
constexpr wchar_t kClosedRunningProgram[] = L"TulmaClosedRunningProgram";
// Long enough for the program to save its settings, short enough that a
// hung copy does not hold the installer for long. The public property
// TULMACLOSETIMEOUT (milliseconds, up to ten minutes) sets another.
constexpr DWORD kCloseTimeoutMs = 30000;
constexpr DWORD kLongestCloseTimeoutMs = 600000;

std::wstring Property(MSIHANDLE install, const wchar_t* name) {
    wchar_t probe[1] = L"";
    DWORD size = 0;
    if (MsiGetPropertyW(install, name, probe, &size) != ERROR_MORE_DATA) return {};
    std::wstring value(++size, L'\0');
    if (MsiGetPropertyW(install, name, value.data(), &size) != ERROR_SUCCESS) return {};
    value.resize(size);
    return value;
}

// The installed program's full path: INSTALLDIR ends with a backslash.
std::wstring InstalledProgram(MSIHANDLE install) {
    std::wstring dir = Property(install, L"INSTALLDIR");
    if (dir.empty()) return {};
    if (dir.back() != L'\\') dir += L'\\';
    return dir + kProgramFile;
}

bool SamePath(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A line in the installer's log; with a message type that asks for it, also a
// message box at the user interface levels that show one.
int Report(MSIHANDLE install, INSTALLMESSAGE type, const std::wstring& text) {
    PMSIHANDLE record = MsiCreateRecord(0);
    MsiRecordSetStringW(record, 0, text.c_str());
    return MsiProcessMessage(install, type, record);
}

struct Running {
    HANDLE process;
    DWORD id;
};

// The processes started from `program`, opened so they can be waited on.
std::vector<Running> ProcessesOf(const std::wstring& program) {
    std::vector<Running> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (!SamePath(entry.szExeFile, kProgramFile)) continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                                     entry.th32ProcessID);
        if (!process) continue;
        wchar_t image[MAX_PATH * 2] = L"";
        DWORD size = ARRAYSIZE(image);
        if (QueryFullProcessImageNameW(process, 0, image, &size) && SamePath(image, program))
            found.push_back({process, entry.th32ProcessID});
        else
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
}

// Every top-level window of the process, hidden ones too, is asked to close:
// the program ends on a close of any of its windows, saving its settings.
void AskToClose(DWORD processId) {
    EnumWindows(
        [](HWND window, LPARAM lp) -> BOOL {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == static_cast<DWORD>(lp)) PostMessageW(window, WM_CLOSE, 0, 0);
            return TRUE;
        },
        static_cast<LPARAM>(processId));
}

// The Run value's data when it starts `program`, in double quotes as the
// program writes it or bare; otherwise empty.
std::wstring RunValueOf(const std::wstring& program) {
    HKEY key = nullptr;
    if (program.empty() ||
        RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    wchar_t data[MAX_PATH * 2 + 4] = L"";
    DWORD size = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    std::wstring value;
    if (RegQueryValueExW(key, kRunValueName, nullptr, &type, reinterpret_cast<BYTE*>(data),
                         &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::wstring_view command(data, size / sizeof(wchar_t));
        while (!command.empty() && command.back() == L'\0')
            command.remove_suffix(1);
        std::wstring_view path = command;
        if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"')
            path = path.substr(1, path.size() - 2);
        if (SamePath(path, program)) value = command;
    }
    RegCloseKey(key);
    return value;
}

} // namespace

// Before any file is touched: a copy of the program running from the folder
// being installed into or removed is closed the way a user closes it. When it
// does not end in time the installation stops, before anything has changed.
extern "C" __declspec(dllexport) UINT __stdcall CloseRunningProgram(MSIHANDLE install) {
    const std::wstring program = InstalledProgram(install);
    if (program.empty()) return ERROR_SUCCESS;
    std::vector<Running> running = ProcessesOf(program);
    if (running.empty()) return ERROR_SUCCESS;
    Report(install, INSTALLMESSAGE_INFO, L"Closing the running " + program);
    for (const Running& r : running)
        AskToClose(r.id);

    DWORD timeout = kCloseTimeoutMs;
    const std::wstring asked = Property(install, L"TULMACLOSETIMEOUT");
    if (!asked.empty() && asked.size() <= 7 &&
        asked.find_first_not_of(L"0123456789") == std::wstring::npos)
        timeout = std::min(static_cast<DWORD>(std::stoul(asked)), kLongestCloseTimeoutMs);

    bool allEnded = true;
    const ULONGLONG deadline = GetTickCount64() + timeout;
    for (const Running& r : running) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
        if (WaitForSingleObject(r.process, left) != WAIT_OBJECT_0) allEnded = false;
        CloseHandle(r.process);
    }
    if (allEnded) {
        MsiSetPropertyW(install, kClosedRunningProgram, L"1");
        return ERROR_SUCCESS;
    }
    Report(install, static_cast<INSTALLMESSAGE>(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONWARNING),
           L"Tulma Calendar(툴마 달력)이 실행 중이어서 닫지 못했습니다. 프로그램을 닫은 뒤 다시 "
           L"시도해 주세요.\r\n"
           L"Tulma Calendar is running and could not be closed. Close it and try again.");
    return ERROR_INSTALL_FAILURE;
}

// After an uninstall (not the removal of an older version by an upgrade): the
// Run value goes when it starts this installed copy. A value that starts a
// copy elsewhere (a portable one) is left to that copy.
extern "C" __declspec(dllexport) UINT __stdcall RemoveRunValue(MSIHANDLE install) {
    const std::wstring program = InstalledProgram(install);
    if (RunValueOf(program).empty()) return ERROR_SUCCESS;
    if (RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName) == ERROR_SUCCESS)
        Report(install, INSTALLMESSAGE_INFO, L"Removed the Run value of " + program);
    return ERROR_SUCCESS;
}

// An upgrade removes the older version before it installs the newer one.
// Windows Installer tells that removal it is part of an upgrade, so it keeps
// the Run value; Wine's does not. So the upgrade notes the value first ...
extern "C" __declspec(dllexport) UINT __stdcall RememberRunValue(MSIHANDLE install) {
    const std::wstring value = RunValueOf(InstalledProgram(install));
    if (!value.empty()) MsiSetPropertyW(install, kRememberedRunValue, value.c_str());
    return ERROR_SUCCESS;
}

// ... and puts it back when the older version's removal took it.
extern "C" __declspec(dllexport) UINT __stdcall RestoreRunValue(MSIHANDLE install) {
    const std::wstring value = Property(install, kRememberedRunValue);
    const std::wstring program = InstalledProgram(install);
    const bool present = RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName, RRF_RT_ANY,
                                      nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    if (value.empty() || present) return ERROR_SUCCESS;
    if (RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS)
        Report(install, INSTALLMESSAGE_INFO, L"Restored the Run value of " + program);
    return ERROR_SUCCESS;
}

// At the end of an installation that closed a running copy (an upgrade, or
// the same package again), the installed program is started again, detached
// from the installer. A program that does not start leaves the installation
// as it is: it is done, and the user can start the program from the Start menu.
extern "C" __declspec(dllexport) UINT __stdcall RestartClosedProgram(MSIHANDLE install) {
    if (Property(install, kClosedRunningProgram).empty()) return ERROR_SUCCESS;
    const std::wstring program = InstalledProgram(install);
    if (program.empty() || GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES)
        return ERROR_SUCCESS;
    std::wstring folder = Property(install, L"INSTALLDIR");
    std::wstring command = L"\"" + program + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Out of the installer's job where it lets go, so the program outlives it.
    const DWORD detached = CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT;
    BOOL started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE,
                                  detached | CREATE_BREAKAWAY_FROM_JOB, nullptr,
                                  folder.empty() ? nullptr : folder.c_str(), &si, &pi);
    if (!started)
        started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, detached,
                                 nullptr, folder.empty() ? nullptr : folder.c_str(), &si, &pi);
    if (!started) {
        Report(install, INSTALLMESSAGE_INFO,
               L"Could not start " + program + L" again: error " + std::to_wstring(GetLastError()));
        return ERROR_SUCCESS;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Report(install, INSTALLMESSAGE_INFO, L"Started " + program + L" again");
    return ERROR_SUCCESS;
}
