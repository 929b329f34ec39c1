// Opening a web address or file with the shell. The Win32 side calls
// ShellExecuteW with the verb "open"; tests record the addresses instead.
#pragma once
#include <string_view>

namespace tulma {

class AddressOpener {
  public:
    virtual ~AddressOpener() = default;
    // A failure is told to the user by the opener itself.
    virtual void Open(std::wstring_view address) = 0;
};

} // namespace tulma
