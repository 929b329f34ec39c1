/*
 * Reads and sets the desktop wallpaper by one of two routes, the shell's desktop object or the
 * registry. Query asks the shell first and falls through to the registry when Active Desktop is
 * off; the state it returns says which route applied. SetWallpaper does not ask again but takes
 * the route its flag names. A missing desktop object is thrown as an error, while values that
 * cannot be read just leave the state at its defaults.
 */
#include "win32/dialogs/WallpaperShell.h"

#include <windows.h>
#include <wininet.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <stdexcept>

#include "core/Texts.h"
#include "core/Utf8.h"
#include "win32/base/Com.h"

namespace tulma {

namespace {

// The shell's desktop object; empty where the system offers none.
void CreateActiveDesktop(ComPtr<IActiveDesktop>& desktop) {
    // The result is not returned: on failure the pointer stays null, and the callers test that.
    // COM must be initialised on the thread by then.
    CoCreateInstance(CLSID_ActiveDesktop, nullptr, CLSCTX_INPROC_SERVER, IID_IActiveDesktop,
                     reinterpret_cast<void**>(desktop.Out()));
}

// `out` is written only on success, so a caller keeps its earlier value when this returns false.
bool ReadString(HKEY key, const wchar_t* name, std::wstring& out) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
    // The registry counts bytes and may hold text without a terminator, so one character is added:
    // 10 bytes give 5 + 1 = 6 characters.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got) !=
        ERROR_SUCCESS)
        return false;
    // The second call reports the bytes really read; stored terminators are then stripped, or they
    // would count as part of the string.
    text.resize(got / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    out = text;
    return true;
}

} // namespace

WallpaperState WinWallpaperShell::Query() {
    WallpaperState state;
    // Opened outside the block below, so the desktop object is released before COM is closed.
    ComScope com;
    {
        ComPtr<IActiveDesktop> desktop;
        CreateActiveDesktop(desktop);
        if (!desktop) throw std::runtime_error(ToUtf8(texts::kNoDesktopObject));
        // A shell that cannot tell (E_NOTIMPL under Wine) leaves the record zeroed: off.
        COMPONENTSOPT options{};
        options.dwSize = sizeof options; // 12
        if (SUCCEEDED(desktop->GetDesktopItemOptions(&options, 0)))
            state.activeDesktopOn = options.fActiveDesktop != 0;
        if (state.activeDesktopOn) {
            wchar_t path[MAX_PATH] = {};
            if (SUCCEEDED(desktop->GetWallpaper(path, MAX_PATH, 0))) state.path = path;
            WALLPAPEROPT wp{};
            wp.dwSize = sizeof wp; // 8
            if (SUCCEEDED(desktop->GetWallpaperOptions(&wp, 0)))
                state.stretched = wp.dwStyle == WPSTYLE_STRETCH;
        }
        if (state.activeDesktopOn) return state;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return state;
    // A value of another type ends the reading; what was read stays.
    std::wstring style;
    // The style is read only after the path succeeded; if the style fails, the path stays and
    // `stretched` keeps its default.
    if (ReadString(key, L"Wallpaper", state.path) && ReadString(key, L"WallpaperStyle", style))
        state.stretched = style == L"2";
    RegCloseKey(key);
    return state;
}

void WinWallpaperShell::SetWallpaper(const std::wstring& path, bool activeDesktopOn) {
    if (activeDesktopOn) {
        ComScope com;
        ComPtr<IActiveDesktop> desktop;
        CreateActiveDesktop(desktop);
        if (!desktop) throw std::runtime_error(ToUtf8(texts::kNoDesktopObject));
        wchar_t buffer[MAX_PATH] = {};
        lstrcpynW(buffer, path.c_str(), MAX_PATH); // longer paths are cut to 259 characters
        desktop->SetWallpaper(buffer, 0);
        // SetWallpaper on the desktop object only notes the change; ApplyChanges saves it and
        // refreshes the desktop.
        desktop->ApplyChanges(AD_APPLY_SAVE | AD_APPLY_HTMLGEN | AD_APPLY_REFRESH | AD_APPLY_FORCE);
        return;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) == ERROR_SUCCESS) {
        // The size is in bytes with the terminator: a path of 20 characters is stored as 42.
        RegSetValueExW(key, L"Wallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    // The path itself, not null: current Windows takes null as "back to the
    // default wallpaper" rather than "the one named in the registry".
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(path.c_str()),
                          SPIF_SENDCHANGE);
}

std::wstring WinWallpaperShell::FallbackFolder() {
    PWSTR folder = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &folder)) &&
        folder)
        result = folder;
    // Needed whether or not the call succeeded; null is accepted. Without a folder the result is
    // empty.
    CoTaskMemFree(folder);
    return result;
}

} // namespace tulma
