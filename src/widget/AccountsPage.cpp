/*
 * Holds the editable list of calendar accounts behind a settings page: it lists, selects, changes,
 * adds and removes them on a working copy, accounts_, while saved_ keeps the accounts it was
 * opened with. The list shows one line per calendar, and selected_ is such a line number, which At
 * turns into an account and a calendar each time it is needed. AddFound expects input that
 * CheckNew has already passed, as it checks nothing itself. Logins entered here are kept apart
 * from the accounts, in logins_ under the account's id.
 */
#include "widget/AccountsPage.h"

#include "core/Texts.h"
#include "feeds/FeedAddress.h"

#include <algorithm>

namespace tulma {
namespace {

// Colours for calendars that bring none: the subscriptions' default first.
constexpr Colour kCalendarColours[] = {0x00D77800, 0x000080FF, 0x0000A000,
                                       0x00C000C0, 0x000000D0, 0x00808000};

// Spaces at both ends are ignored and an address without a scheme is read as https. An address
// that can be read but has a scheme other than http or https is refused.
bool IsServerAddress(const std::wstring& typed) {
    std::wstring text = typed;
    while (!text.empty() && text.front() == L' ')
        text.erase(text.begin());
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    if (text.empty()) return false;
    if (text.find(L"://") == std::wstring::npos) text = L"https://" + text;
    const AddressReading r = ReadFeedAddress(text);
    if (!r.address) return false;
    const std::wstring scheme = text.substr(0, text.find(L':'));
    if (scheme != L"https" && scheme != L"http" && scheme != L"HTTPS" && scheme != L"HTTP")
        return false;
    // A password goes unencrypted only to this computer.
    return r.address->secure || r.address->IsLoopback();
}

} // namespace

// saved_ has to be copied before accounts_ takes the vector over. Members are initialised in the
// order the class declares them, so saved_ must stay declared ahead of accounts_.
AccountsPage::AccountsPage(std::vector<CalendarAccount> saved,
                           std::function<std::uint64_t()> random)
    : saved_(saved), accounts_(std::move(saved)), random_(std::move(random)) {}

std::pair<int, int> AccountsPage::At(int line) const {
    if (line < 0) return {-1, -1};
    int n = 0;
    for (std::size_t a = 0; a < accounts_.size(); ++a)
        for (std::size_t c = 0; c < accounts_[a].calendars.size(); ++c, ++n)
            if (n == line) return {static_cast<int>(a), static_cast<int>(c)};
    return {-1, -1};
}

// Has to walk accounts and calendars in the same order as At, or a selected line would stand for
// another calendar. A server address that cannot be read is shown as it was stored.
std::vector<std::wstring> AccountsPage::ListLines() const {
    std::vector<std::wstring> lines;
    for (const CalendarAccount& a : accounts_) {
        const AddressReading server = ReadFeedAddress(a.server);
        const std::wstring where = server.address ? ShortenedAddress(*server.address) : a.server;
        for (const AccountCalendar& c : a.calendars) {
            const std::wstring name = c.name.empty() ? texts::kCalendarUnnamed.Get() : c.name;
            const std::wstring who = a.user + L" (" + where + L")";
            std::wstring line = c.enabled ? texts::Format(texts::kCalendarListLine, name, who)
                                          : texts::Format(texts::kCalendarListLineOff, name, who);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

void AccountsPage::Select(int line) {
    selected_ = At(line).first < 0 ? -1 : line;
}

// The pointer goes into accounts_, so it must not be kept across adding or removing an account.
const CalendarAccount* AccountsPage::SelectedAccount() const {
    const auto [a, c] = At(selected_);
    return a < 0 ? nullptr : &accounts_[static_cast<std::size_t>(a)];
}

std::optional<AccountCalendarForm> AccountsPage::SelectedForm() const {
    const auto [a, c] = At(selected_);
    if (a < 0) return std::nullopt;
    const AccountCalendar& k =
        accounts_[static_cast<std::size_t>(a)].calendars[static_cast<std::size_t>(c)];
    return AccountCalendarForm{k.colour, k.daysOff, k.enabled, k.reminder};
}

void AccountsPage::ChangeSelected(const AccountCalendarForm& form) {
    const auto [a, c] = At(selected_);
    if (a < 0) return;
    AccountCalendar& k =
        accounts_[static_cast<std::size_t>(a)].calendars[static_cast<std::size_t>(c)];
    k.colour = form.colour;
    k.daysOff = form.daysOff;
    k.enabled = form.enabled;
    // A reminder that is not among the offered leads is dropped and the calendar keeps its old
    // one; the other fields are taken as they come.
    if (std::find(std::begin(kEventReminderLeads), std::end(kEventReminderLeads), form.reminder) !=
        std::end(kEventReminderLeads))
        k.reminder = form.reminder;
}

// An empty result means the entries can be used; otherwise it is the message to show, the server's
// first.
std::wstring AccountsPage::CheckNew(const std::wstring& server, const std::wstring& user,
                                    const std::string& password) const {
    if (!IsServerAddress(server)) return texts::kAccountServerInvalid.Get();
    if (user.empty() || password.empty()) return texts::kAccountWrongPassword.Get();
    return {};
}

// Account ids and calendar keys share one pool. The saved accounts count too, so the id of one
// removed on this page is not handed to a new one.
std::wstring AccountsPage::NewId() {
    std::vector<std::wstring> taken;
    for (const CalendarAccount& a : accounts_) {
        taken.push_back(a.id);
        for (const AccountCalendar& c : a.calendars)
            taken.push_back(c.key);
    }
    for (const CalendarAccount& a : saved_) {
        taken.push_back(a.id);
        for (const AccountCalendar& c : a.calendars)
            taken.push_back(c.key);
    }
    std::wstring id = NewSubscriptionId(random_(), taken);
    return id;
}

std::wstring AccountsPage::AddFound(const std::wstring& server, const std::wstring& home,
                                    AccountLogin login, const std::vector<FoundCalendar>& found) {
    CalendarAccount account;
    account.id = NewId();
    account.server = server;
    account.home = home;
    account.user = login.user;
    // Added before its calendars get their keys, so NewId sees the account's id and each key given
    // so far as taken.
    accounts_.push_back(account);
    std::size_t shown = 0;
    for (const CalendarAccount& a : accounts_)
        shown += a.calendars.size();
    for (const FoundCalendar& f : found) {
        AccountCalendar c;
        c.key = NewId();
        c.address = f.address;
        c.name = f.name;
        // The counter moves on even when a calendar brings its own colour, as the argument is
        // evaluated either way. With four calendars listed before, three new ones without colours
        // get entries 4, 5 and 0.
        c.colour = f.colour.value_or(kCalendarColours[shown++ % std::size(kCalendarColours)]);
        c.writable = f.writable;
        accounts_.back().calendars.push_back(std::move(c));
    }
    logins_[account.id] = std::move(login);
    // The new account is last, so its first line is the number of calendars in the accounts before
    // it.
    int first = 0;
    for (std::size_t a = 0; a + 1 < accounts_.size(); ++a)
        first += static_cast<int>(accounts_[a].calendars.size());
    selected_ = found.empty() ? -1 : first;
    return account.id;
}

std::wstring AccountsPage::RemoveQuestion() const {
    const CalendarAccount* a = SelectedAccount();
    if (!a) return {};
    const AddressReading server = ReadFeedAddress(a->server);
    return texts::Format(
        texts::kAccountRemoveQuestion,
        a->user + L" (" + (server.address ? ShortenedAddress(*server.address) : a->server) + L")");
}

void AccountsPage::RemoveSelectedAccount() {
    const auto [a, c] = At(selected_);
    if (a < 0) return;
    // The login goes first, while the account still holds the id it is stored under.
    logins_.erase(accounts_[static_cast<std::size_t>(a)].id);
    accounts_.erase(accounts_.begin() + a);
    selected_ = At(selected_).first < 0 ? (ListLines().empty() ? -1 : 0) : selected_;
}

} // namespace tulma
