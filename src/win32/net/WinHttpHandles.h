// The session, connection and request handles of one WinHTTP client, which
// another thread may cancel: closing a handle is WinHTTP's way to end a call
// blocked on it, so every handle is kept here under one lock.
#pragma once
#include <mutex>

namespace tulma {

class WinHttpHandles {
  public:
    enum Slot { Session, Connection, Request };

    WinHttpHandles() = default;
    WinHttpHandles(const WinHttpHandles&) = delete;
    WinHttpHandles& operator=(const WinHttpHandles&) = delete;
    ~WinHttpHandles();

    // Keeps `handle` in `slot`; false (the handle closed) once cancelled, or
    // for a null handle.
    bool Keep(Slot slot, void* handle);
    // The request and its connection closed; the session stays for the next.
    void CloseExchange();
    // Every handle closed, this and every later Keep() refused.
    void Cancel();
    bool Cancelled() const;
    void* Get(Slot slot) const;

  private:
    void CloseAllLocked();

    mutable std::mutex mutex_;
    bool cancelled_ = false;
    void* slots_[3] = {};
};

} // namespace tulma
