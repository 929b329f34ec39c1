// Fetches feeds on a thread of its own, one after another in the order asked,
// and posts each result to a window: `message` with the request's number in
// WPARAM and the result in LPARAM. The window takes it with
// TakeFeedFetchReport(lParam), which hands it over once.
//
// A result must not leak nor be read after it is gone, whatever happens to
// the window: when the window is already gone the post fails and the result
// is freed at once; one posted to a window destroyed before it read it
// stays with the worker and is freed as the worker stops. After that, its
// message (if it still comes) finds nothing: TakeFeedFetchReport returns
// null. Stopping (or destroying the worker) cancels the fetch under way,
// drops those not begun and posts nothing more.
#pragma once
#include "win32/net/FeedFetch.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <thread>

namespace tulma {

struct FeedFetchReport {
    std::uint64_t requestId = 0;
    FeedFetchResult result;
};

// Null for an LPARAM that holds no report still waiting (already taken, or
// freed as its worker stopped).
std::unique_ptr<FeedFetchReport> TakeFeedFetchReport(LPARAM lParam);

class FeedFetchWorker {
  public:
    FeedFetchWorker(HWND target, UINT message);
    FeedFetchWorker(const FeedFetchWorker&) = delete;
    FeedFetchWorker& operator=(const FeedFetchWorker&) = delete;
    ~FeedFetchWorker();

    // The request's number, as the message's WPARAM will carry it (1, 2, ...).
    std::uint64_t Enqueue(FeedFetchRequest request);
    // Returns once the fetch under way ended, or after a short grace where the
    // system does not end a blocked call on its closed handle (Wine waits for
    // the call's own timeout): the thread then finishes alone, with its own
    // state, and posts nothing.
    void Stop();

  private:
    struct Shared;
    static void Run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace tulma
