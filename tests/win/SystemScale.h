// A test program's cases at another system scale. Under Wine the scale is
// HKCU\Control Panel\Desktop LogPixels, read by every new process: the test
// sets it, runs this program again for the chosen cases with the scale in an
// environment variable, and puts the old value back.
#pragma once
#include <windows.h>

#include <string>

namespace tulma::test {

// LogPixels for the processes started after it; the old value comes back.
class SystemScale {
  public:
    SystemScale() {
        DWORD value = 0, size = sizeof value;
        had_ = RegGetValueW(HKEY_CURRENT_USER, kKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr,
                            &value, &size) == ERROR_SUCCESS;
        old_ = value;
    }
    ~SystemScale() {
        if (had_)
            Set(old_);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels");
    }
    SystemScale(const SystemScale&) = delete;
    SystemScale& operator=(const SystemScale&) = delete;
    static void Set(DWORD dpi) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
    }

  private:
    static constexpr wchar_t kKey[] = L"Control Panel\\Desktop";
    bool had_ = false;
    DWORD old_ = 0;
};

// The scale this process was started for by RunSelfAtScale; 0 in the
// process the test runner started.
inline int ScaleOfThisRun(const wchar_t* variable) {
    wchar_t value[16] = {};
    if (!GetEnvironmentVariableW(variable, value, 16)) return 0;
    return _wtoi(value);
}

// This test program again, only the cases `filter` names, with `variable`
// set to `dpi`; its exit code, or -1 when it could not start or run to its end.
inline long RunSelfAtScale(const wchar_t* variable, int dpi, const std::wstring& filter) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring cmd = L"\"" + std::wstring(self) + L"\" --gtest_filter=" + filter;
    SetEnvironmentVariableW(variable, std::to_wstring(dpi).c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    const BOOL started =
        CreateProcessW(self, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(variable, nullptr);
    if (!started) return -1;
    long result = -1;
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0) {
        DWORD code = 1;
        if (GetExitCodeProcess(pi.hProcess, &code)) result = static_cast<long>(code);
    } else {
        TerminateProcess(pi.hProcess, 1);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}

} // namespace tulma::test
