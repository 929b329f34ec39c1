/*
 * Lets the user choose a year and a month in a small modal dialog. The constructor's values fill
 * the controls, and year_ and month_ are replaced when Accept finds both fields good, so a cancel
 * leaves them as they were. The year box is paired with an up-down control that writes into it,
 * and Layout renews that pairing to put the arrows back in place.
 */
#include "win32/dialogs/MonthChooser.h"

#include "core/Texts.h"

#include <commctrl.h>

#include <cwchar>
#include <string>

namespace tulma {

namespace {

constexpr wchar_t kClassName[] = L"MonthChooser";
constexpr int kClientWidth = 232, kClientHeight = 112;
// Shared by ReadYear and the arrows' range. The box's limit of 4 characters fits 9999 and would
// have to grow with it.
constexpr int kFirstYear = 1, kLastYear = 9999;

// The year in the box, or 0 when it is not a whole number of 1 to 9999.
int ReadYear(HWND box) {
    wchar_t text[16] = {};
    GetWindowTextW(box, text, 16);
    wchar_t* end = nullptr;
    const long year = std::wcstol(text, &end, 10);
    // An empty box leaves end at text, and "12a" leaves it at the a; both give 0, as does a typed
    // 0. Since the first year is 1, 0 is free to mean failure.
    if (end == text || *end != L'\0' || year < kFirstYear || year > kLastYear) return 0;
    return static_cast<int>(year);
}

} // namespace

MonthChooser::MonthChooser(int year, int month) : year_(year), month_(month) {}

DialogFrame MonthChooser::Frame() {
    return {kClassName, texts::kChooseMonthCaption, kClientWidth, kClientHeight};
}

void MonthChooser::ApplyDpi() {
    FontSpec face; // "MS Sans Serif", 11 pixels
    face.height = Scale(face.height);
    std::wstring all = std::wstring(texts::kChooseMonthYear) + texts::kChooseMonthMonth +
                       texts::kChooseMonthBadYear + texts::kOk + texts::kCancel;
    for (const texts::Text& name : texts::kMonthNames)
        all += name.Get();
    font_ = CreateFontFor(face, all);
    for (HWND c :
         {yearLabel_, yearBox_, monthLabel_, monthList_, problem_, okButton_, cancelButton_})
        if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
}

void MonthChooser::CreateControls() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    auto make = [&](DWORD ex, const wchar_t* cls, const wchar_t* text, DWORD style, int id,
                    const Rect& design) {
        const Rect r = Scale(design);
        HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
        return PlaceChild(c, design);
    };
    // Creation order is the keyboard order.
    yearLabel_ = make(0, L"STATIC", texts::kChooseMonthYear, SS_LEFT, 0, {10, 14, 60, 28});
    const std::wstring year = std::to_wstring(year_);
    // ES_NUMBER stops other characters from being typed but not from being pasted, so ReadYear
    // still checks the whole text.
    yearBox_ = make(WS_EX_CLIENTEDGE, L"EDIT", year.c_str(),
                    WS_TABSTOP | WS_GROUP | ES_NUMBER | ES_AUTOHSCROLL, 0, {64, 10, 144, 32});
    SendMessageW(yearBox_, EM_SETLIMITTEXT, 4, 0);
    // Made without a size or a design rectangle, as the up-down control places itself inside its
    // buddy's right edge. UDS_NOTHOUSANDS keeps 2024 from being written with a separator, at which
    // ReadYear would stop and refuse it.
    yearSpin_ = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT |
                                    UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                0, 0, 0, 0, hwnd_, nullptr, inst, nullptr);
    SendMessageW(yearSpin_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(yearBox_), 0);
    // A position is held within the range, so the range has to be set before the year.
    SendMessageW(yearSpin_, UDM_SETRANGE32, kFirstYear, kLastYear);
    SendMessageW(yearSpin_, UDM_SETPOS32, 0, year_);
    monthLabel_ = make(0, L"STATIC", texts::kChooseMonthMonth, SS_LEFT, 0, {10, 44, 60, 58});
    monthList_ = make(0, L"COMBOBOX", nullptr, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                      {64, 40, 144, 240});
    for (const texts::Text& name : texts::kMonthNames)
        SendMessageW(monthList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.Get()));
    // Months count from 1 and rows from 0: March, 3, selects row 2, and Accept adds the 1 back.
    SendMessageW(monthList_, CB_SETCURSEL, static_cast<WPARAM>(month_ - 1), 0);
    problem_ = make(0, L"STATIC", L"", SS_LEFT, 0, {10, 70, 222, 84});
    okButton_ = make(0, L"BUTTON", texts::kOk, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, IDOK,
                     {72, 84, 147, 106});
    cancelButton_ = make(0, L"BUTTON", texts::kCancel, WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL,
                         {151, 84, 226, 106});
    ApplyDpi();
}

void MonthChooser::Layout() {
    // An up-down control aligns itself when it is given its buddy, so setting the same buddy again
    // moves the arrows to the box's present place and size. Before the arrows exist this does
    // nothing.
    if (yearSpin_) SendMessageW(yearSpin_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(yearBox_), 0);
}

bool MonthChooser::Accept() {
    const int year = ReadYear(yearBox_);
    const LRESULT month = SendMessageW(monthList_, CB_GETCURSEL, 0, 0);
    // A list without a selection returns -1 and is refused like a bad year. Nothing is stored
    // until both values have passed.
    if (year == 0 || month < 0 || month > 11) {
        SetWindowTextW(problem_, texts::kChooseMonthBadYear);
        SetFocus(yearBox_);
        // Selects the whole text, so the next digits typed replace the refused year.
        SendMessageW(yearBox_, EM_SETSEL, 0, -1);
        return false;
    }
    year_ = year;
    month_ = static_cast<int>(month) + 1;
    return true;
}

LRESULT MonthChooser::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            if (Accept()) Close(IDOK);
            return 0;
        }
        if (LOWORD(wp) == IDCANCEL) {
            Close(IDCANCEL);
            return 0;
        }
        // The box was made with id 0, as were the labels and the list, so it is recognised by its
        // handle. Stepping with the arrows changes the text too and clears the message likewise.
        if (reinterpret_cast<HWND>(lp) == yearBox_ && HIWORD(wp) == EN_CHANGE)
            SetWindowTextW(problem_, L""); // what was named is being mended
        break;
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE:
        Close(IDCANCEL);
        return 0;
    default:
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
