// One icon in the notification area. The owner window passes every message
// to HandleMessage, which puts the icon back when Explorer restarts
// ("TaskbarCreated") and turns the icon's callback into events. The icon is
// removed when this goes.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <string_view>

namespace tulma {

class NotificationIcon {
  public:
    enum class Event {
        Select,              // a left click, or Enter on the icon
        Menu,                // a right click, or the menu key on the icon
        NotificationClicked, // the user clicked a shown notification
    };

    NotificationIcon(HWND owner, UINT id, UINT callbackMessage);
    ~NotificationIcon();
    NotificationIcon(const NotificationIcon&) = delete;
    NotificationIcon& operator=(const NotificationIcon&) = delete;

    // Adds the icon, or changes it when shown; false when the shell refused.
    bool Show(HICON icon, std::wstring_view tip);
    void SetTip(std::wstring_view tip);
    void Remove();
    bool Shown() const { return shown_; }
    const std::wstring& Tip() const { return tip_; }
    // Another picture for the shown icon (the scale changed).
    void SetIcon(HICON icon);
    HICON Icon() const { return icon_; }

    // A notification from the icon; false when there is no icon or the shell
    // refused it.
    bool Notify(std::wstring_view title, std::wstring_view text);

    // The event a message of the owner carries, when it is one.
    std::optional<Event> HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  private:
    NOTIFYICONDATAW Data(UINT flags) const;

    HWND owner_;
    UINT id_;
    UINT callbackMessage_;
    UINT taskbarCreated_;
    HICON icon_ = nullptr; // not owned
    std::wstring tip_;
    bool shown_ = false;
};

} // namespace tulma
