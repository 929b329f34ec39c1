#include "win32/dialogs/OptionsDialog.h"

#include "core/Texts.h"
#include "settings/OwnDaysStore.h"
#include "settings/ReminderStore.h"
#include "win32/base/ErrorBox.h"
#include "win32/base/FileDialog.h"
#include "win32/base/LocalTime.h"
#include "win32/base/Program.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/base/WinRect.h"
#include "win32/controls/WinHoverControls.h"
#include "widget/TextLines.h"
#include "win32/dialogs/DialogArt.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <utility>

namespace tulma {

namespace {

constexpr wchar_t kClassName[] = L"OptionsDialog";
// Design lengths at 96 dpi.
// 30 taller than the two pages were, for the tenth colour row.
constexpr int kClientWidth = 478, kClientHeight = 459;
constexpr int kStripWidth = 97;                  // Panel2, the page buttons
constexpr int kPagesHeight = kClientHeight - 42; // above Panel1, the bottom strip
constexpr int kPageX = kStripWidth;              // Panel01 and Panel02
constexpr COLORREF kColourAccent = 0x0080FF;     // the second page's header strip
constexpr COLORREF kOwnDaysAccent = 0x3C28D2;    // the third page's

enum : int {
    idDefaults = 1003,
    idSwitch0 = 1010,
    idTrackBar = 1030,
    idOpacityLabel = 1031,
    idCombo = 1040,
    idColour0 = 1050, // + tag
    idPage1 = 1070,
    idPage2 = 1071,
    idPage3 = 1072,
    idOwnDayList = 1080,
    idAddDay,
    idChangeDay,
    idRemoveDay,
    idExport,
    idDayName,
    idSolar,
    idLunar,
    idOnce,
    idLeapMonth,
    idYear,
    idMonth,
    idDay,
    idDayOff,
    idNextOccurrence,
    idReminder,
    idReminderTime,
    idHolidayReminder,
    idLabel = 0xFFFF,
};

bool SystemColourChooser(HWND owner, COLORREF& colour) {
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = colour;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT;
    if (!ChooseColorW(&cc)) return false;
    colour = cc.rgbResult;
    return true;
}

const texts::OptionsPageTexts* const kPages[3] = {&texts::kBasicPage, &texts::kColourPage,
                                                  &texts::kOwnDaysPage};

std::optional<std::filesystem::path> SystemExportFileChooser(HWND owner,
                                                             const std::wstring& defaultName) {
    FileDialogRequest request;
    request.owner = owner;
    request.filter = texts::kOwnDaysExportFilter;
    request.title = texts::kOwnDaysExportTitle;
    request.fileName = defaultName;
    request.extension = L"ics";
    return AskFileToSave(request);
}

// Every text the dialog shows, so its face is chosen for all of them.
std::wstring AllTexts() {
    std::wstring all = std::wstring(texts::kOptionsCaption) + texts::kOptionsDefaults +
                       texts::kCancel + texts::kOk + texts::kTemplateLabel +
                       texts::OpacityCaption(kMaxOpacity);
    for (const auto* p : kPages)
        all += std::wstring(p->button) + p->title + p->description;
    for (const auto& s : kOptionSwitches)
        all += s.caption;
    for (const auto& r : kColourRows)
        all += r.text;
    for (const wchar_t* t : texts::kTemplateNames)
        all += t;
    for (const wchar_t* t :
         {texts::kOwnDayAdd, texts::kOwnDayChange, texts::kOwnDayRemove, texts::kOwnDaysExport,
          texts::kOwnDayNameLabel, texts::kOwnDayKindLabel, texts::kOwnDayDateLabel,
          texts::kOwnDaySolar, texts::kOwnDayLunar, texts::kOwnDayOnce, texts::kOwnDayLeapMonth,
          texts::kYearSuffix, texts::kMonthSuffix, texts::kDaySuffix, texts::kDayOff,
          texts::kNoNextOccurrence, texts::kReminderLabel, texts::kReminderTimeLabel,
          texts::kSwitchHolidayReminder})
        all += t;
    for (const wchar_t* t : texts::kReminderChoices)
        all += t;
    return all;
}

// The entries the page cannot show go back into the list as they were.
OwnDaysPage StoredOwnDays(RegistryHive& hive) {
    OwnDaysLoad load = LoadOwnDays(hive);
    return OwnDaysPage(std::move(load.days), std::move(load.unreadLines), LoadReminderTime(hive));
}

} // namespace

// A damaged entry of the stored list was named when the calendar started;
// the page shows the others and keeps it.
OptionsDialog::OptionsDialog(SettingsStore& store, RegistryHive& hive, std::wstring exePath,
                             ColourChooser chooser, OwnDaysServices ownDaysServices)
    : store_(store), hive_(hive), exePath_(std::move(exePath)),
      chooser_(chooser ? std::move(chooser) : ColourChooser(SystemColourChooser)),
      ownDaysServices_(std::move(ownDaysServices)), ownDays_(StoredOwnDays(hive)) {
    if (!ownDaysServices_.chooseExportFile)
        ownDaysServices_.chooseExportFile = SystemExportFileChooser;
    if (!ownDaysServices_.localNow) ownDaysServices_.localNow = LocalNow;
    if (!ownDaysServices_.utcNow) ownDaysServices_.utcNow = UtcNow;
    swatches_ = DefaultOptionValues().colours;
}

void OptionsDialog::MakeScaledResources() {
    FontSpec face; // "MS Sans Serif", 11 pixels
    face.height = Scale(face.height);
    std::wstring texts = AllTexts();
    font_ = CreateFontFor(face, texts);
    face.bold = true;
    boldFont_ = CreateFontFor(face, texts);
    pagePictures_[0] = BasicSettingsPicture(Dpi());
    pagePictures_[1] = ColoursPicture(Dpi());
    pagePictures_[2] = OwnDaysPicture(Dpi());
    okGlyph_ = OkGlyph(Dpi());
    cancelGlyph_ = CancelGlyph(Dpi());
    defaultsGlyph_ = DefaultsGlyph(Dpi());
}

// The controls take the new fonts; the hints, the track bar's thumb and the
// template list follow the scale.
void OptionsDialog::ApplyDpi() {
    MakeScaledResources();
    for (HWND c : children_) {
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
        if (const std::wstring hint = HintOf(c); !hint.empty()) AddHint(c, hint, Dpi());
    }
    SendMessageW(opacitySlider, TBM_SETTHUMBLENGTH, Scale(15), 0);
    FitTemplateList();
    FitOwnDayList();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// The system's list drew the Hangul fallback face's items clipped at top and
// bottom; the dialog draws them itself, in items as tall as the font's
// characters and a margin.
int OptionsDialog::TemplateItemHeight() const {
    WindowDC dc(hwnd_);
    SelectGuard selected(dc.Get(), font_.Get());
    TEXTMETRICW tm{};
    if (!GetTextMetricsW(dc.Get(), &tm)) return Scale(17);
    return tm.tmHeight + Scale(4);
}

void OptionsDialog::FitTemplateList() {
    const int height = TemplateItemHeight();
    for (WPARAM item : {static_cast<WPARAM>(-1), WPARAM{0}})
        SendMessageW(templateList, CB_SETITEMHEIGHT, item, height);
}

void OptionsDialog::DrawTemplateItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillSolid(dc, item.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID != static_cast<UINT>(-1)) {
        const int length =
            static_cast<int>(SendMessageW(templateList, CB_GETLBTEXTLEN, item.itemID, 0));
        std::wstring text(length > 0 ? length : 0, L'\0');
        if (length > 0)
            SendMessageW(templateList, CB_GETLBTEXT, item.itemID,
                         reinterpret_cast<LPARAM>(text.data()));
        SelectGuard font(dc, font_.Get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT r = item.rcItem;
        r.left += Scale(2);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

DialogFrame OptionsDialog::Frame() {
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)initialised;
    return {kClassName, texts::kOptionsCaption, kClientWidth, kClientHeight};
}

HWND OptionsDialog::Child(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w,
                          int h, int id, DWORD exStyle) {
    const Rect design{x, y, x + w, y + h};
    const Rect r = Scale(design);
    HWND c = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    PlaceChild(c, design);
    children_.push_back(c);
    return c;
}

void OptionsDialog::CreateControls() {
    MakeScaledResources();
    // Creation order is the keyboard order.
    // First page: the boxes, the opacity label and the track bar.
    std::vector<HWND>& page1 = pages_[0];
    for (int i : kSwitchTabOrder) {
        const OptionSwitch& s = kOptionSwitches[i];
        switches[i] = Child(L"BUTTON", s.caption, BS_AUTOCHECKBOX | WS_TABSTOP, kPageX + 25, s.y,
                            305, 17, idSwitch0 + i);
        AddHint(switches[i], s.hint, Dpi());
        page1.push_back(switches[i]);
    }
    // Below the last switch.
    opacityLabel = Child(L"STATIC", texts::OpacityCaption(kMaxOpacity).c_str(),
                         SS_LEFT | SS_NOPREFIX, kPageX + 25, 362, 96, 13, idOpacityLabel);
    opacitySlider =
        Child(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_AUTOTICKS | TBS_FIXEDLENGTH | WS_TABSTOP,
              kPageX + 40, 378, 302, 25, idTrackBar);
    SendMessageW(opacitySlider, TBM_SETRANGE, FALSE, MAKELPARAM(kMinOpacity, kMaxOpacity));
    SendMessageW(opacitySlider, TBM_SETTICFREQ, 10, 0);
    SendMessageW(opacitySlider, TBM_SETTHUMBLENGTH, Scale(15), 0);
    SendMessageW(opacitySlider, TBM_SETPOS, TRUE, kMaxOpacity);
    page1.push_back(opacityLabel);
    page1.push_back(opacitySlider);

    // Second page: templates and the colour rows.
    std::vector<HWND>& page2 = pages_[1];
    page2.push_back(Child(L"STATIC", texts::kTemplateLabel, SS_LEFT | SS_NOPREFIX, kPageX + 25, 90,
                          150, 13, idLabel));
    templateList =
        Child(WC_COMBOBOXW, L"",
              CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
              kPageX + 184, 82, 89, 200, idCombo);
    for (const wchar_t* name : texts::kTemplateNames)
        SendMessageW(templateList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessageW(templateList, CB_SETCURSEL, 0, 0);
    FitTemplateList();
    page2.push_back(templateList);
    for (int i = 0; i < kColourCount; ++i) {
        const ColourRow& row = kColourRows[i];
        page2.push_back(Child(L"STATIC", row.text, SS_LEFT | SS_NOPREFIX, kPageX + 25, row.y + 6,
                              153, 13, idLabel));
        colourButtons[i] = Child(L"BUTTON", texts::kColourButton, BS_PUSHBUTTON | WS_TABSTOP,
                                 kPageX + 251, row.y - 1, 22, 20, idColour0 + i + 1);
        page2.push_back(colourButtons[i]);
    }

    CreateOwnDaysControls();

    // The page buttons and the bottom strip.
    basicPageButton = Child(L"BUTTON", kPages[0]->button, BS_OWNERDRAW, 16, 24, 65, 65, idPage1);
    colourPageButton = Child(L"BUTTON", kPages[1]->button, BS_OWNERDRAW, 16, 96, 65, 65, idPage2);
    ownDaysPageButton = Child(L"BUTTON", kPages[2]->button, BS_OWNERDRAW, 16, 168, 65, 65, idPage3);
    AddHint(basicPageButton, kPages[0]->buttonHint, Dpi());
    AddHint(colourPageButton, kPages[1]->buttonHint, Dpi());
    AddHint(ownDaysPageButton, kPages[2]->buttonHint, Dpi());
    defaultsButton = Child(L"BUTTON", texts::kOptionsDefaults, BS_OWNERDRAW | WS_TABSTOP, 10,
                           kPagesHeight + 9, 75, 25, idDefaults);
    AddHint(defaultsButton, texts::kOptionsDefaultsHint, Dpi());
    cancelButton = Child(L"BUTTON", texts::kCancel, BS_OWNERDRAW | WS_TABSTOP, 309,
                         kPagesHeight + 9, 75, 25, IDCANCEL);
    okButton = Child(L"BUTTON", texts::kOk, BS_OWNERDRAW | WS_TABSTOP, 393, kPagesHeight + 9, 75,
                     25, IDOK);
    ShowPage(1);
}

void OptionsDialog::ShowPage(int page) {
    page_ = page;
    // A control keeps no focus while hidden: it goes to the new page's button.
    const HWND focus = GetFocus();
    const HWND pageButtons[3] = {basicPageButton, colourPageButton, ownDaysPageButton};
    for (int p = 1; p <= 3; ++p)
        if (p != page)
            for (HWND c : pages_[p - 1]) {
                if (c == focus) SetFocus(pageButtons[page - 1]);
                ShowWindow(c, SW_HIDE);
            }
    for (HWND c : pages_[page - 1])
        ShowWindow(c, SW_SHOW);
    const Rect p = Scale(Rect{kPageX, 0, kClientWidth, kPagesHeight});
    RECT pages{p.left, p.top, p.right, p.bottom};
    InvalidateRect(hwnd_, &pages, TRUE);
    for (HWND b : {basicPageButton, colourPageButton, ownDaysPageButton})
        InvalidateRect(b, nullptr, FALSE);
}

int OptionsDialog::PageOfButton(HWND button) const {
    if (button == basicPageButton) return 1;
    if (button == colourPageButton) return 2;
    if (button == ownDaysPageButton) return 3;
    return 0;
}

void OptionsDialog::SetControls(const OptionValues& v) {
    for (int i = 0; i < kSwitchCount; ++i)
        SendMessageW(switches[i], BM_SETCHECK, v.switches[i] ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(opacitySlider, TBM_SETPOS, TRUE, v.opacity);
    UpdateOpacityLabel();
    swatches_ = v.colours;
    SendMessageW(templateList, CB_SETCURSEL, v.templateItem, 0);
    SendMessageW(holidayReminderBox, BM_SETCHECK, v.holidayReminder ? BST_CHECKED : BST_UNCHECKED,
                 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

OptionValues OptionsDialog::ReadControls() const {
    OptionValues v;
    for (int i = 0; i < kSwitchCount; ++i)
        v.switches[i] = SendMessageW(switches[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
    v.opacity = static_cast<int>(SendMessageW(opacitySlider, TBM_GETPOS, 0, 0));
    v.colours = swatches_;
    v.templateItem = static_cast<int>(SendMessageW(templateList, CB_GETCURSEL, 0, 0));
    v.holidayReminder = SendMessageW(holidayReminderBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
    return v;
}

// --- the own days' page

void OptionsDialog::CreateOwnDaysControls() {
    constexpr int x = kPageX;
    constexpr DWORD label = SS_LEFT | SS_NOPREFIX, push = BS_PUSHBUTTON | WS_TABSTOP;
    constexpr DWORD number = ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP;
    ownDayList = Child(WC_LISTBOXW, L"",
                       LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                       x + 25, 84, 260, 150, idOwnDayList, WS_EX_CLIENTEDGE);
    addDayButton = Child(L"BUTTON", texts::kOwnDayAdd, push, x + 295, 84, 70, 23, idAddDay);
    changeDayButton =
        Child(L"BUTTON", texts::kOwnDayChange, push, x + 295, 113, 70, 23, idChangeDay);
    removeDayButton =
        Child(L"BUTTON", texts::kOwnDayRemove, push, x + 295, 142, 70, 23, idRemoveDay);
    exportButton = Child(L"BUTTON", texts::kOwnDaysExport, push, x + 295, 211, 70, 23, idExport);

    HWND nameLabel = Child(L"STATIC", texts::kOwnDayNameLabel, label, x + 25, 250, 40, 13, idLabel);
    dayNameEdit = Child(WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, x + 70, 246, 215, 21, idDayName,
                        WS_EX_CLIENTEDGE);
    HWND kindLabel = Child(L"STATIC", texts::kOwnDayKindLabel, label, x + 25, 278, 40, 13, idLabel);
    // One group of three: the arrow keys move between them.
    solarButton = Child(L"BUTTON", texts::kOwnDaySolar, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                        x + 70, 276, 52, 17, idSolar);
    lunarButton =
        Child(L"BUTTON", texts::kOwnDayLunar, BS_AUTORADIOBUTTON, x + 126, 276, 52, 17, idLunar);
    onceButton =
        Child(L"BUTTON", texts::kOwnDayOnce, BS_AUTORADIOBUTTON, x + 182, 276, 52, 17, idOnce);
    leapMonthBox =
        Child(L"BUTTON", texts::kOwnDayLeapMonth, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, x + 240,
              276, 60, 17, idLeapMonth);
    HWND dateLabel = Child(L"STATIC", texts::kOwnDayDateLabel, label, x + 25, 308, 40, 13, idLabel);
    yearEdit = Child(WC_EDITW, L"", number, x + 70, 304, 44, 21, idYear, WS_EX_CLIENTEDGE);
    HWND yearLabel = Child(L"STATIC", texts::kYearSuffix, label, x + 117, 308, 14, 13, idLabel);
    monthEdit = Child(WC_EDITW, L"", number, x + 134, 304, 30, 21, idMonth, WS_EX_CLIENTEDGE);
    HWND monthLabel = Child(L"STATIC", texts::kMonthSuffix, label, x + 167, 308, 14, 13, idLabel);
    dayEdit = Child(WC_EDITW, L"", number, x + 184, 304, 30, 21, idDay, WS_EX_CLIENTEDGE);
    HWND dayLabel = Child(L"STATIC", texts::kDaySuffix, label, x + 217, 308, 14, 13, idLabel);
    dayOffBox = Child(L"BUTTON", texts::kDayOff, BS_AUTOCHECKBOX | WS_TABSTOP, x + 240, 306, 70, 17,
                      idDayOff);
    HWND reminderLabel =
        Child(L"STATIC", texts::kReminderLabel, label, x + 25, 338, 60, 13, idLabel);
    reminderChoice = Child(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x + 90,
                           334, 100, 150, idReminder);
    for (const wchar_t* item : texts::kReminderChoices)
        SendMessageW(reminderChoice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    nextOccurrenceLabel = Child(L"STATIC", L"", label, x + 25, 366, 340, 13, idNextOccurrence);
    // One time and the holidays' switch for the whole page, not the day.
    HWND timeLabel =
        Child(L"STATIC", texts::kReminderTimeLabel, label, x + 25, 394, 80, 13, idLabel);
    reminderTimeEdit =
        Child(WC_EDITW, ownDays_.ReminderTimeText().c_str(), ES_AUTOHSCROLL | WS_TABSTOP, x + 108,
              390, 44, 21, idReminderTime, WS_EX_CLIENTEDGE);
    SendMessageW(reminderTimeEdit, EM_LIMITTEXT, 5, 0);
    holidayReminderBox =
        Child(L"BUTTON", texts::kSwitchHolidayReminder, BS_AUTOCHECKBOX | WS_TABSTOP, x + 160, 392,
              205, 17, idHolidayReminder);
    SendMessageW(yearEdit, EM_LIMITTEXT, 4, 0);
    SendMessageW(monthEdit, EM_LIMITTEXT, 2, 0);
    SendMessageW(dayEdit, EM_LIMITTEXT, 2, 0);
    pages_[2] = {ownDayList,
                 addDayButton,
                 changeDayButton,
                 removeDayButton,
                 exportButton,
                 nameLabel,
                 dayNameEdit,
                 kindLabel,
                 solarButton,
                 lunarButton,
                 onceButton,
                 leapMonthBox,
                 dateLabel,
                 yearEdit,
                 yearLabel,
                 monthEdit,
                 monthLabel,
                 dayEdit,
                 dayLabel,
                 dayOffBox,
                 reminderLabel,
                 reminderChoice,
                 nextOccurrenceLabel,
                 timeLabel,
                 reminderTimeEdit,
                 holidayReminderBox};
    ShowOwnDays();
}

// Items as tall as the font's characters and a margin, as the template
// list's; a long line scrolls sideways instead of being cut.
void OptionsDialog::FitOwnDayList() {
    SendMessageW(ownDayList, LB_SETITEMHEIGHT, 0, TemplateItemHeight() - Scale(2));
    WindowDC dc(ownDayList);
    SelectGuard selected(dc.Get(), font_.Get());
    int widest = 0;
    for (const std::wstring& line : ownDays_.ListLines()) {
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SendMessageW(ownDayList, LB_SETHORIZONTALEXTENT, widest + Scale(6), 0);
}

void OptionsDialog::ShowOwnDays() {
    SendMessageW(ownDayList, WM_SETREDRAW, FALSE, 0);
    SendMessageW(ownDayList, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& line : ownDays_.ListLines())
        SendMessageW(ownDayList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    FitOwnDayList();
    SendMessageW(ownDayList, LB_SETCURSEL, ownDays_.Selected(), 0);
    SendMessageW(ownDayList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(ownDayList, nullptr, TRUE);
    ShowSelectedOwnDay();
}

void OptionsDialog::ShowSelectedOwnDay() {
    ShowOwnDayForm(ownDays_.SelectedForm(Today()));
    const bool selected = ownDays_.Selected() >= 0;
    const HWND focus = GetFocus();
    for (auto [button, enabled] :
         {std::pair{changeDayButton, selected}, std::pair{removeDayButton, selected},
          std::pair{exportButton, ownDays_.CanExport()}}) {
        // A button that goes grey gives its focus to the list.
        if (!enabled && button == focus) SetFocus(ownDayList);
        EnableWindow(button, enabled);
    }
    SetWindowTextW(nextOccurrenceLabel, ownDays_.NextOccurrenceText(Today()).c_str());
}

void OptionsDialog::ShowOwnDayForm(const OwnDayForm& form) {
    SetWindowTextW(dayNameEdit, form.name.c_str());
    for (auto [button, kind] :
         {std::pair{solarButton, OwnDayKind::Solar}, std::pair{lunarButton, OwnDayKind::Lunar},
          std::pair{onceButton, OwnDayKind::Once}})
        SendMessageW(button, BM_SETCHECK, form.kind == kind ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(leapMonthBox, BM_SETCHECK, form.leapMonth ? BST_CHECKED : BST_UNCHECKED, 0);
    // A yearly day has no year: the field offers this one for a change to once.
    const int year = form.year != 0 ? form.year : Today().year;
    SetWindowTextW(yearEdit, std::to_wstring(year).c_str());
    SetWindowTextW(monthEdit, std::to_wstring(form.month).c_str());
    SetWindowTextW(dayEdit, std::to_wstring(form.day).c_str());
    SendMessageW(dayOffBox, BM_SETCHECK, form.dayOff ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(reminderChoice, CB_SETCURSEL,
                 static_cast<WPARAM>(ReminderChoiceIndex(form.reminder)), 0);
    EnableOwnDayFields();
}

namespace {

std::wstring TextOf(HWND w) {
    const int length = GetWindowTextLengthW(w);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(w, text.data(), length + 1)));
    return text;
}

// Digits only (the fields take no others); anything else or nothing is 0,
// which the day's check refuses with its message.
int NumberOf(HWND edit) {
    const std::wstring text = TextOf(edit);
    if (text.empty() || text.size() > 4) return 0;
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return 0;
        value = value * 10 + (c - L'0');
    }
    return value;
}

bool IsChecked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

} // namespace

OwnDayForm OptionsDialog::ReadOwnDayForm() const {
    OwnDayForm form;
    form.name = TextOf(dayNameEdit);
    form.kind = IsChecked(lunarButton)  ? OwnDayKind::Lunar
                : IsChecked(onceButton) ? OwnDayKind::Once
                                        : OwnDayKind::Solar;
    form.leapMonth = IsChecked(leapMonthBox);
    form.year = NumberOf(yearEdit);
    form.month = NumberOf(monthEdit);
    form.day = NumberOf(dayEdit);
    form.dayOff = IsChecked(dayOffBox);
    const auto item = SendMessageW(reminderChoice, CB_GETCURSEL, 0, 0);
    form.reminder = item >= 0 && item < static_cast<LRESULT>(kReminderLeads.size())
                        ? kReminderLeads[static_cast<std::size_t>(item)]
                        : kNoReminder;
    return form;
}

void OptionsDialog::EnableOwnDayFields() {
    const OwnDayForm form = ReadOwnDayForm();
    EnableWindow(leapMonthBox, LeapChoiceApplies(form));
    EnableWindow(yearEdit, YearApplies(form));
}

CivilDate OptionsDialog::Today() const {
    return ownDaysServices_.localNow().date;
}

void OptionsDialog::OnOwnDayChosen() {
    ownDays_.Select(static_cast<int>(SendMessageW(ownDayList, LB_GETCURSEL, 0, 0)));
    ShowSelectedOwnDay();
}

void OptionsDialog::OnOwnDayKindChosen() {
    EnableOwnDayFields();
}

// A refused form stays as typed, with the message; the list is unchanged.
void OptionsDialog::AddOwnDay() {
    if (const std::wstring fault = ownDays_.Add(ReadOwnDayForm()); !fault.empty()) {
        ShowWarningBox(hwnd_, fault);
        return;
    }
    ShowOwnDays();
}

void OptionsDialog::ChangeOwnDay() {
    if (ownDays_.Selected() < 0) return;
    if (const std::wstring fault = ownDays_.Change(ReadOwnDayForm()); !fault.empty()) {
        ShowWarningBox(hwnd_, fault);
        return;
    }
    ShowOwnDays();
}

void OptionsDialog::RemoveOwnDay() {
    const int selected = ownDays_.Selected();
    if (selected < 0) return;
    const OwnDay& day = ownDays_.Days()[static_cast<std::size_t>(selected)];
    if (!AskYesNo(hwnd_, texts::OwnDayRemoveQuestion(OwnDayListLine(day)))) return;
    ownDays_.Remove();
    ShowOwnDays();
}

void OptionsDialog::ExportOwnDays() {
    if (!ownDays_.CanExport()) return;
    const std::optional<std::filesystem::path> file =
        ownDaysServices_.chooseExportFile(hwnd_, DefaultExportFileName());
    if (!file) return;
    const LocalDateTime now = ownDaysServices_.localNow();
    if (const std::wstring fault = ownDays_.Export(*file, now.date, ownDaysServices_.utcNow());
        !fault.empty()) {
        ShowErrorBox(hwnd_, fault);
        return;
    }
    ShowInfoBox(hwnd_, texts::OwnDaysExported(ownDays_.ExportDateCount(now.date), file->wstring()));
}

// "취소", Esc and the close box: edits of the own days are not lost unasked.
void OptionsDialog::OnCancel() {
    if (ownDays_.Edited() && !AskYesNo(hwnd_, texts::kOwnDaysDiscardQuestion.Get())) return;
    Close(IDCANCEL);
}

// --- handlers

void OptionsDialog::OnFirstActivation() {
    if (activated_) return;
    activated_ = true;
    SetControls(LoadOptionValues(store_.Current()));
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The own days first: when they cannot be saved nothing is written and the
// dialog stays, with its edits, for another try or Cancel.
void OptionsDialog::OnOk() {
    if (const std::wstring fault = ownDays_.SetReminderTime(TextOf(reminderTimeEdit));
        !fault.empty()) {
        ShowPage(3);
        ShowErrorBox(hwnd_, fault);
        SetFocus(reminderTimeEdit);
        return;
    }
    if (ownDays_.Edited()) {
        if (const std::wstring fault = ownDays_.Save(hive_); !fault.empty()) {
            ShowErrorBox(hwnd_, fault);
            return;
        }
    }
    SaveOptionValues(ReadControls(), store_, hive_, exePath_);
    Close(IDOK);
}

void OptionsDialog::RestoreDefaults() {
    SetControls(DefaultOptionValues());
}

void OptionsDialog::ShowBasicPage() {
    ShowPage(1);
}

void OptionsDialog::ShowColourPage() {
    ShowPage(2);
}

void OptionsDialog::ShowOwnDaysPage() {
    ShowPage(3);
}

void OptionsDialog::ChooseColour(int tag) {
    if (tag < 1 || tag > kColourCount) return;
    COLORREF colour = swatches_[tag - 1];
    if (!chooser_(hwnd_, colour)) return;
    swatches_[tag - 1] = ChosenColour(colour);
    RECT r = SwatchRect(tag - 1);
    InvalidateRect(hwnd_, &r, TRUE);
}

void OptionsDialog::OnTemplateChosen() {
    int item = static_cast<int>(SendMessageW(templateList, CB_GETCURSEL, 0, 0));
    if (ApplyTemplate(item, swatches_)) InvalidateRect(hwnd_, nullptr, TRUE);
}

void OptionsDialog::UpdateOpacityLabel() {
    int pos = static_cast<int>(SendMessageW(opacitySlider, TBM_GETPOS, 0, 0));
    SetWindowTextW(opacityLabel, texts::OpacityCaption(pos).c_str());
}

// --- window

LRESULT OptionsDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) OnFirstActivation();
        break;
    case WM_COMMAND: {
        int id = LOWORD(wp), code = HIWORD(wp);
        if (id == idCombo) {
            if (code == CBN_SELCHANGE) OnTemplateChosen();
            return 0;
        }
        if (id == idOwnDayList) {
            if (code == LBN_SELCHANGE) OnOwnDayChosen();
            return 0;
        }
        if (code != BN_CLICKED) break;
        if (id == IDOK)
            OnOk();
        else if (id == IDCANCEL)
            OnCancel();
        else if (id == idDefaults)
            RestoreDefaults();
        else if (id == idPage1)
            ShowBasicPage();
        else if (id == idPage2)
            ShowColourPage();
        else if (id == idPage3)
            ShowOwnDaysPage();
        else if (id == idAddDay)
            AddOwnDay();
        else if (id == idChangeDay)
            ChangeOwnDay();
        else if (id == idRemoveDay)
            RemoveOwnDay();
        else if (id == idExport)
            ExportOwnDays();
        else if (id == idSolar || id == idLunar || id == idOnce)
            OnOwnDayKindChosen();
        else if (id > idColour0 && id <= idColour0 + kColourCount)
            ChooseColour(id - idColour0);
        return 0;
    }
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lp) == opacitySlider) UpdateOpacityLabel();
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE:
        OnCancel();
        return 0;
    case WM_MEASUREITEM: {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (m->CtlType != ODT_COMBOBOX) break;
        m->itemHeight = static_cast<UINT>(TemplateItemHeight());
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        if (item.CtlType == ODT_COMBOBOX)
            DrawTemplateItem(item);
        else
            DrawButton(item);
        return TRUE;
    }
    case WM_PAINT: {
        PaintDC dc(hwnd_);
        Paint(dc.Get());
        return 0;
    }
    default:
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

RECT OptionsDialog::SwatchRect(int index) const {
    int y = kColourRows[index].y;
    const Rect r = Scale(Rect{kPageX + 184, y, kPageX + 184 + 64, y + 19});
    return RECT{r.left, r.top, r.right, r.bottom};
}

namespace {

// An outline `width` pixels wide inside the rectangle, in the pen colour, the
// inside filled with the selected brush.
void OutlinedRectangle(HDC dc, const RECT& r, COLORREF pen, int width) {
    GdiPen p(CreatePen(PS_INSIDEFRAME, width, pen));
    SelectGuard selected(dc, p.Get());
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

} // namespace

void OptionsDialog::Paint(HDC dc) {
    RECT strip = ToWinRect(Scale(Rect{0, 0, kStripWidth, kPagesHeight})),
         pages = ToWinRect(Scale(Rect{kPageX, 0, kClientWidth, kPagesHeight})),
         bottom = ToWinRect(Scale(Rect{0, kPagesHeight, kClientWidth, kClientHeight}));
    for (RECT* r : {&strip, &pages, &bottom})
        DrawEdge(dc, r, BDR_RAISEDINNER, BF_RECT);
    const int line = ScaleLineWidth(1, Dpi());
    {
        // Shape1: a white frame around the page buttons.
        SelectGuard selectedBrush(dc, GetStockObject(NULL_BRUSH));
        OutlinedRectangle(dc, ToWinRect(Scale(Rect{8, 7, 8 + 81, kPagesHeight - 10})),
                          RGB(255, 255, 255), line);
    }
    PaintHeader(dc, page_);
    if (page_ == 2) {
        SelectGuard selectedBrush(dc, GetStockObject(DC_BRUSH));
        for (int i = 0; i < kColourCount; ++i) {
            SetDCBrushColor(dc, swatches_[i] & 0xFFFFFF);
            OutlinedRectangle(dc, SwatchRect(i), RGB(0, 0, 0), line);
        }
    }
}

// The wizard header of a page: title, description, picture, accent strip.
void OptionsDialog::PaintHeader(HDC dc, int page) {
    const texts::OptionsPageTexts& text = *kPages[page - 1];
    const RECT band = ToWinRect(Scale(Rect{kPageX + 1, 1, kPageX + 1 + 379, 1 + 72}));
    FillSolid(dc, band, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ oldFont = SelectObject(dc, boldFont_.Get());
    const int titleTop = band.top + Scale(8);
    RECT title{band.left + Scale(20), titleTop, band.right - Scale(60), titleTop + Scale(16)};
    DrawTextW(dc, text.title, -1, &title, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, font_.Get());
    const WinPicture& picture = pagePictures_[page - 1];
    const int stripHeight = Scale(4), lineHeight = Scale(2);
    int contentBottom = band.bottom - stripHeight - lineHeight;
    int margin = (contentBottom - band.top - picture.Height()) / 2;
    int pictureX = band.right - margin - picture.Width();
    picture.Draw(dc, pictureX, band.top + margin);
    // The description in lines broken between words only, centred in the
    // room under the title.
    const RECT desc{band.left + Scale(40), title.bottom, pictureX - Scale(8), contentBottom};
    const TextMeasure measure = [dc](std::wstring_view s) {
        SIZE size{};
        GetTextExtentPoint32W(dc, s.data(), static_cast<int>(s.size()), &size);
        return static_cast<int>(size.cx);
    };
    const std::vector<std::wstring> lines =
        BreakAtBlanks(text.description, desc.right - desc.left, measure);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int lineStep = tm.tmHeight;
    int y = desc.top + (desc.bottom - desc.top - lineStep * static_cast<int>(lines.size())) / 2;
    for (const std::wstring& l : lines) {
        RECT r{desc.left, y, desc.right, y + lineStep};
        DrawTextW(dc, l.c_str(), static_cast<int>(l.size()), &r,
                  DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        y += lineStep;
    }
    SelectObject(dc, oldFont);

    COLORREF accent = page == 1   ? GetSysColor(COLOR_HIGHLIGHT)
                      : page == 2 ? kColourAccent
                                  : kOwnDaysAccent;
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    TRIVERTEX v[2] = {{band.left, contentBottom, static_cast<COLOR16>(GetRValue(accent) << 8),
                       static_cast<COLOR16>(GetGValue(accent) << 8),
                       static_cast<COLOR16>(GetBValue(accent) << 8), 0},
                      {band.right, contentBottom + stripHeight,
                       static_cast<COLOR16>(GetRValue(face) << 8),
                       static_cast<COLOR16>(GetGValue(face) << 8),
                       static_cast<COLOR16>(GetBValue(face) << 8), 0}};
    GRADIENT_RECT g{0, 1};
    GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
    RECT line{band.left, band.bottom - lineHeight, band.right, band.bottom};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

void OptionsDialog::DrawButton(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    bool pressed = (item.itemState & ODS_SELECTED) != 0;
    wchar_t caption[32] = {};
    GetWindowTextW(item.hwndItem, caption, 32);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldFont = SelectObject(dc, font_.Get());
    if (const int page = PageOfButton(item.hwndItem); page != 0) {
        bool down = pressed || page_ == page;
        FillSolid(dc, r, GetSysColor(down ? COLOR_3DHILIGHT : COLOR_BTNFACE));
        DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        int shift = down ? Scale(1) : 0;
        const WinPicture& picture = pagePictures_[page - 1];
        picture.Draw(dc, (r.right - picture.Width()) / 2 + shift, r.top + Scale(9) + shift);
        RECT text{r.left + shift, r.top + Scale(45) + shift, r.right + shift, r.bottom - Scale(2)};
        DrawTextW(dc, caption, -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
        bool isDefault = item.hwndItem == okButton;
        RECT face = r;
        if (isDefault) {
            for (int i = ScaleLineWidth(1, Dpi()); i > 0; --i) {
                FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                InflateRect(&face, -1, -1);
            }
        }
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
        const WinPicture& glyph = item.hwndItem == okButton       ? okGlyph_
                                  : item.hwndItem == cancelButton ? cancelGlyph_
                                                                  : defaultsGlyph_;
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption, static_cast<int>(wcslen(caption)), &extent);
        int shift = pressed ? Scale(1) : 0;
        int total = glyph.Width() + Scale(4) + extent.cx;
        int x = (r.left + r.right - total) / 2 + shift;
        glyph.Draw(dc, x, (r.top + r.bottom - glyph.Height()) / 2 + shift);
        RECT text{x + glyph.Width() + Scale(4), r.top + shift, r.right, r.bottom + shift};
        DrawTextW(dc, caption, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (item.itemState & ODS_FOCUS) {
            RECT focus = face;
            InflateRect(&focus, -Scale(4), -Scale(4));
            DrawFocusRect(dc, &focus);
        }
    }
    SelectObject(dc, oldFont);
}

bool ShowOptionsDialog(HWND owner, SettingsStore& store) {
    WinRegistryHive hive;
    OptionsDialog form(store, hive, ExecutablePath());
    return form.ShowModal(owner) == IDOK;
}

} // namespace tulma
