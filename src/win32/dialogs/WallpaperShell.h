// The desktop wallpaper on Windows: the shell's Active Desktop interface
// when it reports on, otherwise the registry values under Control Panel\Desktop.
#pragma once
#include "widget/WallpaperComposer.h"

namespace tulma {

class WinWallpaperShell : public WallpaperShell {
  public:
    WallpaperState Query() override;
    void SetWallpaper(const std::wstring& path, bool activeDesktopOn) override;
    std::wstring FallbackFolder() override; // the user's Pictures folder
};

} // namespace tulma
