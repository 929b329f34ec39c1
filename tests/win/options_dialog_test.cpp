// The options dialog driven as a user drives it, without a person: loading
// from the store, OK, Cancel, Escape and the close box, the defaults, the
// templates, the colour chooser's answer and the Run value in the registry.
#include "support/StoredDays.h"
#include "core/Texts.h"
#include "settings/RegistryReader.h"
#include "settings/RunValue.h"
#include "support/StoredSettings.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/base/Program.h"
#include "win32/base/WinWindowPort.h"
#include "win32/dialogs/OptionsDialog.h"
#include "win32/controls/WinHoverControls.h"
#include "win/RunningProgram.h"
#include "win/TestWindows.h"
#include "win/Screenshot.h"
#include "win32/app/WidgetHost.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tulma {
namespace {

using test::Checked;
using test::Click;
using test::PressKey;
using test::Pump;
using test::WindowText;

// Opens the options dialog over a settings store, moves its controls by messages or real key
// input, and compares what OK or Cancel leaves in the store and in the current user's registry.
// The fixture's Open shows the dialog without a modal loop, so the tests pump messages themselves
// and read ModalResult; the colour chooser is a lambda that answers from the fixture's fields. Two
// tests at the end do enter the modal loop: the call blocks, so a timer set beforehand does the
// pressing. Registry and text language outlast a test, so tests set or clear what they depend on.
std::optional<std::wstring> RunValue() {
    wchar_t buf[1024] = {};
    // RegGetValueW counts in bytes and adds a missing terminating null, so buf can be read as a
    // string. A value that is missing, of another type or too long for buf gives nullopt.
    DWORD size = sizeof buf;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName, RRF_RT_REG_SZ, nullptr, buf,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buf);
}

class OptionsDialogTest : public ::testing::Test {
  protected:
    WinRegistryHive hive;
    WinWindowPort window;
    // Built from hive and window, which therefore have to be declared above it.
    SettingsStore store{hive, window, [](const std::wstring&) {}};
    std::vector<COLORREF> presets;  // what the chooser was opened with
    // Read by the chooser at the time of the click, so a test can change it while the dialog is
    // open.
    std::optional<COLORREF> answer; // what the user picks; none: cancelled

    std::unique_ptr<OptionsDialog> Open() {
        auto options = std::make_unique<OptionsDialog>(store, hive, test::StoredDaysIn(hive),
                                                       ExecutablePath(), [this](HWND, COLORREF& c) {
                                                           // The incoming colour is noted before the answer is
                                                           // looked at, so a cancelled choice is recorded too;
                                                           // returning false leaves c as it came.
                                                           presets.push_back(c);
                                                           if (!answer) return false;
                                                           c = *answer;
                                                           return true;
                                                       });
        EXPECT_NE(options->Show(nullptr), nullptr);
        Pump();
        return options;
    }
    // A copy by value, so a later change to the store does not alter what was taken before.
    std::vector<StoredValue> Snapshot() const { return store.StoredValues(); }
};

// Stored values outside their range open as the controls can show them
// (any outline width but 0 checks the box), and OK writes what was shown.
TEST_F(OptionsDialogTest, OpensWithTheStoreInItsControls) {
    // The opacity is brought into 10 to 255 and the label is its share of 255: 5 and -1 become 10,
    // 3.9 per cent, shown as 4; 300 becomes 255; 128 is 50.2, shown as 50. An outline of 2 or
    // 0x7FFFFFFF checks the box and is saved as 1.
    struct Case {
        std::int32_t trans, outline;
        bool english, autoStartup;
        int position;
        bool outlineBox;
        const wchar_t* label; // the opacity in per cent
    } cases[] = {
        {5, 2, true, false, 10, true, L"불투명도 (4%)"},
        {300, 1, false, true, 255, true, L"불투명도 (100%)"},
        {128, 0, false, true, 128, false, L"불투명도 (50%)"},
        {-1, 0x7FFFFFFF, true, true, 10, true, L"불투명도 (4%)"},
    };
    for (const Case& c : cases) {
        // The outline is a bool among the settings, so a number such as 2 cannot be given through
        // Set; it has to come in as a stored value.
        LoadStoredValue(hive, store, L"isShadow", SettingValue::Int(c.outline));
        store.Set(&UserSettings::opacity, c.trans);
        store.Set(&UserSettings::english, c.english);
        store.Set(&UserSettings::autoStartup, c.autoStartup);
        store.Set(&UserSettings::sundayColour, 0x123456);
        auto options = Open();
        HWND f = options->Handle();
        EXPECT_EQ(WindowText(f), L"환경 설정");
        RECT rc;
        // A client rectangle begins at 0, 0, so right and bottom are its width and height.
        GetClientRect(f, &rc);
        EXPECT_EQ(rc.right, 478);
        EXPECT_EQ(rc.bottom, 459);
        EXPECT_TRUE(GetWindowLongW(f, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_EQ(SendMessageW(options->BasicPage().OpacitySlider(), TBM_GETPOS, 0, 0), c.position);
        EXPECT_EQ(WindowText(options->BasicPage().OpacityLabel()), c.label);
        EXPECT_EQ(Checked(options->BasicPage().SwitchBox(&UserSettings::outline)), c.outlineBox);
        EXPECT_EQ(Checked(options->BasicPage().SwitchBox(&UserSettings::english)), c.english);
        EXPECT_EQ(Checked(options->BasicPage().SwitchBox(&UserSettings::autoStartup)),
                  c.autoStartup);
        EXPECT_EQ(options->ColourPage().SwatchColour(6), 0x123456u);
        // Item 0 stands for no template: the stored colours need not be those of any of the
        // templates behind it.
        EXPECT_EQ(SendMessageW(options->ColourPage().TemplateList(), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(options->Page(), OptionsPage::Basic);
        EXPECT_TRUE(IsWindowVisible(options->BasicPage().SwitchBox(&UserSettings::english)));
        EXPECT_FALSE(IsWindowVisible(options->ColourPage().TemplateList()));
        // OK writes what the controls can hold.
        Click(options->OkButton());
        EXPECT_EQ(StoredValueOf(store, L"Trans"), SettingValue::Int(c.position));
        EXPECT_EQ(StoredValueOf(store, L"isShadow"), SettingValue::Int(c.outlineBox ? 1 : 0));
        EXPECT_EQ(options->ModalResult(), IDOK);
        // The window is gone once OK has been handled, while the object and its ModalResult remain
        // readable.
        EXPECT_EQ(options->Handle(), nullptr);
    }
}

// The switch's language is the dialog's: every caption in it, at its creation.
TEST_F(OptionsDialogTest, CaptionsInTheChosenLanguage) {
    struct Case {
        texts::Language language;
        const wchar_t* caption;
        const wchar_t* englishSwitch;
        const wchar_t* ok;
        const wchar_t* ownDaysPage;
        const wchar_t* taskbarSwitch;
    } cases[] = {
        {texts::Language::Korean, L"환경 설정", L"모든 표기를 영문으로 사용합니다.", L"확인",
         L"기념일", L"작업 표시줄에 표시하기"},
        {texts::Language::English, L"Options", L"Show everything in English", L"OK", L"Own days",
         L"Show on the taskbar"},
    };
    for (const Case& c : cases) {
        // Set before Open because the captions are fixed when the dialog is created.
        texts::SetLanguage(c.language);
        auto options = Open();
        EXPECT_EQ(WindowText(options->Handle()), c.caption);
        EXPECT_EQ(WindowText(options->BasicPage().SwitchBox(&UserSettings::english)),
                  c.englishSwitch);
        EXPECT_EQ(WindowText(options->BasicPage().SwitchBox(&UserSettings::showTaskbar)),
                  c.taskbarSwitch);
        EXPECT_EQ(WindowText(options->OkButton()), c.ok);
        EXPECT_EQ(WindowText(options->PageButton(OptionsPage::OwnDays)), c.ownDaysPage);
        EXPECT_EQ(WindowText(options->BasicPage().OpacityLabel()),
                  texts::OpacityCaption(kMaxOpacity));
    }
    // The language holds for the whole process, and other tests compare Korean captions.
    texts::SetLanguage(texts::Language::Korean);
}

TEST_F(OptionsDialogTest, FirstPageHasItsBoxesHintsAndKeyboardOrder) {
    auto options = Open();
    // The rows 19 apart from 86 down (25 while there were eleven), so the
    // size and the week's first day fit below them, above the opacity.
    const int tops[] = {86, 105, 124, 143, 162, 181, 200, 219, 238, 257, 276, 295, 314};
    // tops is indexed with the switches' numbers below, so a switch added without a row here has
    // to stop the test.
    ASSERT_EQ(std::size(tops), std::size_t{kSwitchCount});
    for (int i = 0; i < kSwitchCount; ++i) {
        const OptionSwitch& s = kOptionSwitches[i];
        EXPECT_EQ(WindowText(options->BasicPage().SwitchBox(i)), s.caption);
        EXPECT_EQ(HintOf(options->BasicPage().SwitchBox(i)), s.hint);
        RECT r;
        GetWindowRect(options->BasicPage().SwitchBox(i), &r);
        // A null window means the screen: the RECT is turned, as two points, from screen into the
        // dialog's client coordinates, in which the layout's numbers are given.
        MapWindowPoints(nullptr, options->Handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, 97 + 25);
        EXPECT_EQ(r.top, tops[i]);
    }
    // Below them the size, 100 to 300 % in steps of 25, and the week's first
    // day, Sunday or Monday, showing the settings' (the defaults).
    const std::vector<std::wstring> sizes = {L"100%", L"125%", L"150%", L"175%", L"200%",
                                             L"225%", L"250%", L"275%", L"300%"};
    const std::vector<std::wstring> weekStarts = {L"일요일", L"월요일"};
    // items is a reference; the vectors declared above must live as long as lists.
    struct List {
        HWND box;
        const std::vector<std::wstring>& items;
        LRESULT chosen;
    } lists[] = {{options->BasicPage().SizeChoice(), sizes, 0},
                 {options->BasicPage().WeekStartChoice(), weekStarts, 0}};
    for (const List& l : lists) {
        ASSERT_EQ(SendMessageW(l.box, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(l.items.size()));
        for (std::size_t i = 0; i < l.items.size(); ++i) {
            wchar_t item[32] = {};
            SendMessageW(l.box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
            EXPECT_EQ(std::wstring(item), l.items[i]);
        }
        EXPECT_EQ(SendMessageW(l.box, CB_GETCURSEL, 0, 0), l.chosen);
        RECT r;
        GetWindowRect(l.box, &r);
        MapWindowPoints(nullptr, options->Handle(), reinterpret_cast<POINT*>(&r), 2);
        // The last box starts at 314, so each list has to lie between 331 and 358.
        EXPECT_GT(r.top, tops[kSwitchCount - 1] + 17);
        EXPECT_LT(r.bottom, 358); // the shortcut's field
    }
    EXPECT_FALSE(HintOf(options->BasicPage().SizeChoice()).empty());
    // Tab goes through the boxes in the page's keyboard order, then to the
    // lists and the track bar.
    auto box = [&options](bool UserSettings::*setting) {
        return options->BasicPage().SwitchBox(setting);
    };
    const HWND tabOrder[] = {box(&UserSettings::english),
                             box(&UserSettings::clock24Hour),
                             box(&UserSettings::stayOnTop),
                             box(&UserSettings::autoToday),
                             box(&UserSettings::outline),
                             box(&UserSettings::autoStartup),
                             box(&UserSettings::showTaskbar),
                             box(&UserSettings::holidaysInSundayColour),
                             box(&UserSettings::showOnDesktop),
                             box(&UserSettings::trayIcon),
                             box(&UserSettings::clickThrough),
                             box(&UserSettings::hideOnFullScreen),
                             box(&UserSettings::weekNumbers),
                             options->BasicPage().SizeChoice(),
                             options->BasicPage().WeekStartChoice(),
                             options->BasicPage().OpacitySlider()};
    SetFocus(tabOrder[0]);
    ASSERT_EQ(GetFocus(), tabOrder[0]);
    // Tab moves on from the control that has the focus, so one wrong stop shifts the comparisons
    // after it; the first i printed is the place to look.
    for (size_t i = 1; i < std::size(tabOrder); ++i) {
        PressKey(options->Handle(), VK_TAB);
        EXPECT_EQ(GetFocus(), tabOrder[i]) << i;
    }
    // The label the user reads follows the track bar as it moves.
    struct Move {
        UINT key;        // pressed on the track bar, or 0:
        int setPosition; // moved by the program, with the notice a drag sends
        const wchar_t* label;
    } moves[] = {
        {VK_LEFT, 0, L"불투명도 (100%)"}, {VK_HOME, 0, L"불투명도 (4%)"},
        {VK_RIGHT, 0, L"불투명도 (4%)"},  {VK_END, 0, L"불투명도 (100%)"},
        {0, 128, L"불투명도 (50%)"},      {0, 64, L"불투명도 (25%)"},
    };
    SetFocus(options->BasicPage().OpacitySlider());
    for (const Move& m : moves) {
        if (m.key) {
            PressKey(options->Handle(), m.key);
        } else {
            // TBM_SETPOS moves the slider without telling its parent, so the WM_HSCROLL of a drag
            // is sent by hand; without it the label would keep its old text.
            SendMessageW(options->BasicPage().OpacitySlider(), TBM_SETPOS, TRUE, m.setPosition);
            SendMessageW(options->Handle(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, m.setPosition),
                         reinterpret_cast<LPARAM>(options->BasicPage().OpacitySlider()));
        }
        EXPECT_EQ(WindowText(options->BasicPage().OpacityLabel()), m.label) << m.key;
    }
    EXPECT_TRUE(FontHasGlyphs(options->DialogFont(), L"환경 설정 불투명도 기본값 취소 확인"));
    SaveScreenshot(options->Handle(), "screenshot-options-1");
    Click(options->CancelButton());
}

// A template sets the own days' colour with the others; OK stores them all.
TEST_F(OptionsDialogTest, OkWritesTheDialogsSettingsAndTheRunValue) {
    // Starting values differ from what is expected after OK, except for the clock, the calendar
    // and the lunar line: the dialog does not show these, and their false must come through
    // unchanged.
    store.Set(&UserSettings::holidaysInSundayColour, false);
    store.Set(&UserSettings::ownDayColour, 0x123456);
    store.Set(&UserSettings::showClock, false);
    store.Set(&UserSettings::showCalendar, false);
    store.Set(&UserSettings::showLunarLine, false);
    store.Set(&UserSettings::autoStartup, false);
    // Without this a value left from before could pass for the one OK has to write.
    DeleteRunValue(hive);

    auto options = Open();
    Click(options->BasicPage().SwitchBox(&UserSettings::english));
    Click(options->BasicPage().SwitchBox(&UserSettings::clock24Hour));
    Click(options->BasicPage().SwitchBox(&UserSettings::stayOnTop));
    Click(options->BasicPage().SwitchBox(&UserSettings::showTaskbar));
    Click(options->BasicPage().SwitchBox(&UserSettings::autoToday));
    Click(options->BasicPage().SwitchBox(&UserSettings::outline));
    Click(options->BasicPage().SwitchBox(&UserSettings::autoStartup));
    Click(options->BasicPage().SwitchBox(&UserSettings::holidaysInSundayColour));
    Click(options->BasicPage().SwitchBox(&UserSettings::weekNumbers));
    // No notice is sent for the slider and the two lists after it: OK takes their positions as
    // they stand. Index 4 of the sizes is 100 + 4 * 25 = 200 per cent, index 1 of the week's start
    // is Monday.
    SendMessageW(options->BasicPage().OpacitySlider(), TBM_SETPOS, TRUE, 120);
    SendMessageW(options->BasicPage().SizeChoice(), CB_SETCURSEL, 4, 0);
    SendMessageW(options->BasicPage().WeekStartChoice(), CB_SETCURSEL, 1, 0);
    Click(options->PageButton(OptionsPage::Colours));
    SendMessageW(options->ColourPage().TemplateList(), CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, and the template's colours are applied on that notice,
    // so it is sent here as if the user had chosen.
    SendMessageW(options->Handle(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(options->ColourPage().TemplateList()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(options->ColourPage().TemplateList()));
    Click(options->OkButton());
    ASSERT_EQ(options->ModalResult(), IDOK);

    const TemplateColourSet& sunset = TemplateColours(2);
    struct Expect {
        const wchar_t* name;
        SettingValue value;
    } expected[] = {
        {L"isEnglish", SettingValue::Bool(true)},
        {L"is24Hour", SettingValue::Bool(true)},
        {L"isStayOnTop", SettingValue::Bool(true)},
        {L"isShowTaskbar", SettingValue::Bool(true)},
        {L"isAutoToday", SettingValue::Bool(false)},
        {L"isShadow", SettingValue::Int(0)},
        {L"isAutoStartUp", SettingValue::Bool(true)},
        {L"Trans", SettingValue::Int(120)},
        {L"isTimer", SettingValue::Bool(false)},
        {L"isCalendar", SettingValue::Bool(false)},
        {L"isLunar", SettingValue::Bool(false)},
        {L"isHoliday", SettingValue::Bool(true)},
        {L"isWeekNumber", SettingValue::Bool(true)},
        {L"WidgetSize", SettingValue::Int(200)},
        {L"isWeekFromMonday", SettingValue::Bool(true)},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(StoredValueOf(store, e.name), e.value)
            << testing::PrintToString(std::wstring(e.name));
    for (int i = 0; i < kTemplateColourCount; ++i)
        EXPECT_EQ(StoredValueOf(store, FieldOf(kColourRows[i].setting).name),
                  SettingValue::Int(static_cast<std::int32_t>(sunset[i])));
    // The path is stored in quotation marks, so that one with spaces is still read as a single
    // program name.
    EXPECT_EQ(RunValue(), L"\"" + ExecutablePath() + L"\"");

    // Unchecking the box deletes the value at once.
    auto again = Open();
    EXPECT_TRUE(Checked(again->BasicPage().SwitchBox(&UserSettings::autoStartup)));
    Click(again->BasicPage().SwitchBox(&UserSettings::autoStartup));
    Click(again->OkButton());
    EXPECT_EQ(RunValue(), std::nullopt);
    EXPECT_EQ(StoredValueOf(store, L"isAutoStartUp"), SettingValue::Bool(false));
}

TEST_F(OptionsDialogTest, EveryWayOfCancellingWritesNothing) {
    // The last two change the controls by the dialog's own means before cancelling, to show that
    // filling in defaults or a template does not reach the store by itself.
    enum class Way { CancelButton, EscapeKey, CloseBox, DefaultsThenCancel, TemplateThenCancel };
    for (Way way : {Way::CancelButton, Way::EscapeKey, Way::CloseBox, Way::DefaultsThenCancel,
                    Way::TemplateThenCancel}) {
        SCOPED_TRACE(static_cast<int>(way));
        store.Set(&UserSettings::english, true);
        store.Set(&UserSettings::amPmColour, 0x010101);
        store.Set(&UserSettings::opacity, 99);
        // Taken after the three settings are set and before the dialog opens, so a difference
        // later can come from the dialog alone.
        std::vector<StoredValue> before = Snapshot();
        auto options = Open();
        // A change the user would lose: without it a dialog that wrote on cancelling could leave
        // the store equal to before.
        Click(options->BasicPage().SwitchBox(&UserSettings::english));
        switch (way) {
        case Way::CancelButton:
            Click(options->CancelButton());
            break;
        case Way::EscapeKey:
            PressKey(options->Handle(), VK_ESCAPE);
            break;
        case Way::CloseBox:
            // SC_CLOSE is the command that the close box gives, so the window's own closing path
            // is taken.
            SendMessageW(options->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            Pump();
            break;
        case Way::DefaultsThenCancel:
            Click(options->DefaultsButton());
            EXPECT_EQ(SendMessageW(options->BasicPage().OpacitySlider(), TBM_GETPOS, 0, 0), 255);
            EXPECT_EQ(options->ColourPage().SwatchColour(0), 0x80FF80u);
            Click(options->CancelButton());
            break;
        case Way::TemplateThenCancel:
            SendMessageW(options->ColourPage().TemplateList(), CB_SETCURSEL, 1, 0);
            SendMessageW(
                options->Handle(), WM_COMMAND,
                MAKEWPARAM(GetDlgCtrlID(options->ColourPage().TemplateList()), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(options->ColourPage().TemplateList()));
            EXPECT_EQ(options->ColourPage().SwatchColour(0), TemplateColours(1)[0]);
            Click(options->CancelButton());
            break;
        }
        EXPECT_EQ(options->ModalResult(), IDCANCEL);
        EXPECT_EQ(options->Handle(), nullptr);
        std::vector<StoredValue> after = Snapshot();
        // after is indexed with before's positions below, so the lengths have to agree first.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i].value, before[i].value) << i;
    }
    // Reopened, the dialog shows no template and the stored colours.
    auto options = Open();
    EXPECT_EQ(SendMessageW(options->ColourPage().TemplateList(), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(options->ColourPage().SwatchColour(0), 0x010101u);
    PressKey(options->Handle(), VK_RETURN); // Enter is OK
    EXPECT_EQ(options->ModalResult(), IDOK);
}

TEST_F(OptionsDialogTest, DefaultsThenOkWritesTheDefaults) {
    // Each stored value is first made to differ from its default: a switch is inverted and a
    // number has two bits flipped, such as 255 ^ 0x30 = 207. A value equal to its default
    // afterwards was therefore written by OK.
    for (const StoredValue& d : SettingsStore::Defaults())
        LoadStoredValue(hive, store, d.name,
                        d.value.IsBool() ? SettingValue::Bool(!d.value.AsBool())
                                         : SettingValue::Int(d.value.AsInt() ^ 0x30));
    auto options = Open();
    Click(options->DefaultsButton());
    Click(options->OkButton());
    for (const StoredValue& d : SettingsStore::Defaults()) {
        // Not in the dialog: the calendar's buttons' and the composer's.
        bool untouched = d.name == L"isTimer" || d.name == L"isCalendar" || d.name == L"isLunar" ||
                         d.name == L"isWallpaperMonthly";
        // Compares two booleans, so it tests both ways: values in the dialog have to equal their
        // default again and the four named above have to be still different.
        EXPECT_EQ(StoredValueOf(store, d.name) == d.value, !untouched)
            << testing::PrintToString(d.name);
    }
    EXPECT_TRUE(RunValue().has_value());
}

TEST_F(OptionsDialogTest, TemplatesAndTheChooserSetTheSwatches) {
    store.Set(&UserSettings::timeColour, 0x445566);
    auto options = Open();
    Click(options->PageButton(OptionsPage::Colours));
    EXPECT_EQ(options->Page(), OptionsPage::Colours);
    EXPECT_FALSE(IsWindowVisible(options->BasicPage().SwitchBox(&UserSettings::english)));
    EXPECT_TRUE(IsWindowVisible(options->ColourPage().TemplateList()));
    SaveScreenshot(options->Handle(), "screenshot-options-2");
    for (int item = 1; item <= 5; ++item) {
        SendMessageW(options->ColourPage().TemplateList(), CB_SETCURSEL, item, 0);
        SendMessageW(options->Handle(), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(options->ColourPage().TemplateList()), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(options->ColourPage().TemplateList()));
        // RDW_UPDATENOW paints before the call returns; without it GetPixel could still read the
        // colours of the template before.
        RedrawWindow(options->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(options->Handle());
        for (int i = 0; i < kColourCount; ++i) {
            const COLORREF expected = TemplateColours(item)[i];
            EXPECT_EQ(options->ColourPage().SwatchColour(i), expected) << item;
            // What the user sees: the middle of the swatch.
            EXPECT_EQ(GetPixel(dc, 97 + 184 + 32, kColourRows[i].y + 9), expected)
                << item << " " << i;
        }
        ReleaseDC(options->Handle(), dc);
    }
    // A pick whose red, green and blue are all below 10 becomes 0x0C0C0C: 9, 9, 9 and 1, 2, 3 are
    // replaced, while one channel of 10 is enough to keep 10, 0, 0 or 0, 0, 10. Without a pick the
    // swatch keeps the colour of template 5, the last one set above.
    struct Case {
        int row;
        std::optional<COLORREF> picked;
        COLORREF shown;
    } cases[] = {
        {1, RGB(0, 0, 0), 0x0C0C0C},
        {2, RGB(9, 9, 9), 0x0C0C0C},
        {3, RGB(10, 0, 0), RGB(10, 0, 0)},
        {4, RGB(0, 0, 10), RGB(0, 0, 10)},
        {5, RGB(1, 2, 3), 0x0C0C0C},
        {6, std::nullopt, TemplateColours(5)[6]},
        {kOwnDayColour, RGB(1, 200, 3), RGB(1, 200, 3)},
    };
    for (const Case& c : cases) {
        COLORREF before = options->ColourPage().SwatchColour(c.row);
        answer = c.picked;
        // Emptied so that the count below is that of this one click.
        presets.clear();
        Click(options->ColourPage().ColourButton(c.row));
        ASSERT_EQ(presets.size(), 1u);
        EXPECT_EQ(presets[0], before); // the chooser opens on the swatch's colour
        EXPECT_EQ(options->ColourPage().SwatchColour(c.row), c.shown) << c.row;
    }
    Click(options->OkButton());
    EXPECT_EQ(store.Current().timeColour, 0x0C0C0Cu);
    // RGB(10, 0, 0) as a COLORREF: red is in the lowest byte, so the value is 0x0A.
    EXPECT_EQ(store.Current().monthColour, 0x0Au);
    EXPECT_EQ(store.Current().ownDayColour, RGB(1, 200, 3));
}

// The holiday switch and the own days' colour from the registry into the
// dialog, and what OK leaves there once the store saves.
TEST_F(OptionsDialogTest, HolidaySwitchAndOwnDayColourGoThroughTheRegistry) {
    struct Case {
        const wchar_t* storedSwitch; // as the registry holds a switch
        DWORD storedColour;
        COLORREF picked;
        const wchar_t* savedSwitch;
    } cases[] = {
        {L"FALSE", 0x123456, RGB(1, 200, 3), L"TRUE"},
        {L"TRUE", 0x80FF80, RGB(200, 0, 90), L"FALSE"},
    };
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 40, 60, 150, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    WinWindowPort port(owner);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.storedSwitch)));
        // The key is removed first, so that the two values below are all that the store finds
        // under it.
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
        const std::wstring text = c.storedSwitch;
        // RegSetKeyValueW takes the size in bytes and with the terminating null: (5 + 1) * 2 = 12
        // for FALSE.
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"isHoliday", REG_SZ, text.c_str(),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"colOwnDay", REG_DWORD, &c.storedColour,
                        sizeof c.storedColour);
        // A store of its own for each case, loaded from the registry; the fixture's Open would
        // show the fixture's store instead.
        SettingsStore loaded{hive, port, [](const std::wstring&) {}};
        loaded.RestoreSettings();
        auto options = std::make_unique<OptionsDialog>(
            loaded, hive, test::StoredDaysIn(hive), ExecutablePath(), [&c](HWND, COLORREF& colour) {
                colour = c.picked;
                return true;
            });
        ASSERT_NE(options->Show(nullptr), nullptr);
        Pump();
        HWND holiday = options->BasicPage().SwitchBox(&UserSettings::holidaysInSundayColour);
        EXPECT_EQ(WindowText(holiday), L"공휴일을 일요일 색으로 표시");
        EXPECT_EQ(Checked(holiday), text == L"TRUE");
        EXPECT_EQ(options->ColourPage().SwatchColour(kOwnDayColour), c.storedColour);
        Click(options->PageButton(OptionsPage::Colours));
        EXPECT_TRUE(IsWindowVisible(options->ColourPage().ColourButton(kOwnDayColour)));
        // Inverts what was loaded, so FALSE has to be saved as TRUE and the other way round.
        Click(holiday);
        Click(options->ColourPage().ColourButton(kOwnDayColour));
        Click(options->OkButton());
        ASSERT_EQ(options->ModalResult(), IDOK);
        ASSERT_TRUE(loaded.SaveSettings());
        wchar_t saved[16] = {};
        // Both sizes are in and out parameters, so each case starts with them at the full size of
        // its buffer.
        DWORD size = sizeof saved, colour = 0, colourSize = sizeof colour;
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"isHoliday", RRF_RT_REG_SZ,
                               nullptr, saved, &size),
                  ERROR_SUCCESS);
        EXPECT_STREQ(saved, c.savedSwitch);
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"colOwnDay", RRF_RT_REG_DWORD,
                               nullptr, &colour, &colourSize),
                  ERROR_SUCCESS);
        EXPECT_EQ(colour, c.picked);
    }
    DestroyWindow(owner);
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
}

// "기본값" on an English Windows leaves the switch of the language on: its
// default is the one the first start took from Windows.
TEST_F(OptionsDialogTest, DefaultsKeepTheLanguageOfTheFirstStart) {
    // Both directions are run, with the setting opposite to its default, so a default fixed in
    // either language would fail one of them.
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        store.SetDefault(&UserSettings::english, english);
        store.Set(&UserSettings::english, !english);
        auto options = Open();
        EXPECT_EQ(Checked(options->BasicPage().SwitchBox(&UserSettings::english)), !english);
        Click(options->DefaultsButton());
        EXPECT_EQ(Checked(options->BasicPage().SwitchBox(&UserSettings::english)), english);
        Click(options->OkButton());
        EXPECT_EQ(store.Current().english, english);
    }
}

// The settings key of the real registry, except that one value cannot be
// written while `refused` names it, as a full or locked hive refuses it.
class ValueRefusingHive : public WinRegistryHive {
  public:
    // Name of the value to refuse under the settings key; the test changes it while the store is
    // using the hive, and clearing it lets the writes through again.
    std::wstring refused;
    HiveStatus WriteString(std::wstring_view key, std::wstring_view name,
                           std::wstring_view text) override {
        // Returns before the real write, so the registry keeps its old value. Other keys and names
        // go on to the real registry.
        if (key == kSettingsKey && name == refused) return HiveStatus::AccessValueFailed;
        return WinRegistryHive::WriteString(key, name, text);
    }
    HiveStatus WriteDword(std::wstring_view key, std::wstring_view name,
                          std::uint32_t value) override {
        if (key == kSettingsKey && name == refused) return HiveStatus::AccessValueFailed;
        return WinRegistryHive::WriteDword(key, name, value);
    }
};

std::optional<DWORD> StoredDword(const wchar_t* name) {
    // Reads the registry directly, past the store and its hive, so it shows what would survive the
    // process. nullopt tells a missing value from a stored 0.
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// OK writes the settings into the registry at once: a kill or a power cut
// afterwards loses nothing. When the registry refuses them the box says so,
// the dialog stays, and the store and the registry keep what they held;
// once the registry takes them, OK saves.
TEST_F(OptionsDialogTest, OkSavesTheSettingsAtOnce) {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    ValueRefusingHive refusing;
    SettingsStore saved{refusing, window, [](const std::wstring&) {}};
    // Saved first while nothing is refused: 200 is then the value that both the store and the
    // registry have to keep when 120 is refused.
    saved.Set(&UserSettings::opacity, 200);
    ASSERT_TRUE(saved.SaveSettings());
    ASSERT_EQ(StoredDword(L"Trans"), 200u);

    // The one value the save writes: the registry holds the others already.
    refusing.refused = L"Trans";
    auto options = std::make_unique<OptionsDialog>(saved, refusing, test::StoredDaysIn(refusing),
                                                   ExecutablePath());
    ASSERT_NE(options->Show(nullptr), nullptr);
    Pump();
    SendMessageW(options->BasicPage().OpacitySlider(), TBM_SETPOS, TRUE, 120);
    {
        // In place for the click alone, as the box opens inside it and has to be taken there.
        test::MessageBoxTexts boxes;
        Click(options->OkButton());
        EXPECT_EQ(boxes.texts,
                  std::vector<std::wstring>{texts::Format(
                      texts::kSettingsNotSaved, RegistryErrorMessage(HiveStatus::AccessValueFailed,
                                                                     kSettingsKey, L"Trans"))});
    }
    // 0 means that the dialog has not been ended yet.
    EXPECT_EQ(options->ModalResult(), 0) << "the dialog stays";
    EXPECT_EQ(saved.Current().opacity, 200);
    EXPECT_EQ(StoredDword(L"Trans"), 200u);

    refusing.refused.clear();
    // The same dialog is used again: its slider still stands at 120, so the refused OK lost
    // nothing that the user had set.
    Click(options->OkButton());
    EXPECT_EQ(options->ModalResult(), IDOK);
    EXPECT_EQ(saved.Current().opacity, 120);
    EXPECT_EQ(StoredDword(L"Trans"), 120u) << "saved at OK, not only at exit";
    EXPECT_TRUE(saved.IsSaved());
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
}

// Keys pressed through the system's input, as a user presses them, with
// `held` down meanwhile.
void PressKeys(std::initializer_list<WORD> held, WORD key) {
    std::vector<INPUT> in;
    // Zeroes the event first, so the fields that are not set, such as the scan code and the time,
    // are 0.
    auto add = [&in](WORD k, DWORD flags) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = flags;
        in.push_back(i);
    };
    // Held keys go down before the key and up after it, in one SendInput call, so that the key is
    // seen with them down and none stays pressed.
    for (WORD h : held)
        add(h, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    for (WORD h : held)
        add(h, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// The thread's messages through the dialog's keyboard interface, as its
// modal loop runs them, until `done` holds (false when it does not come).
template <class Done> bool PumpDialogUntil(OptionsDialog& options, Done done) {
    const ULONGLONG end = GetTickCount64() + 5000;
    // done is asked before any message is handled: a condition that holds already returns with the
    // pressed keys still in the queue, so callers wait for something the keys have to change.
    while (!done()) {
        if (GetTickCount64() >= end) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!options.TranslateDialogMessage(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

// Without a mouse: Tab reaches the shown page's button, the arrows go from
// page button to page button, Ctrl+Tab and Ctrl+PageDown turn to the next
// page and Ctrl+Shift+Tab and Ctrl+PageUp back, the focus going along;
// Space presses the focused button, Enter too (not "확인" behind it).
TEST_F(OptionsDialogTest, EveryPageIsReachedWithTheKeys) {
    auto options = Open();
    const HWND english = options->BasicPage().SwitchBox(&UserSettings::english);
    const HWND templates = options->ColourPage().TemplateList();
    const HWND days = options->DaysPage().OwnDayList();
    const HWND calendars = options->CalendarsPage().CalendarList();
    // The first step goes back from this control, so the table is right with this starting focus
    // alone.
    ASSERT_EQ(GetFocus(), english);
    // A step counts when both the page and the focus are as given, because a page can be right
    // while the focus stayed behind.
    struct Step {
        const char* name;
        std::initializer_list<WORD> held;
        WORD key;
        OptionsPage page;
        HWND focus;
    } steps[] = {
        {"Shift+Tab to the page's button",
         {VK_SHIFT},
         VK_TAB,
         OptionsPage::Basic,
         options->PageButton(OptionsPage::Basic)},
        {"Down to the next page's button",
         {},
         VK_DOWN,
         OptionsPage::Colours,
         options->PageButton(OptionsPage::Colours)},
        {"Tab into the page", {}, VK_TAB, OptionsPage::Colours, templates},
        {"Ctrl+Tab", {VK_CONTROL}, VK_TAB, OptionsPage::OwnDays, days},
        {"Ctrl+PageDown", {VK_CONTROL}, VK_NEXT, OptionsPage::Calendars, calendars},
        {"Ctrl+PageDown from the last page", {VK_CONTROL}, VK_NEXT, OptionsPage::Basic, english},
        {"Ctrl+Shift+Tab", {VK_CONTROL, VK_SHIFT}, VK_TAB, OptionsPage::Calendars, calendars},
        {"Ctrl+PageUp", {VK_CONTROL}, VK_PRIOR, OptionsPage::OwnDays, days},
        {"Ctrl+PageUp again", {VK_CONTROL}, VK_PRIOR, OptionsPage::Colours, templates},
        {"Shift+Tab to the page's button again",
         {VK_SHIFT},
         VK_TAB,
         OptionsPage::Colours,
         options->PageButton(OptionsPage::Colours)},
        {"Ctrl+PageDown on a page button",
         {VK_CONTROL},
         VK_NEXT,
         OptionsPage::OwnDays,
         options->PageButton(OptionsPage::OwnDays)},
        {"Up to the page before",
         {},
         VK_UP,
         OptionsPage::Colours,
         options->PageButton(OptionsPage::Colours)},
    };
    // The steps build on one another. Each expects a page and focus different from the step
    // before, which the waiting needs, as it returns at once for a state already reached.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        PressKeys(s.held, s.key);
        EXPECT_TRUE(PumpDialogUntil(
            *options, [&] { return options->Page() == s.page && GetFocus() == s.focus; }))
            << "page " << static_cast<int>(options->Page()) << " focus " << GetFocus();
        EXPECT_TRUE(IsWindowVisible(s.focus));
    }
    // Space on a colour's "..." button opens the chooser.
    SetFocus(options->ColourPage().ColourButton(2));
    // No answer is set, so the chooser notes the opening colour and cancels; presets reaching one
    // entry shows that Space pressed the button.
    PressKeys({}, VK_SPACE);
    EXPECT_TRUE(PumpDialogUntil(*options, [&] { return presets.size() == 1; }));
    // Enter on the focused "취소" cancels.
    SetFocus(options->CancelButton());
    // IDCANCEL shows that Enter went to the focused button and not to the default one, which would
    // have given IDOK.
    PressKeys({}, VK_RETURN);
    EXPECT_TRUE(PumpDialogUntil(*options, [&] { return options->ModalResult() != 0; }));
    EXPECT_EQ(options->ModalResult(), IDCANCEL);
}

// The calendar's own dialog: a user who chose the other language than the
// one of Windows presses "기본값" and OK; the program speaks the language of
// Windows again, as the first start did, and the registry holds it at once.
void CALLBACK DefaultsAndOk(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowW(L"OptionsDialog", nullptr);
    // Leaves the timer running, so the next tick looks again until the dialog is up.
    if (!dialog || !IsWindowVisible(dialog)) return;
    // Stopped before the clicks, since a further tick during them would press the buttons a second
    // time.
    KillTimer(nullptr, id);
    // The window base keeps its object with the window.
    auto* options = reinterpret_cast<OptionsDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
    // SendMessageW returns when the click has been handled, so the defaults are in the controls
    // before OK reads them.
    SendMessageW(options->DefaultsButton(), BM_CLICK, 0, 0);
    SendMessageW(options->OkButton(), BM_CLICK, 0, 0);
}

TEST(OptionsFromTheCalendar, DefaultsGoBackToTheLanguageOfWindows) {
    // PRIMARYLANGID drops the region, so Korean is recognised whatever the sublanguage: 0x0412
    // gives 0x12, LANG_KOREAN.
    const bool englishWindows = PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_KOREAN;
    test::ForgetProgramRegistry();
    // The language opposite to that of Windows, so that going back to it is a visible change.
    const std::wstring chosen = englishWindows ? L"FALSE" : L"TRUE";
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"isEnglish", REG_SZ, chosen.c_str(),
                    static_cast<DWORD>((chosen.size() + 1) * sizeof(wchar_t)));
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"isAutoStartUp", REG_SZ, L"FALSE",
                    6 * sizeof(wchar_t));
    HWND app = CreateWindowExW(0, L"STATIC", L"app", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               nullptr, nullptr);
    {
        // The block ends the widget's life before app, the window it was given, is destroyed.
        WidgetHost widget(app);
        widget.Show();
        EXPECT_EQ(widget.State().Current().english, !englishWindows);
        EXPECT_EQ(widget.State().Store().DefaultsHere().english, englishWindows);
        // Set before OpenOptions, which does not return until the dialog is closed; the timer has
        // no window, so its ticks come through the message loop of the dialog.
        SetTimer(nullptr, 0, 20, DefaultsAndOk);
        widget.OpenOptions();
        EXPECT_EQ(widget.State().Current().english, englishWindows);
        EXPECT_EQ(texts::InEnglish(), englishWindows);
        wchar_t stored[16] = {};
        DWORD size = sizeof stored;
        // Read while the widget still exists, so a save made at its end cannot be taken for the
        // one at OK.
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"isEnglish", RRF_RT_REG_SZ,
                               nullptr, stored, &size),
                  ERROR_SUCCESS);
        EXPECT_STREQ(stored, englishWindows ? L"TRUE" : L"FALSE") << "saved at OK";
    }
    DestroyWindow(app);
    test::ForgetProgramRegistry();
    texts::SetLanguage(texts::Language::Korean);
}

// The real modal loop, driven by input posted from a timer that fires once
// the loop runs; the owner is disabled meanwhile and enabled after.
struct ModalCase {
    UINT key; // pressed on the control focused when the dialog opens
    bool result;
};
// A timer callback has no parameter for the caller's data, so the test and PressInDialog share
// these three globals.
ModalCase g_case;
HWND g_owner;
bool g_ownerWasDisabled;

void CALLBACK PressInDialog(HWND, UINT, UINT_PTR id, DWORD) {
    // One tick is enough; stopped first so that the key is not sent twice.
    KillTimer(nullptr, id);
    HWND dialog = FindWindowW(L"OptionsDialog", nullptr);
    // Looked at here because the owner is disabled while the modal loop runs and enabled again by
    // the time ShowOptionsDialog returns.
    g_ownerWasDisabled = !IsWindowEnabled(g_owner);
    HWND focus = GetFocus();
    if (!dialog || !focus) return;
    // Posted rather than sent: the key then passes through the modal loop, whose dialog keyboard
    // handling turns Enter and Escape into OK and Cancel. Sent straight to the control it would
    // miss that.
    PostMessageW(GetFocus(), WM_KEYDOWN, g_case.key, 1);
}

TEST(OptionsDialogModal, EnterIsOkAndEscapeIsCancel) {
    WinRegistryHive hive;
    WinWindowPort port;
    ProgramState state{hive, port, [](const std::wstring&) {}};
    SettingsStore& store = state.Store();
    g_owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
    for (ModalCase c : {ModalCase{VK_ESCAPE, false}, ModalCase{VK_RETURN, true}}) {
        g_case = c;
        g_ownerWasDisabled = false;
        // 5 lies below the slider's lowest position, 10, so the stored value tells the ways apart:
        // OK writes 10, Escape leaves 5.
        store.Set(&UserSettings::opacity, 5);
        // Has to be started before the dialog, since the next call blocks until the key ends it.
        SetTimer(nullptr, 0, 50, PressInDialog);
        EXPECT_EQ(ShowOptionsDialog(g_owner, state), c.result);
        EXPECT_TRUE(g_ownerWasDisabled);
        EXPECT_TRUE(IsWindowEnabled(g_owner));
        EXPECT_EQ(FindWindowW(L"OptionsDialog", nullptr), nullptr);
        EXPECT_EQ(StoredValueOf(store, L"Trans"), SettingValue::Int(c.result ? 10 : 5));
    }
    DestroyWindow(g_owner);
}

} // namespace
} // namespace tulma
