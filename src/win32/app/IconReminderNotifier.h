// Reminders as notifications of the main form's notification area icon.
// While the icon is off nothing can be shown, and the scheduler tries again
// later.
#pragma once
#include "win32/app/MainWindow.h"
#include "win32/app/ReminderScheduler.h"

namespace tulma {

class IconReminderNotifier : public ReminderNotifier {
  public:
    explicit IconReminderNotifier(MainWindow& mainForm) : mainForm_(mainForm) {}

    bool Notify(std::wstring_view title, std::wstring_view text) override {
        NotificationIcon* icon = mainForm_.TrayIcon();
        return icon && icon->Notify(title, text);
    }

  private:
    MainWindow& mainForm_;
};

} // namespace tulma
