// The calendar feed server of the tests (tests/support/feed_server.py) on
// 127.0.0.1, started from a test under Wine and stopped at its end.
#pragma once
#include "win32/net/FeedFetch.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace tulma {

// Waits for `done` to hold, up to `ms`; true when it did.
template <class Condition> bool WaitFor(Condition done, int ms = 20000) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (!done()) {
        if (GetTickCount64() >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    return true;
}

inline bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Under Wine a Windows program starts a Linux one by its Z: path (with no
// process handle back): the server, which reports its ports in a file.
class FeedServer {
  public:
    void Start() {
        const std::string source = TULMA_SOURCE_DIR; // "Z:/.../src"
        ASSERT_EQ(source.rfind("Z:", 0), 0u) << "runs under Wine only";
        const std::string script = source.substr(2) + "/../tests/support/feed_server.py";
        readyUnix_ = "/tmp/tulma-feed-ready-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(GetTickCount64());
        ready_ = "Z:" + readyUnix_;
        std::wstring cmd = L"python3 \"" + std::wstring(script.begin(), script.end()) + L"\" \"" +
                           std::wstring(readyUnix_.begin(), readyUnix_.end()) + L"\" 150";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(L"Z:\\usr\\bin\\python3", cmd.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &si, &pi))
            << GetLastError();
        if (pi.hProcess) CloseHandle(pi.hProcess);
        if (pi.hThread) CloseHandle(pi.hThread);
        ASSERT_TRUE(WaitFor([&] { return FileExists(ready_); }, 30000)) << "no feed server";
        std::ifstream in(ready_);
        std::string key, value;
        while (in >> key >> value)
            values_[key] = value;
        ASSERT_TRUE(values_.count("http") && values_.count("https") && values_.count("ca"));
        started_ = true;
    }
    // Asks it to stop and waits until it removed its certificates' folder.
    void Stop() {
        if (!started_) return;
        started_ = false;
        FeedFetcher fetcher;
        FeedFetchRequest quit;
        quit.address = Address(false, "/quit");
        fetcher.Fetch(quit);
        const std::string caFile = "Z:" + values_["ca"];
        EXPECT_TRUE(WaitFor([&] { return !FileExists(caFile); })) << "the server did not stop";
        DeleteFileA(ready_.c_str());
    }
    int Port(const std::string& name) { return std::stoi(values_.at(name)); }
    std::string CaFile() { return "Z:" + values_.at("ca"); }

    FeedAddress Address(bool secure, const std::string& path, const std::string& host = "",
                        const std::string& port = "") {
        const std::string h = host.empty() ? (secure ? "localhost" : "127.0.0.1") : host;
        const int p = Port(!port.empty() ? port : secure ? "https" : "http");
        const std::string url =
            (secure ? "https://" : "http://") + h + ":" + std::to_string(p) + path;
        AddressReading r = ReadFeedAddress(std::wstring(url.begin(), url.end()));
        EXPECT_TRUE(r.address.has_value()) << url;
        return r.address.value_or(FeedAddress{});
    }

    // How many answers of `status` to `path` went out.
    int Served(const std::string& path, int status) {
        FeedFetcher fetcher;
        FeedFetchRequest asked;
        asked.address = Address(false, "/served?key=" + path + "%20" + std::to_string(status));
        const FeedFetchResult r = fetcher.Fetch(asked);
        return r.outcome == FetchOutcome::Ok ? std::atoi(r.body.c_str()) : -1;
    }

  private:
    std::string readyUnix_, ready_;
    std::map<std::string, std::string> values_;
    bool started_ = false;
};

} // namespace tulma
