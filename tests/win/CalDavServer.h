// A CalDAV server of the tests (tests/support/caldav_server.py: Debian's
// radicale or xandikos on 127.0.0.1, with an https front from a test CA),
// started from a test under Wine, told to stop, start again or run curl
// through command files, and ended at the test's end.
#pragma once
#include "win/FeedServer.h"

#include <fstream>
#include <sstream>

namespace tulma {

// Runs one server process and talks to it only through files. Start launches the script and waits
// for a ready file of key and value pairs, which the accessors then read from values_, so they
// need a Start that succeeded. Command and Stop build their file names from that same ready path.
class CalDavServer {
  public:
    void Start(const std::string& kind) {
        const std::string source = TULMA_SOURCE_DIR;
        ASSERT_EQ(source.rfind("Z:", 0), 0u) << "runs under Wine only";
        // Dropping the drive turns "Z:/a/src" into "/a/src", a path the Linux python3 can open.
        const std::string script = source.substr(2) + "/../tests/support/caldav_server.py";
        // Process id and tick count keep a ready file left by another run from being taken for
        // this one's.
        readyUnix_ = "/tmp/tulma-caldav-ready-" + kind + "-" +
                     std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64());
        ready_ = "Z:" + readyUnix_;
        const std::string cmd =
            "python3 \"" + script + "\" \"" + readyUnix_ + "\" " + kind + " 400";
        std::wstring wide(cmd.begin(), cmd.end());
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(L"Z:\\usr\\bin\\python3", wide.data(), nullptr, nullptr, FALSE,
                                   0, nullptr, nullptr, &si, &pi))
            << GetLastError();
        if (pi.hProcess) CloseHandle(pi.hProcess);
        if (pi.hThread) CloseHandle(pi.hThread);
        ASSERT_TRUE(WaitFor([&] { return FileExists(ready_); }, 60000)) << "no " << kind;
        std::ifstream in(ready_);
        std::string key, value;
        // Pairs are split at white space, so no value can hold a space; Password() undoes the "+"
        // written for one.
        while (in >> key >> value)
            values_[key] = value;
        ASSERT_TRUE(values_.count("http") && values_.count("https") && values_.count("ca"));
        // Set last: after a failed assertion above, Stop() does nothing.
        started_ = true;
    }
    // Sends a command and waits for its answer.
    std::string Command(const std::string& command) {
        const std::string part = ready_ + ".cmd.part", file = ready_ + ".cmd",
                          done = ready_ + ".done";
        // An old answer left here would end the wait below at once.
        DeleteFileA(done.c_str());
        {
            std::ofstream out(part, std::ios::binary);
            out << command;
        }
        // The rename comes after the stream has closed, so the command file appears under its
        // final name only when whole.
        MoveFileExA(part.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
        EXPECT_TRUE(WaitFor([&] { return FileExists(done); }, 60000)) << command;
        std::ifstream in(done, std::ios::binary);
        std::stringstream answer;
        answer << in.rdbuf();
        // Windows does not delete a file while this stream holds it open.
        in.close();
        DeleteFileA(done.c_str());
        return answer.str();
    }
    void Stop() {
        if (!started_) return;
        // Cleared first, so a second Stop() sends no second quit.
        started_ = false;
        Command("quit");
        EXPECT_TRUE(WaitFor([&] { return !FileExists(CaFile()); })) << "the server did not stop";
        DeleteFileA(ready_.c_str());
    }
    int Port(const std::string& name) const { return std::stoi(values_.at(name)); }
    std::string CaFile() const { return "Z:" + values_.at("ca"); }
    const std::string& User() const { return values_.at("user"); }
    std::string Password() const {
        std::string p = values_.at("password");
        // "a+b" becomes "a b".
        for (char& c : p)
            if (c == '+') c = ' ';
        return p;
    }
    std::string WorkPath() const { return values_.at("work"); }
    std::wstring Url(bool secure, const std::string& path = "/") const {
        const std::string url = (secure ? "https://localhost:" : "http://127.0.0.1:") +
                                std::to_string(Port(secure ? "https" : "http")) + path;
        return std::wstring(url.begin(), url.end());
    }

  private:
    std::string readyUnix_, ready_;
    std::map<std::string, std::string> values_;
    bool started_ = false;
};

} // namespace tulma
