// Reminders as notifications of the main window's notification area icon.
// While the icon is off nothing can be shown, and the scheduler tries again
// later.
#pragma once
#include "win32/app/MainWindow.h"
#include "win32/app/ReminderScheduler.h"

namespace tulma {

class IconReminderNotifier : public ReminderNotifier {
  public:
    explicit IconReminderNotifier(MainWindow& mainWindow) : mainWindow_(mainWindow) {}

    bool Notify(std::wstring_view title, std::wstring_view text) override {
        NotificationIcon* icon = mainWindow_.TrayIcon();
        return icon && icon->Notify(title, text);
    }

  private:
    MainWindow& mainWindow_;
};

} // namespace tulma
