/*
 * Reads and writes values under HKEY_CURRENT_USER, turning Windows error codes into HiveStatus
 * results. Each operation opens its key afresh through a Key on the stack and closes it on return,
 * so no handle is kept between calls. The writers and DeleteValue go through OpenForWrite, which
 * creates a missing key; KeyExists and ReadValue create nothing.
 */
#include "win32/base/WinRegistryHive.h"

#include <windows.h>

#include <vector>

namespace tulma {

namespace {

// Closes its handle on scope exit, whichever return is taken. Copying is deleted, since two copies
// would close the same handle twice.
class Key {
  public:
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() {
        if (h) RegCloseKey(h);
    }
    HKEY h = nullptr;
};

// Creates the key only when the plain open fails for a reason other than denied access. key.h goes
// back to null after a failure, so the destructor does not close a handle that was not opened.
HiveStatus OpenForWrite(const std::wstring& path, Key& key) {
    LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ | KEY_WRITE, &key.h);
    if (rc == ERROR_SUCCESS) return HiveStatus::Ok;
    key.h = nullptr;
    // A key that is there but closed to us; anything else is a key to create.
    if (rc == ERROR_ACCESS_DENIED) return HiveStatus::OpenForWriteFailed;
    // Missing parent keys in the path are created as well.
    rc = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_READ | KEY_WRITE, nullptr, &key.h, nullptr);
    if (rc == ERROR_SUCCESS) return HiveStatus::Ok;
    key.h = nullptr;
    return HiveStatus::CreateKeyFailed;
}

HiveStatus WriteRaw(std::wstring_view keyPath, std::wstring_view name, DWORD type, const void* data,
                    DWORD size) {
    Key key;
    if (HiveStatus s = OpenForWrite(std::wstring(keyPath), key); s != HiveStatus::Ok) return s;
    const LONG rc = RegSetValueExW(key.h, std::wstring(name).c_str(), 0, type,
                                   static_cast<const BYTE*>(data), size);
    return rc == ERROR_SUCCESS ? HiveStatus::Ok : HiveStatus::AccessValueFailed;
}

} // namespace

bool WinRegistryHive::KeyExists(std::wstring_view keyPath) {
    Key key;
    const LONG rc =
        RegOpenKeyExW(HKEY_CURRENT_USER, std::wstring(keyPath).c_str(), 0, KEY_QUERY_VALUE, &key.h);
    if (rc != ERROR_SUCCESS) key.h = nullptr;
    // Denied access still proves that the key is there.
    return rc == ERROR_SUCCESS || rc == ERROR_ACCESS_DENIED;
}

HiveStatus WinRegistryHive::ReadValue(std::wstring_view keyPath, std::wstring_view name,
                                      RegValue& out) {
    Key key;
    LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, std::wstring(keyPath).c_str(), 0, KEY_READ, &key.h);
    if (rc != ERROR_SUCCESS) {
        key.h = nullptr;
        return rc == ERROR_FILE_NOT_FOUND ? HiveStatus::Missing : HiveStatus::OpenForReadFailed;
    }
    const std::wstring valueName(name);
    // The value may grow between the size query and the read.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0, size = 0;
        // Without a buffer the call gives only the type and the byte count.
        rc = RegQueryValueExW(key.h, valueName.c_str(), nullptr, &type, nullptr, &size);
        if (rc == ERROR_FILE_NOT_FOUND) return HiveStatus::Missing;
        if (rc != ERROR_SUCCESS) return HiveStatus::AccessValueFailed;
        std::vector<std::uint8_t> data(size);
        rc = RegQueryValueExW(key.h, valueName.c_str(), nullptr, &type,
                              data.empty() ? nullptr : data.data(), &size);
        // The value outgrew the buffer, so its size is asked again; after four such rounds the
        // read ends with AccessValueFailed.
        if (rc == ERROR_MORE_DATA) continue;
        if (rc == ERROR_FILE_NOT_FOUND) return HiveStatus::Missing;
        if (rc != ERROR_SUCCESS) return HiveStatus::AccessValueFailed;
        // The value may also have shrunk; the second call left its true byte count in size.
        data.resize(size);
        out = RegValue{type, std::move(data)};
        return HiveStatus::Ok;
    }
    return HiveStatus::AccessValueFailed;
}

HiveStatus WinRegistryHive::WriteString(std::wstring_view key, std::wstring_view name,
                                        std::wstring_view text) {
    const std::wstring s(text);
    // The size is in bytes and counts the terminating null: "ab" takes (2 + 1) * 2 = 6.
    return WriteRaw(key, name, REG_SZ, s.c_str(),
                    static_cast<DWORD>((s.size() + 1) * sizeof(wchar_t)));
}

HiveStatus WinRegistryHive::WriteDword(std::wstring_view key, std::wstring_view name,
                                       std::uint32_t value) {
    const DWORD v = value;
    return WriteRaw(key, name, REG_DWORD, &v, sizeof v);
}

HiveStatus WinRegistryHive::DeleteValue(std::wstring_view keyPath, std::wstring_view name) {
    Key key;
    if (HiveStatus s = OpenForWrite(std::wstring(keyPath), key); s != HiveStatus::Ok) return s;
    const LONG rc = RegDeleteValueW(key.h, std::wstring(name).c_str());
    if (rc == ERROR_FILE_NOT_FOUND) return HiveStatus::Missing;
    return rc == ERROR_SUCCESS ? HiveStatus::Ok : HiveStatus::AccessValueFailed;
}

} // namespace tulma
