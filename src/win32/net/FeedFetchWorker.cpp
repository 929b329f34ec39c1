#include "win32/net/FeedFetchWorker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace tulma {
namespace {

constexpr auto kStopGrace = std::chrono::seconds(2);

// Every report posted and not yet taken, of every worker: an LPARAM is
// trusted only when it is found here.
std::mutex waitingMutex;
std::unordered_set<FeedFetchReport*>& Waiting() {
    static std::unordered_set<FeedFetchReport*> waiting;
    return waiting;
}

} // namespace

struct FeedFetchWorker::Shared {
    HWND target;
    UINT message;
    FeedFetcher fetcher;
    std::mutex mutex; // before waitingMutex where both are held
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::pair<std::uint64_t, FeedFetchRequest>> queue;
    std::vector<FeedFetchReport*> posted; // not yet taken by the window, as far as known
    std::uint64_t lastId = 0;
    bool stopping = false;
    bool done = false;

    void Post(std::unique_ptr<FeedFetchReport> report);
    void FreeUntaken();
};

std::unique_ptr<FeedFetchReport> TakeFeedFetchReport(LPARAM lParam) {
    auto* report = reinterpret_cast<FeedFetchReport*>(lParam);
    std::lock_guard lock(waitingMutex);
    if (!report || Waiting().erase(report) == 0) return nullptr;
    return std::unique_ptr<FeedFetchReport>(report);
}

FeedFetchWorker::FeedFetchWorker(HWND target, UINT message) : shared_(std::make_shared<Shared>()) {
    shared_->target = target;
    shared_->message = message;
    thread_ = std::thread([shared = shared_] { Run(shared); });
}

FeedFetchWorker::~FeedFetchWorker() {
    Stop();
}

std::uint64_t FeedFetchWorker::Enqueue(FeedFetchRequest request) {
    std::lock_guard lock(shared_->mutex);
    const std::uint64_t id = ++shared_->lastId;
    if (!shared_->stopping) {
        shared_->queue.emplace_back(id, std::move(request));
        shared_->wake.notify_one();
    }
    return id;
}

void FeedFetchWorker::Stop() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->queue.clear();
        shared_->wake.notify_one();
    }
    shared_->fetcher.Cancel();
    if (!thread_.joinable()) return;
    bool ended;
    {
        std::unique_lock lock(shared_->mutex);
        ended = shared_->finished.wait_for(lock, kStopGrace, [&] { return shared_->done; });
        // Nothing is posted once stopping: what the window never took is freed
        // here, and a late message for it finds nothing.
        shared_->FreeUntaken();
    }
    if (ended)
        thread_.join();
    else
        thread_.detach();
}

void FeedFetchWorker::Run(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        std::pair<std::uint64_t, FeedFetchRequest> next;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            if (shared->stopping) break;
            next = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        auto report = std::make_unique<FeedFetchReport>();
        report->requestId = next.first;
        report->result = shared->fetcher.Fetch(next.second);
        shared->Post(std::move(report));
    }
    std::lock_guard lock(shared->mutex);
    shared->done = true;
    shared->finished.notify_all();
}

void FeedFetchWorker::Shared::Post(std::unique_ptr<FeedFetchReport> report) {
    std::lock_guard lock(mutex);
    if (stopping) return;
    std::lock_guard waitingLock(waitingMutex);
    // Reports taken since the last post are gone from Waiting(); forget them here too.
    std::erase_if(posted, [](FeedFetchReport* r) { return !Waiting().contains(r); });
    FeedFetchReport* raw = report.get();
    Waiting().insert(raw);
    if (!PostMessageW(target, message, static_cast<WPARAM>(raw->requestId),
                      reinterpret_cast<LPARAM>(raw))) {
        Waiting().erase(raw);
        return; // the window is gone: `report` frees it
    }
    posted.push_back(report.release());
}

void FeedFetchWorker::Shared::FreeUntaken() {
    std::lock_guard waitingLock(waitingMutex);
    for (FeedFetchReport* report : posted)
        if (Waiting().erase(report)) delete report;
    posted.clear();
}

} // namespace tulma
