// The options' fourth page, "일정": the calendar subscriptions in a list and
// the form of the chosen one. The edits stay in the page's model; on OK the
// dialog hands the edited list to its caller, who keeps it.
#pragma once
#include "widget/CalendarsPage.h"
#include "win32/dialogs/OptionsPage.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tulma {

// What the calendars' page starts from and asks of the program.
struct CalendarsServices {
    std::vector<CalendarSubscription> calendars; // as stored
    // The numbers of new ids; empty: the system's random numbers.
    std::function<std::uint64_t()> random;
    // "지금 새로 고침"; with none the button stays grey.
    CalendarsPage::RefreshHandler refresh;
    // "계정 추가": the CalDAV accounts' dialog over `owner`; none: no button.
    std::function<void(HWND owner)> accounts;
};

class OptionsCalendarsPage {
  public:
    using ColourChooser = std::function<bool(HWND owner, COLORREF& colour)>;

    OptionsCalendarsPage(CalendarsServices services, ColourChooser chooser);

    void Create(OptionsPageHost& host);
    const std::vector<HWND>& Controls() const { return controls_; }

    // The list as edited.
    const CalendarsPage& Calendars() const { return calendars_; }
    // The state line of a subscription, shown under the list while it is
    // chosen.
    void SetStatusText(const std::wstring& id, std::wstring text);
    // Before OK: a form typed in but not added (or a change not made) is
    // offered to the list first. False when the dialog is to stay: the user
    // cancelled, or the form was refused (with its message).
    bool OfferUnappliedForm();
    bool HasUnappliedForm() const;
    // The command Enter gives while `focus` has the focus: "변경" for the
    // chosen subscription or "추가" in the form; 0 elsewhere.
    int EnterCommand(HWND focus) const;

    HWND CalendarList() const { return calendarList_; }
    HWND AddButton() const { return addButton_; }
    HWND ChangeButton() const { return changeButton_; }
    HWND RemoveButton() const { return removeButton_; }
    HWND RefreshButton() const { return refreshButton_; }
    HWND StatusLabel() const { return statusLabel_; }
    HWND AccountsButton() const { return accountsButton_; }
    HWND NameEdit() const { return nameEdit_; }
    HWND AddressEdit() const { return addressEdit_; }
    HWND ColourButton() const { return colourButton_; }
    HWND DaysOffBox() const { return daysOffBox_; }
    HWND EnabledBox() const { return enabledBox_; }
    HWND ReminderChoice() const { return reminderChoice_; }
    // The colour the form shows in its swatch.
    Colour FormColour() const { return formColour_; }

    // A command of one of its controls; false when it is not the page's.
    bool OnCommand(int id, int code);
    void OnCalendarChosen();
    void AddCalendar();
    void ChangeCalendar();
    void RemoveCalendar();
    void ChooseColour();
    // The list's items for the dialog's font.
    void FitCalendarList();
    bool OwnsItem(const DRAWITEMSTRUCT& item) const { return item.hwndItem == calendarList_; }
    // One line of the owner-drawn list: the calendar's colour, then its line.
    void DrawCalendarItem(const DRAWITEMSTRUCT& item) const;
    void PaintSwatch(HDC dc) const;

  private:
    void ShowCalendars();
    void ShowSelected();
    void ShowForm(const CalendarForm& form);
    void ShowStatus();
    CalendarForm ReadForm() const;
    // The address field holds the whole address only while it is edited.
    void OnAddressFocus(bool gained);
    // An add or a change as the model answers it: the question for plain
    // http asked, a refusal shown; true when done.
    bool Apply(const std::function<CalendarEdit(const CalendarForm&, bool)>& edit);
    RECT SwatchRect() const;
    HWND Owner() const { return host_->PageOwner(); }

    OptionsPageHost* host_ = nullptr;
    ColourChooser chooser_;
    CalendarsPage calendars_;
    std::wstring address_; // in full, whatever the field shows
    bool showingAddress_ = false;
    Colour formColour_ = CalendarForm{}.colour;
    HWND calendarList_ = nullptr, addButton_ = nullptr, changeButton_ = nullptr,
         removeButton_ = nullptr, refreshButton_ = nullptr, statusLabel_ = nullptr;
    HWND nameEdit_ = nullptr, addressEdit_ = nullptr, colourButton_ = nullptr,
         daysOffBox_ = nullptr, enabledBox_ = nullptr, reminderChoice_ = nullptr;
    std::vector<HWND> controls_;
    std::function<void(HWND)> openAccounts_;
    HWND accountsButton_ = nullptr;
};

} // namespace tulma
