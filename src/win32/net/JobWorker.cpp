/*
 * Moves jobs through a locked queue to one thread, and the steps they return to a window by posted
 * message. The queue, the flags and the list of posted steps live in Shared, which the thread
 * co-owns and so may use after the JobWorker is gone. Where both locks are held, Shared::mutex is
 * taken before waitingMutex.
 */
#include "win32/net/JobWorker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <unordered_set>
#include <vector>

namespace tulma {
namespace {

constexpr auto kStopGrace = std::chrono::seconds(2);

std::mutex waitingMutex;
std::unordered_set<JobStep*>& Waiting() {
    static std::unordered_set<JobStep*> waiting;
    return waiting;
}

} // namespace

// fired_ is never reset, so a callback set after Fire() runs at once and a job that was just
// starting its request is still ended. The callback runs under mutex_ and must not call Set() or
// Fire() itself.
void CancelHook::Set(std::function<void()> cancel) {
    std::lock_guard lock(mutex_);
    cancel_ = std::move(cancel);
    if (fired_ && cancel_) cancel_();
}

void CancelHook::Fire() {
    std::lock_guard lock(mutex_);
    fired_ = true;
    if (cancel_) cancel_();
}

struct JobWorker::Shared {
    HWND target;
    UINT message;
    CancelHook hook;
    std::mutex mutex;
    std::condition_variable wake, finished;
    std::deque<Job> queue;
    std::vector<JobStep*> posted;
    bool stopping = false, done = false;

    void Post(std::unique_ptr<JobStep> step) {
        std::lock_guard lock(mutex);
        if (stopping) return;
        // Held until the step is released into `posted`: the message may arrive at once, but
        // TakeJobStep() then waits for this lock, so the step never has two owners.
        std::lock_guard waitingLock(waitingMutex);
        std::erase_if(posted, [](JobStep* s) { return !Waiting().contains(s); });
        JobStep* raw = step.get();
        Waiting().insert(raw);
        if (!PostMessageW(target, message, 0, reinterpret_cast<LPARAM>(raw))) {
            Waiting().erase(raw);
            return;
        }
        posted.push_back(step.release());
    }
    void FreeUntaken() {
        std::lock_guard waitingLock(waitingMutex);
        for (JobStep* s : posted)
            if (Waiting().erase(s)) delete s;
        posted.clear();
    }
};

std::unique_ptr<JobStep> TakeJobStep(LPARAM lParam) {
    auto* step = reinterpret_cast<JobStep*>(lParam);
    std::lock_guard lock(waitingMutex);
    if (!step || Waiting().erase(step) == 0) return nullptr;
    return std::unique_ptr<JobStep>(step);
}

JobWorker::JobWorker(HWND target, UINT message) : shared_(std::make_shared<Shared>()) {
    shared_->target = target;
    shared_->message = message;
    thread_ = std::thread([shared = shared_] { Run(shared); });
}

JobWorker::~JobWorker() {
    Stop();
}

void JobWorker::Enqueue(Job job) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping) return;
    shared_->queue.push_back(std::move(job));
    shared_->wake.notify_one();
}

void JobWorker::Stop() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->queue.clear();
        shared_->wake.notify_one();
    }
    shared_->hook.Fire();
    if (!thread_.joinable()) return;
    bool ended;
    {
        std::unique_lock lock(shared_->mutex);
        ended = shared_->finished.wait_for(lock, kStopGrace, [&] { return shared_->done; });
        shared_->FreeUntaken();
    }
    // A job still running after the grace would block join(), so its thread is left to finish
    // alone on its share of Shared.
    if (ended)
        thread_.join();
    else
        thread_.detach();
}

void JobWorker::Run(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            if (shared->stopping) break;
            job = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        // Runs with no lock held, so Enqueue() and Stop() need not wait for the job. An empty step
        // posts no message.
        JobStep step = job(shared->hook);
        shared->hook.Set(nullptr);
        if (step) shared->Post(std::make_unique<JobStep>(std::move(step)));
    }
    std::lock_guard lock(shared->mutex);
    shared->done = true;
    shared->finished.notify_all();
}

} // namespace tulma
