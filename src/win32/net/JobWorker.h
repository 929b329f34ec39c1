// Runs jobs on a thread of its own, one after another, and hands what each
// job returns (a step to take on the window's thread) to a window as
// `message` with the step in LPARAM, taken once with TakeJobStep(lParam).
// As FeedFetchWorker does for feeds: a step posted to a window gone is
// freed, one never taken is freed as the worker stops, a late message
// finds nothing; stopping cancels the job under way through its hook and
// drops those not begun.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tulma {

// What ends the job under way from another thread (closing its requests).
class CancelHook {
  public:
    void Set(std::function<void()> cancel);
    void Fire();

  private:
    std::mutex mutex_;
    std::function<void()> cancel_;
    bool fired_ = false;
};

using JobStep = std::function<void()>;
using Job = std::function<JobStep(CancelHook& hook)>;

// Null for an LPARAM that holds no step still waiting.
std::unique_ptr<JobStep> TakeJobStep(LPARAM lParam);

class JobWorker {
  public:
    JobWorker(HWND target, UINT message);
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;
    ~JobWorker();

    void Enqueue(Job job);
    void Stop();

  private:
    struct Shared;
    static void Run(const std::shared_ptr<Shared>& shared);
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace tulma
