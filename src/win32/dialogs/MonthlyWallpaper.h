// The composed wallpaper composed again when a new month comes: from the
// picture and at the place the user composed it last, so the desktop's
// calendar never shows last month. Only while the switch is on and the
// desktop still shows the composed file; a failure keeps the file it had.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "feeds/EventDays.h"
#include "lunar/OwnDays.h"
#include "settings/SettingsStore.h"
#include "widget/WallpaperComposer.h"

namespace tulma {

// What the renewal uses of the desktop; the system's where left empty.
struct MonthlyWallpaperServices {
    WallpaperShell* shell = nullptr;
    RegistryHive* hive = nullptr;
    std::function<SIZE()> screenSize; // the size a stretched wallpaper is fitted to
};

class MonthlyWallpaper {
  public:
    using Services = MonthlyWallpaperServices;

    MonthlyWallpaper(const SettingsStore& store, std::function<std::vector<OwnDay>()> ownDays,
                     Services services = {});
    ~MonthlyWallpaper();

    // Each shown day: the first, and the first of each new month, compose
    // when due.
    void DayShown(const CivilDate& today);
    // Composes `today`'s month now when it is due; true when the wallpaper
    // was written anew.
    bool ComposeIfDue(const CivilDate& today);
    // The subscribed calendars' events, marked on the month as the window
    // marks them; none until given.
    void SetEvents(std::function<const EventDays&()> events) { events_ = std::move(events); }

  private:
    const SettingsStore& store_;
    std::function<std::vector<OwnDay>()> ownDays_;
    Services services_;
    std::function<const EventDays&()> events_;
    std::unique_ptr<WallpaperShell> ownShell_;
    std::unique_ptr<RegistryHive> ownHive_;
    std::optional<long long> checkedMonth_;
};

} // namespace tulma
