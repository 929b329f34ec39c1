// The options' third page, "기념일": the user's own days in a list, the form
// of the chosen one, its reminder, and the export to a calendar file. The
// edits stay in the page's model until the dialog saves them on OK.
#pragma once
#include "settings/ProgramState.h"
#include "settings/RegistryHive.h"
#include "widget/OwnDaysPage.h"
#include "win32/dialogs/OptionsPage.h"

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

// What the own days' page asks of the system; each left empty is the real one.
struct OwnDaysServices {
    // The file to export to, asked with a save dialog offering `defaultName`;
    // none when the user cancels.
    std::function<std::optional<std::filesystem::path>(HWND owner, const std::wstring& defaultName)>
        chooseExportFile;
    std::function<LocalDateTime()> localNow, utcNow;
};

class OptionsOwnDaysPage {
  public:
    // The days as stored (as the program loaded them); a damaged entry is
    // listed greyed after them, to be removed or kept.
    OptionsOwnDaysPage(StoredOwnDays stored, OwnDaysServices services);

    void Create(OptionsPageHost& host);
    const std::vector<HWND>& Controls() const { return controls_; }

    // The list as edited, and after OK as saved.
    const OwnDaysPage& OwnDays() const { return ownDays_; }
    // Takes the typed reminder time; a message when it is no time of day.
    std::wstring TakeReminderTime();
    std::wstring Save(RegistryHive& hive) { return ownDays_.Save(hive); }
    bool HolidayReminder() const;
    void SetHolidayReminder(bool on);
    // Before OK: a form typed in but not added (or a change not made) is
    // offered to the list first. False when the dialog is to stay: the user
    // cancelled, or the form was refused (with its message).
    bool OfferUnappliedForm();
    bool HasUnappliedForm() const;
    // The command Enter gives while `focus` has the focus: "변경" for the
    // selected day or "추가" in the form; 0 elsewhere.
    int EnterCommand(HWND focus) const;

    HWND OwnDayList() const { return ownDayList_; }
    HWND AddDayButton() const { return addDayButton_; }
    HWND ChangeDayButton() const { return changeDayButton_; }
    HWND RemoveDayButton() const { return removeDayButton_; }
    HWND ExportButton() const { return exportButton_; }
    HWND DayNameEdit() const { return dayNameEdit_; }
    HWND SolarButton() const { return solarButton_; }
    HWND LunarButton() const { return lunarButton_; }
    HWND OnceButton() const { return onceButton_; }
    HWND LeapMonthBox() const { return leapMonthBox_; }
    HWND YearEdit() const { return yearEdit_; }
    HWND MonthEdit() const { return monthEdit_; }
    HWND DayEdit() const { return dayEdit_; }
    HWND DayOffBox() const { return dayOffBox_; }
    HWND NextOccurrenceLabel() const { return nextOccurrenceLabel_; }
    HWND ReminderChoice() const { return reminderChoice_; }
    HWND ReminderTimeEdit() const { return reminderTimeEdit_; }
    HWND HolidayReminderBox() const { return holidayReminderBox_; }

    // A command of one of its controls; false when it is not the page's.
    bool OnCommand(int id, int code);
    void OnOwnDayChosen();
    void OnOwnDayKindChosen();
    void AddOwnDay();
    void ChangeOwnDay();
    void RemoveOwnDay();
    void ExportOwnDays();
    // The list's items and sideways extent for the dialog's font.
    void FitOwnDayList();
    // One line of the owner-drawn list.
    void DrawOwnDayItem(const DRAWITEMSTRUCT& item) const;

  private:
    // The list's lines, the selection, the form and the buttons as the
    // model has them.
    void ShowOwnDays();
    // All but the lines: the selected day's form, its next date, the buttons.
    void ShowSelectedOwnDay();
    void ShowOwnDayForm(const OwnDayForm& form);
    // The next date of the day the form shows.
    void ShowNextOccurrence();
    OwnDayForm ReadOwnDayForm() const;
    // The leap choice and the year as the chosen kind allows them.
    void EnableOwnDayFields();
    CivilDate Today() const;
    HWND Owner() const { return host_->PageOwner(); }

    OptionsPageHost* host_ = nullptr;
    OwnDaysServices services_;
    OwnDaysPage ownDays_;
    HWND ownDayList_ = nullptr, addDayButton_ = nullptr, changeDayButton_ = nullptr,
         removeDayButton_ = nullptr, exportButton_ = nullptr;
    HWND dayNameEdit_ = nullptr, solarButton_ = nullptr, lunarButton_ = nullptr,
         onceButton_ = nullptr, leapMonthBox_ = nullptr, yearEdit_ = nullptr, monthEdit_ = nullptr,
         dayEdit_ = nullptr, dayOffBox_ = nullptr, nextOccurrenceLabel_ = nullptr;
    HWND reminderChoice_ = nullptr, reminderTimeEdit_ = nullptr, holidayReminderBox_ = nullptr;
    std::vector<HWND> controls_;
};

} // namespace tulma
