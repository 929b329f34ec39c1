// COM for the calling thread, apartment-threaded, for as long as the object
// lives; it is left alone when the thread had it set up otherwise already.
#pragma once
#include <windows.h>
#include <objbase.h>

namespace tulma {

class ComScope {
  public:
    ComScope() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (ok_) CoUninitialize();
    }

  private:
    bool ok_;
};

} // namespace tulma
