/*
 * Carries the settings and the window's place between the registry and memory. Each setting exists
 * twice: values_ holds it as stored, out-of-range numbers included, and current_ holds the typed
 * form that LoadField brings into range. Setters go through SetStoredValue to keep the two in
 * step, while a load updates both itself. A load also fills inRegistry_, which a later save
 * consults to skip values that already match. saved_ drops on a load, a changed value or a moved
 * window, and rises with a save.
 */
#include "settings/SettingsStore.h"

#include "core/Texts.h"
#include "settings/MonitorLayout.h"
#include "settings/RegistryReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tulma {

namespace {

std::wstring PositionText(int a, int b, int c, int d) {
    return std::to_wstring(a) + L',' + std::to_wstring(b) + L',' + std::to_wstring(c) + L',' +
           std::to_wstring(d);
}

int WordOr(const std::vector<std::wstring>& words, size_t index, int fallback) {
    // A short or damaged position text falls back word by word: "12,x" gives 12 for index 0 and
    // the fallback for indexes 1 and 2.
    if (index >= words.size()) return fallback;
    return ParseDecimal(words[index]).value_or(fallback);
}

struct Span {
    std::int64_t left, top, right, bottom;
};

std::int64_t Overlap(const ScreenRect& a, const Span& r) {
    // A side comes out negative when the two lie apart, and two negative sides would multiply to a
    // false positive area, so both are tested before the product is taken.
    const std::int64_t w =
        std::min<std::int64_t>(a.right, r.right) - std::max<std::int64_t>(a.left, r.left);
    const std::int64_t h =
        std::min<std::int64_t>(a.bottom, r.bottom) - std::max<std::int64_t>(a.top, r.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The shift that brings [low, high) inside [areaLow, areaHigh), or its low
// end there when it is longer.
std::int64_t ShiftInside(std::int64_t low, std::int64_t high, std::int64_t areaLow,
                         std::int64_t areaHigh) {
    // The length test must come before the test of the high end: 100 to 1300 in an area of 0 to
    // 1000 shifts by -100 and starts at 0, where aligning the high end would push the start to
    // -200. A span that fits, such as 900 to 1200, passes on to the next line and shifts by -200.
    if (low < areaLow || high - low > areaHigh - areaLow) return areaLow - low;
    if (high > areaHigh) return areaHigh - high;
    return 0;
}

} // namespace

std::optional<ScreenRect> PlaceOnWorkArea(std::int64_t left, std::int64_t top, std::int64_t right,
                                          std::int64_t bottom, int roomAbove,
                                          const std::vector<ScreenRect>& workAreas) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min(),
                           highest = std::numeric_limits<int>::max();
    // Corners that do not fit an int are refused first, so the narrowing casts of the unmoved
    // return keep their values.
    if (left < lowest || top < lowest || right > highest || bottom > highest) return std::nullopt;
    // The room above belongs to the rectangle being fitted but not to the one returned. With top
    // 20, room 50 and a work area from 0, the widget starts at -30, shifts by 30, and the window's
    // top becomes 50. A negative room counts as none.
    const Span widget{left, top - std::max(roomAbove, 0), right, bottom};
    if (workAreas.empty()) return ScreenRect{int(left), int(top), int(right), int(bottom)};
    const ScreenRect* home = nullptr;
    // Starting from zero with a strict comparison, an area that only touches the widget's edge is
    // no home, and of two areas with equal overlap the earlier in the list wins.
    std::int64_t most = 0;
    for (const ScreenRect& a : workAreas)
        if (const std::int64_t o = Overlap(a, widget); o > most) {
            most = o;
            home = &a;
        }
    if (!home) return std::nullopt;
    const std::int64_t dx = ShiftInside(widget.left, widget.right, home->left, home->right);
    const std::int64_t dy = ShiftInside(widget.top, widget.bottom, home->top, home->bottom);
    // A widget wider than the integer range keeps its left edge inside and
    // its right edge past the range: no place for it.
    const std::int64_t placed[] = {left + dx, top + dy, right + dx, bottom + dy};
    for (const std::int64_t v : placed)
        if (v < lowest || v > highest) return std::nullopt;
    return ScreenRect{int(placed[0]), int(placed[1]), int(placed[2]), int(placed[3])};
}

std::wstring SettingCaption(std::wstring_view name) {
    static const struct {
        const wchar_t* name;
        const texts::Text& caption;
    } kCaptions[] = {
        {L"isEnglish", texts::kSettingEnglish},
        {L"is24Hour", texts::kSetting24Hour},
        {L"isStayOnTop", texts::kSettingStayOnTop},
        {L"isShowTaskbar", texts::kSettingShowTaskbar},
        {L"isAutoToday", texts::kSettingAutoToday},
        {L"isShadow", texts::kSettingOutline},
        {L"isAutoStartUp", texts::kSettingAutoStartup},
        {L"isTimer", texts::kSettingShowClock},
        {L"isCalendar", texts::kSettingShowCalendar},
        {L"isLunar", texts::kSettingShowLunarLine},
        {L"colAM", texts::kSettingAmPmColour},
        {L"colTime", texts::kSettingTimeColour},
        {L"colYear", texts::kSettingYearColour},
        {L"colMonth", texts::kSettingMonthColour},
        {L"colMon", texts::kSettingWeekdayColour},
        {L"colSat", texts::kSettingSaturdayColour},
        {L"colSun", texts::kSettingSundayColour},
        {L"colToday", texts::kSettingTodayColour},
        {L"colLunar", texts::kSettingLunarColour},
        {L"Trans", texts::kSettingOpacity},
        {L"isHoliday", texts::kSettingHolidays},
        {L"colOwnDay", texts::kSettingOwnDayColour},
        {L"isShowOnDesktop", texts::kSettingShowOnDesktop},
        {L"isTrayIcon", texts::kSettingTrayIcon},
        {L"isClickThrough", texts::kSettingClickThrough},
        {L"isHideOnFullScreen", texts::kSettingHideOnFullScreen},
        {L"isHolidayReminder", texts::kSettingHolidayReminder},
        {L"isWallpaperMonthly", texts::kComposerMonthly}, // the composer's own switch
        {L"focusHotkey", texts::kSettingFocusHotkey},
        {L"WidgetSize", texts::kSettingSize},
        {L"isWeekFromMonday", texts::kSettingWeekStart},
        {L"isWeekNumber", texts::kSettingWeekNumbers},
    };
    for (const auto& c : kCaptions)
        if (SameNameIgnoringCase(c.name, name)) return c.caption.Get();
    return std::wstring(name);
}

std::wstring UnreadSettingsMessage(const std::vector<std::wstring>& names) {
    if (names.empty()) return {};
    constexpr std::size_t kShown = 5;
    std::wstring list;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i)
        list += (i ? texts::kNameSeparator : L"") + SettingCaption(names[i]);
    // With seven names, five captions are listed and the remaining 2 is the number put into this
    // phrase.
    if (names.size() > kShown)
        list += L" " + texts::Format(texts::kMoreProblems, names.size() - kShown);
    return texts::Format(texts::kSettingsNotRead, list);
}

SettingsStore::SettingsStore(RegistryHive& hive, WindowPort& window, ErrorReporter report)
    : hive_(hive), window_(window), report_(std::move(report)), values_(Defaults()) {}

std::vector<StoredValue> SettingsStore::Defaults() {
    // One entry for each row of kSettingFields, in the same order. SetStoredValue and
    // RestoreSettings use one index for both lists, so this one must not be reordered or filtered.
    std::vector<StoredValue> values;
    for (const SettingField& f : kSettingFields)
        values.push_back({f.name, DefaultStoredValue(f)});
    return values;
}

void SettingsStore::SetStoredValue(std::wstring_view name, SettingValue value) {
    for (size_t i = 0; i < values_.size(); ++i)
        if (SameNameIgnoringCase(values_[i].name, name)) {
            // Setting a value equal to the held one leaves saved_ alone, so it calls for no
            // further save. The comparison covers the kind as well as the number.
            if (values_[i].value != value) saved_ = false;
            values_[i].value = value;
            LoadField(kSettingFields[i], value, current_);
            return;
        }
}

void SettingsStore::PutBack(const Held& held) {
    // Works from the stored values rather than the typed ones, so an out-of-range number comes
    // back as it was.
    for (const StoredValue& v : held.values_)
        SetStoredValue(v.name, v.value);
}

template <class T> void SettingsStore::SetMember(T UserSettings::*member, T value) {
    const SettingField& field = FieldOf(member);
    // The change is made on a copy because StoredField reads the member out of a whole
    // UserSettings. current_ itself changes only through LoadField, which may bring the value into
    // its range.
    UserSettings next = current_;
    next.*member = value;
    SetStoredValue(field.name, StoredField(field, next));
}

void SettingsStore::Set(bool UserSettings::*member, bool value) {
    SetMember(member, value);
}

void SettingsStore::SetDefault(bool UserSettings::*member, bool value) {
    defaultsHere_.*member = value;
    Set(member, value);
}
void SettingsStore::Set(int UserSettings::*member, int value) {
    SetMember(member, value);
}
void SettingsStore::Set(Colour UserSettings::*member, Colour value) {
    SetMember(member, value);
}

// One monitor's places keep the screen size's name they always had.
std::wstring SettingsStore::ScreenSuffix() {
    if (const std::wstring layout = LayoutSuffix(window_.Monitors()); !layout.empty())
        return layout;
    // A screen of 1920 by 1080 gives "(1920x1080)", so the window's place is kept under
    // "NormPos(1920x1080)".
    return L"(" + std::to_wstring(window_.ScreenWidth()) + L"x" +
           std::to_wstring(window_.ScreenHeight()) + L")";
}

bool SettingsStore::Fail(HiveStatus status, std::wstring_view name) {
    // Without a reporter the error passes silently. The constant false lets SaveSettings chain
    // this call after a failed WriteAll.
    if (report_) report_(RegistryErrorMessage(status, kSettingsKey, name));
    return false;
}

HiveStatus SettingsStore::Read(std::wstring_view name, RegValue& out) {
    HiveStatus s = hive_.ReadValue(kSettingsKey, name, out);
    // A missing value or a failed read also erases what was known of the name, so a later save
    // writes it instead of relying on an older reading.
    NoteInRegistry(name, s == HiveStatus::Ok ? &out : nullptr);
    if (s != HiveStatus::Ok && s != HiveStatus::Missing) Fail(s, name);
    return s;
}

const RegValue* SettingsStore::InRegistry(std::wstring_view name) const {
    // The pointer returned leads into inRegistry_ and holds only until that list is next changed.
    for (const auto& [known, value] : inRegistry_)
        if (SameNameIgnoringCase(known, name)) return &value;
    return nullptr;
}

void SettingsStore::NoteInRegistry(std::wstring_view name, const RegValue* value) {
    for (auto it = inRegistry_.begin(); it != inRegistry_.end(); ++it)
        if (SameNameIgnoringCase(it->first, name)) {
            if (value)
                it->second = *value;
            else
                inRegistry_.erase(it);
            return;
        }
    if (value) inRegistry_.emplace_back(std::wstring(name), *value);
}

// The value for the current screen size when there is one, else the plain one.
std::wstring SettingsStore::ReadPositionText(std::wstring_view name, const std::wstring& suffix,
                                             bool& ok) {
    RegValue v;
    HiveStatus s = Read(std::wstring(name) + suffix, v);
    // Only a missing value leads on to the plain name; any other failure under the suffixed name
    // clears `ok` and ends the load. A value that is present but has no text gives an empty string
    // with `ok` true, which the caller takes as no position.
    if (s == HiveStatus::Missing) s = Read(name, v);
    ok = s == HiveStatus::Ok || s == HiveStatus::Missing;
    if (s != HiveStatus::Ok) return {};
    return RegValueText(v).value_or(std::wstring());
}

RestoreResult SettingsStore::RestoreSettings(int roomAbove) {
    RestoreResult result;
    saved_ = false;
    inRegistry_.clear(); // learnt anew from what this load reads
    // Without the key there is nothing to read: the held values stay, and the result counts as
    // completed, with the window centred.
    if (!hive_.KeyExists(kSettingsKey)) return result;
    auto stop = [&result] {
        // Stopping rolls nothing back: settings read before the error stay in values_ and
        // current_.
        result.completed = false;
        return result;
    };

    RegValue v;
    HiveStatus s = Read(L"FormVersion", v);
    if (s != HiveStatus::Ok && s != HiveStatus::Missing) return stop();
    // A missing or unreadable version counts as 0. A negative one ends the load with nothing more
    // read, yet still as completed.
    const int version = s == HiveStatus::Ok ? RegValueInteger(v).value_or(0) : 0;
    if (version < 0) return result;

    WindowPlacement placement = window_.GetPlacement();
    // The whole placement is handed back to SetPlacement later, so a window that is hidden now
    // must carry the hide command in it.
    if (!window_.IsVisible()) placement.showCmd = kShowHide;

    s = Read(L"Flags", v);
    if (s != HiveStatus::Ok && s != HiveStatus::Missing) return stop();
    if (s == HiveStatus::Ok)
        if (auto n = RegValueInteger(v)) placement.flags = static_cast<std::uint32_t>(*n);

    const std::wstring suffix = ScreenSuffix();
    bool ok = true;
    bool found = false;
    const std::wstring minMax = ReadPositionText(L"MinMaxPos", suffix, ok);
    if (!ok) return stop();
    if (!minMax.empty()) {
        found = true;
        const auto words = SplitWords(minMax);
        // Only the first two words are used; the maxX and maxY that WriteAll stores after them are
        // not read back. Like the flags, these reach the window only if SetPlacement is called
        // below.
        placement.minX = WordOr(words, 0, 0);
        placement.minY = WordOr(words, 1, 0);
    }

    const std::wstring norm = ReadPositionText(L"NormPos", suffix, ok);
    if (!ok) return stop();
    // In 64 bits, so a stored corner near the integer limits cannot overflow.
    Span normal{placement.normal.left, placement.normal.top, placement.normal.right,
                placement.normal.bottom};
    if (!norm.empty()) {
        found = true;
        const auto words = SplitWords(norm);
        // The present bounds also stand in for a corner word that cannot be read: "300,x" changes
        // the left edge and keeps the present top.
        const ScreenRect now = window_.Bounds();
        normal.left = WordOr(words, 0, now.left);
        normal.top = WordOr(words, 1, now.top);
        // The window keeps its size; the stored right and bottom are not used.
        normal.right = normal.left + (std::int64_t{now.right} - now.left);
        normal.bottom = normal.top + (std::int64_t{now.bottom} - now.top);
    }

    if (found) {
        int ppi = window_.PixelsPerInch();
        s = Read(L"PixelsPerInch", v);
        if (s != HiveStatus::Ok && s != HiveStatus::Missing) return stop();
        // A scale of no meaning (0, negative, a text) is no scale: the
        // location is taken as saved at the current one, not thrown away.
        if (s == HiveStatus::Ok)
            if (const auto stored = RegValueInteger(v); stored && *stored > 0) ppi = *stored;
        const int now = window_.PixelsPerInch();
        if (ppi != now && ppi > 0 && now > 0 && normal.left < normal.right) {
            // Saved at another scale, the window was another size: its
            // middle stays on the same place of the screen.
            const std::int64_t width = normal.right - normal.left,
                               height = normal.bottom - normal.top;
            // With left 100, a present width of 200, a saved scale of 192 and a present one of 96,
            // the old width was 200 * 192 / 96 = 400 and its middle 100 + 200 = 300. The window
            // then spans 200 to 400.
            const std::int64_t middleX = normal.left + width * ppi / now / 2,
                               middleY = normal.top + height * ppi / now / 2;
            normal = {middleX - width / 2, middleY - height / 2, middleX - width / 2 + width,
                      middleY - height / 2 + height};
            result.scaleConverted = true;
            // Marks the rectangle as being at the present scale, without which the test below
            // would not place it.
            ppi = now;
        }
        // An empty or reversed rectangle is not placed, which leaves `centred` true.
        if (ppi == now && normal.left < normal.right) {
            // A monitor unplugged or a smaller resolution since the save would
            // leave the window out of reach: centred when it lies on no work
            // area, else moved wholly onto the one it mostly lies on, so the
            // move button and the clock above stay within reach.
            if (const auto placed =
                    PlaceOnWorkArea(normal.left, normal.top, normal.right, normal.bottom, roomAbove,
                                    window_.WorkAreas())) {
                // Comparing the top-left corner is enough, because PlaceOnWorkArea shifts the
                // rectangle without resizing it.
                result.movedOnScreen = placed->left != normal.left || placed->top != normal.top;
                placement.normal = *placed;
                result.centred = false;
                window_.SetPlacement(placement);
            } else {
                // `centred` keeps its initial true, and SetPlacement is not called, so the flags
                // and minimised position read above are dropped as well.
                result.offScreenMended = true;
            }
        }
    }

    for (size_t i = 0; i < values_.size(); ++i) {
        StoredValue& stored = values_[i];
        s = Read(stored.name, v);
        // A missing value keeps what the store already held, so loading a second time does not
        // bring defaults back.
        if (s == HiveStatus::Missing) continue;
        if (s != HiveStatus::Ok) return stop();
        // The kind of the held value steers the reading, so a setting keeps the kind its table row
        // gave it, whatever type the registry holds. An unreadable value leaves the held one in
        // place and is listed in the result.
        if (const auto read = ReadSetting(v, stored.value))
            stored.value = *read;
        else
            result.unreadSettings.push_back(stored.name);
        // Brought into range here, once; the store keeps what it read.
        LoadField(kSettingFields[i], stored.value, current_);
    }
    return result;
}

bool SettingsStore::SaveSettings() {
    // Set before the attempt and left set on failure, so after a reported error IsSaved answers
    // true until something changes.
    saved_ = true;
    HiveStatus status = HiveStatus::Ok;
    std::wstring name;
    return WriteAll(status, name) || Fail(status, name);
}

std::wstring SettingsStore::TrySaveSettings() {
    HiveStatus status = HiveStatus::Ok;
    std::wstring name;
    saved_ = WriteAll(status, name);
    return saved_ ? std::wstring() : RegistryErrorMessage(status, kSettingsKey, name);
}

bool SettingsStore::WriteAll(HiveStatus& status, std::wstring& failedName) {
    auto done = [&](HiveStatus s, std::wstring_view name) {
        if (s == HiveStatus::Ok) return true;
        status = s;
        failedName = name;
        return false;
    };
    // The key removed while the program ran (by hand, by a clean-up tool)
    // holds none of what was known of it.
    if (!inRegistry_.empty() && !hive_.KeyExists(kSettingsKey)) inRegistry_.clear();
    // A value the registry holds already, exactly (kind and bytes), is not
    // written again; one that was read broken, or of another kind, is.
    auto write = [&](std::wstring_view name, const RegValue& value, auto step) {
        // Here `step`, the actual registry write, is skipped. The match is on type and bytes, so a
        // number stored as text is still rewritten as a DWORD.
        if (const RegValue* held = InRegistry(name); held && *held == value) return true;
        const HiveStatus s = step();
        // A failed write makes the registry's content unknown, so the name is forgotten and the
        // next save tries it again.
        NoteInRegistry(name, s == HiveStatus::Ok ? &value : nullptr);
        return done(s, name);
    };
    auto dword = [&](std::wstring_view name, std::uint32_t value) {
        return write(name, RegDword(value),
                     [&] { return hive_.WriteDword(kSettingsKey, name, value); });
    };
    auto text = [&](std::wstring_view name, std::wstring_view value) {
        return write(name, RegString(value),
                     [&] { return hive_.WriteString(kSettingsKey, name, value); });
    };

    const WindowPlacement p = window_.GetPlacement();
    const std::wstring suffix = ScreenSuffix();
    const std::wstring minMax = PositionText(p.minX, p.minY, p.maxX, p.maxY);
    const std::wstring norm =
        PositionText(p.normal.left, p.normal.top, p.normal.right, p.normal.bottom);
    // The chain stops at the first failure. Values written before it stay written and noted, so
    // the next save skips those still unchanged. Each position goes under two names: the suffixed
    // one for this screen layout, and the plain one that ReadPositionText falls back to on a
    // layout without its own.
    if (!dword(L"FormVersion", 0) || !dword(L"Flags", p.flags) ||
        !dword(L"PixelsPerInch", static_cast<std::uint32_t>(window_.PixelsPerInch())) ||
        !text(L"MinMaxPos" + suffix, minMax) || !text(L"MinMaxPos", minMax) ||
        !text(L"NormPos" + suffix, norm) || !text(L"NormPos", norm))
        return false;

    for (const auto& stored : values_) {
        // Starts true so that a null value, for which neither branch writes anything, does not
        // stop the save.
        bool written = true;
        // Booleans go out as text and integers as a DWORD of the same 32 bits: -1 is written as
        // 4294967295 and reads back as -1.
        if (stored.value.IsBool())
            written = text(stored.name, stored.value.AsBool() ? L"TRUE" : L"FALSE");
        else if (stored.value.IsInt())
            written = dword(stored.name, static_cast<std::uint32_t>(stored.value.AsInt()));
        if (!written) return false;
    }
    return true;
}

} // namespace tulma
