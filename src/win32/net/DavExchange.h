// The CalDAV core's requests over WinHTTP, with the feeds' rules: the
// program follows redirects itself (FetchPolicy), every phase and the whole
// exchange are timed out, the answer's size is capped. Basic authentication
// is built here, sent only over https or to this computer, only to the
// servers the account trusts, and never carried to another server after a
// redirect. The password is wiped from memory with the transport.
#pragma once
#include "caldav/CalDavClient.h"
#include "win32/net/FeedFetch.h"
#include "win32/net/WinHttpHandles.h"

#include <string>
#include <vector>

namespace tulma {

class DavExchange : public caldav::DavTransport {
  public:
    // `user` and `password` may be empty: no authentication.
    DavExchange(std::wstring user, std::string password, FetchTimeouts timeouts = {});
    DavExchange(const DavExchange&) = delete;
    DavExchange& operator=(const DavExchange&) = delete;
    ~DavExchange() override;

    // A server (scheme, host and port) credentials may be sent to: the one
    // the user typed, and those its own answers name for the account.
    void Trust(const FeedAddress& server);
    caldav::DavResponse Send(const caldav::DavRequest& request) override;
    // From another thread: ends the exchange under way and every later one.
    void Cancel();

  private:
    bool Trusted(const FeedAddress& address) const;

    std::wstring user_;
    std::string password_;
    FetchTimeouts timeouts_;
    std::vector<FeedAddress> trusted_;
    WinHttpHandles handles_;
};

// "Basic " and base64 of user:password, as RFC 7617 builds it.
std::string BasicAuthorization(const std::wstring& user, const std::string& password);

} // namespace tulma
