// The settings of the program, kept by name in the current user's
// registry together with the calendar window's location. The program reads
// them typed, through Current(), and writes them through Set().
#pragma once
#include "settings/RegistryHive.h"
#include "settings/SettingValue.h"
#include "settings/UserSettings.h"
#include "settings/WindowPort.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tulma {

inline constexpr wchar_t kSettingsKey[] = L"Software\\TulmaCalendar";

// Shows a registry error to the user (a message box on Windows).
using ErrorReporter = std::function<void(const std::wstring& message)>;

struct RestoreResult {
    bool completed = true;        // false when a registry error stopped the load
    bool centred = true;          // show the window centred on the primary screen
    bool offScreenMended = false; // the stored location lay outside every monitor
    bool movedOnScreen = false;   // it stuck out of its monitor's work area and was moved in
    // Settings whose stored value could not be read: they keep their default,
    // which the next save writes over them.
    std::vector<std::wstring> unreadSettings;
    bool scaleConverted = false; // saved at another display scale, placed by its middle
};

// The setting of this registry name as a message names it to the user (the
// options' caption for it); the name itself when it is no setting of the table.
std::wstring SettingCaption(std::wstring_view name);
// The unread settings (by registry name) named by their captions in one
// short line for the user; empty for none.
std::wstring UnreadSettingsMessage(const std::vector<std::wstring>& names);

// Where a stored window rectangle goes (in 64 bits, so no far corner
// overflows): moved the least way that puts it, with `roomAbove` pixels over
// it, wholly inside the work area it mostly lies on; a widget taller or wider
// than that area keeps its top-left corner inside. Nothing when it lies on no
// work area or past the integer range; unmoved when no work area is known.
std::optional<ScreenRect> PlaceOnWorkArea(std::int64_t left, std::int64_t top, std::int64_t right,
                                          std::int64_t bottom, int roomAbove,
                                          const std::vector<ScreenRect>& workAreas);

class SettingsStore {
  public:
    SettingsStore(RegistryHive& hive, WindowPort& window, ErrorReporter report);

    // The settings of the table with their defaults, in load and save order.
    static std::vector<StoredValue> Defaults();

    // The settings as the store holds them now, each in its range.
    const UserSettings& Current() const { return current_; }
    // The defaults on this machine: the table's, but for what the first
    // start takes from the system (the language of Windows).
    const UserSettings& DefaultsHere() const { return defaultsHere_; }
    // Such a default; the setting takes it too, until a load reads a stored one.
    void SetDefault(bool UserSettings::*member, bool value);
    // One setting, kept the way its row of the settings table says.
    void Set(bool UserSettings::*member, bool value);
    void Set(int UserSettings::*member, int value);
    void Set(Colour UserSettings::*member, Colour value);

    // `roomAbove`: pixels over the window that must stay on the screen with
    // it (the clock above the calendar).
    RestoreResult RestoreSettings(int roomAbove = 0);
    bool SaveSettings(); // false when a registry error stopped it
    // The same for a save the user asked for: empty when saved, otherwise
    // the registry's message, reported to no one (the caller shows it). A
    // failed save does not count as one, so the save at exit tries again.
    std::wstring TrySaveSettings();

    // A save was made (or tried) since the last load and nothing changed
    // after it, so a further save would write the same.
    bool IsSaved() const { return saved_; }
    // The window moved: the next save moment saves again.
    void NoteLocationChanged() { saved_ = false; }

    // Every setting as stored, in the table's order.
    const std::vector<StoredValue>& StoredValues() const { return values_; }

    // What the store holds, to go back to exactly, values outside their
    // range included (after a save the registry refused).
    class Held {
        friend class SettingsStore;
        explicit Held(std::vector<StoredValue> values) : values_(std::move(values)) {}
        std::vector<StoredValue> values_;
    };
    Held Hold() const { return Held(values_); }
    void PutBack(const Held& held);

  private:
    // The setting of this name, as stored; nothing for no setting of the table.
    void SetStoredValue(std::wstring_view name, SettingValue value);
    std::wstring ScreenSuffix();
    bool Fail(HiveStatus status, std::wstring_view name);
    HiveStatus Read(std::wstring_view name, RegValue& out);
    std::wstring ReadPositionText(std::wstring_view name, const std::wstring& suffix, bool& ok);
    template <class T> void SetMember(T UserSettings::*member, T value);
    // Writes every value the registry does not hold already; on failure
    // `status` and `name` say where it stopped.
    bool WriteAll(HiveStatus& status, std::wstring& name);
    // What the registry holds under `name`, as last read or written;
    // nothing when that is not known (never read, missing, or a failed step).
    const RegValue* InRegistry(std::wstring_view name) const;
    void NoteInRegistry(std::wstring_view name, const RegValue* value);

    RegistryHive& hive_;
    WindowPort& window_;
    ErrorReporter report_;
    std::vector<StoredValue> values_; // the table's, in its order
    UserSettings current_ = DefaultSettings();
    UserSettings defaultsHere_ = DefaultSettings();
    bool saved_ = false;
    // A save writes only what differs from these: an unchanged setting
    // costs no registry write, one stored broken is written over.
    std::vector<std::pair<std::wstring, RegValue>> inRegistry_;
};

} // namespace tulma
