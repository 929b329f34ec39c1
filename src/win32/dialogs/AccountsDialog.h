// The CalDAV accounts of the 일정 page ("계정 추가"): a new account's
// server, user name and app password, its calendars found on the worker
// thread and listed with the other accounts' ones; the chosen calendar's
// colour, "쉬는 날로 표시", shown or not and reminder; an account's state
// line, "지금 새로 고침" and "계정 삭제". OK hands the accounts and the new
// passwords back to the caller, who keeps them.
#pragma once
#include "widget/AccountsPage.h"
#include "win32/base/Dialog.h"
#include "win32/base/Font.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tulma {

// What discovery came to: `problem` in words (empty when calendars were found).
struct FoundAccount {
    std::wstring problem;
    std::wstring server, home;
    std::vector<FoundCalendar> calendars;
};

struct AccountsServices {
    std::vector<CalendarAccount> accounts;
    std::function<std::uint64_t()> random; // empty: the system's random numbers
    // Asks the server; `done` comes later, on this thread.
    std::function<void(const std::wstring& server, AccountLogin login,
                       std::function<void(const FoundAccount&)> done)>
        discover;
    std::function<std::wstring(const std::wstring& accountId)> status;
    std::function<void(const std::wstring& accountId)> refresh;
    std::function<bool(HWND owner, COLORREF& colour)> chooseColour;
};

class AccountsDialog : public DialogBase<AccountsDialog> {
  public:
    explicit AccountsDialog(AccountsServices services);
    static DialogFrame Frame();

    const AccountsPage& Page() const { return page_; }

    HWND ServerEdit() const { return serverEdit_; }
    HWND UserEdit() const { return userEdit_; }
    HWND PasswordEdit() const { return passwordEdit_; }
    HWND FindButton() const { return findButton_; }
    HWND Problem() const { return problem_; }
    HWND CalendarList() const { return list_; }
    HWND StatusLine() const { return status_; }
    HWND DaysOffBox() const { return daysOffBox_; }
    HWND EnabledBox() const { return enabledBox_; }
    HWND ReminderChoice() const { return reminderChoice_; }
    HWND RemoveButton() const { return removeButton_; }
    HWND RefreshButton() const { return refreshButton_; }
    HWND OkButton() const { return okButton_; }
    HWND CancelButton() const { return cancelButton_; }

  private:
    friend class WindowBase<AccountsDialog>;
    friend class DialogBase<AccountsDialog>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CreateControls();
    HWND InitialFocus() const { return serverEdit_; }
    void ApplyDpi();
    void Find();
    void Found(const FoundAccount& found);
    void ShowList();
    void ShowSelected();
    void FormChanged();
    void Remove();
    RECT SwatchRect() const;

    AccountsServices services_;
    AccountsPage page_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool finding_ = false;
    HWND serverEdit_ = nullptr, userEdit_ = nullptr, passwordEdit_ = nullptr, findButton_ = nullptr,
         hint_ = nullptr, problem_ = nullptr, list_ = nullptr, status_ = nullptr,
         colourButton_ = nullptr, daysOffBox_ = nullptr, enabledBox_ = nullptr,
         reminderChoice_ = nullptr, removeButton_ = nullptr, refreshButton_ = nullptr,
         okButton_ = nullptr, cancelButton_ = nullptr;
    std::vector<HWND> labels_;
    GdiFont font_;
};

// The dialog run modally; true after OK with a change (the accounts and
// the new logins then in `accounts` and `logins`).
bool RunAccountsDialog(HWND owner, AccountsServices services,
                       std::vector<CalendarAccount>& accounts,
                       std::map<std::wstring, AccountLogin>& logins);

} // namespace tulma
