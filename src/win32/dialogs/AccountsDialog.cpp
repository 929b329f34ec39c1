// rand_s is declared only when asked for before the first header.
#define _CRT_RAND_S
#include "win32/dialogs/AccountsDialog.h"

#include "core/Texts.h"
#include "core/Utf8.h"
#include "widget/CalendarsPage.h"

#include <commctrl.h>

#include <cstdlib>

namespace tulma {
namespace {

constexpr wchar_t kClassName[] = L"TulmaAccountsDialog";
constexpr int kWidth = 400, kHeight = 332;

enum : int {
    idServer = 1300,
    idUser,
    idPassword,
    idFind,
    idList,
    idColour,
    idDaysOff,
    idEnabled,
    idReminder,
    idRemove,
    idRefresh,
};

std::wstring TextOf(HWND w) {
    const int length = GetWindowTextLengthW(w);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(w, text.data(), length + 1)));
    return text;
}

bool IsChecked(HWND b) {
    return SendMessageW(b, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::uint64_t SystemRandom() {
    unsigned int high = 0, low = 0;
    rand_s(&high);
    rand_s(&low);
    return std::uint64_t{high} << 32 | low;
}

} // namespace

AccountsDialog::AccountsDialog(AccountsServices services)
    : services_(std::move(services)),
      page_(services_.accounts, services_.random ? services_.random : SystemRandom) {}

DialogFrame AccountsDialog::Frame() {
    return {kClassName, texts::kAccountAddTitle, kWidth, kHeight};
}

void AccountsDialog::ApplyDpi() {
    FontSpec face;
    face.height = Scale(face.height);
    std::wstring all = std::wstring(texts::kAccountAddTitle) + texts::kAccountServerLabel +
                       texts::kAccountUserLabel + texts::kAccountPasswordLabel +
                       texts::kAccountAddHint + texts::kCalendarDaysOff + texts::kCalendarEnabled;
    font_ = CreateFontFor(face, all);
    for (HWND c : {serverEdit_, userEdit_, passwordEdit_, findButton_, hint_, problem_, list_,
                   status_, colourButton_, daysOffBox_, enabledBox_, reminderChoice_, removeButton_,
                   refreshButton_, okButton_, cancelButton_})
        if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
    for (HWND c : labels_)
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
}

void AccountsDialog::CreateControls() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    auto make = [&](DWORD ex, const wchar_t* cls, const wchar_t* text, DWORD style, int id,
                    const Rect& design) {
        const Rect r = Scale(design);
        HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
        return PlaceChild(c, design);
    };
    constexpr DWORD label = SS_LEFT | SS_NOPREFIX, push = BS_PUSHBUTTON | WS_TABSTOP;
    labels_.push_back(make(0, L"STATIC", texts::kAccountServerLabel, label, 0, {10, 12, 88, 26}));
    serverEdit_ = make(WS_EX_CLIENTEDGE, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP,
                       idServer, {90, 8, 390, 29});
    labels_.push_back(make(0, L"STATIC", texts::kAccountUserLabel, label, 0, {10, 40, 88, 54}));
    userEdit_ = make(WS_EX_CLIENTEDGE, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, idUser,
                     {90, 36, 250, 57});
    labels_.push_back(make(0, L"STATIC", texts::kAccountPasswordLabel, label, 0, {10, 68, 88, 82}));
    passwordEdit_ = make(WS_EX_CLIENTEDGE, L"EDIT", L"", ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP,
                         idPassword, {90, 64, 250, 85});
    findButton_ = make(0, L"BUTTON", texts::kAccountAdd, push, idFind, {260, 63, 390, 86});
    hint_ = make(0, L"STATIC", texts::kAccountAddHint, label, 0, {10, 92, 390, 106});
    problem_ = make(0, L"STATIC", L"", label | SS_ENDELLIPSIS, 0, {10, 108, 390, 122});
    list_ = make(WS_EX_CLIENTEDGE, WC_LISTBOXW, L"",
                 LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_GROUP, idList,
                 {10, 128, 300, 228});
    refreshButton_ =
        make(0, L"BUTTON", texts::kCalendarRefreshNow, push, idRefresh, {308, 128, 390, 151});
    removeButton_ = make(0, L"BUTTON", texts::kAccountRemove, push, idRemove, {308, 157, 390, 180});
    status_ = make(0, L"STATIC", L"", label | SS_ENDELLIPSIS, 0, {10, 234, 390, 248});
    labels_.push_back(
        make(0, L"STATIC", texts::kCalendarColourLabel, label, 0, {10, 260, 58, 274}));
    colourButton_ = make(0, L"BUTTON", texts::kColourButton, push, idColour, {90, 255, 112, 275});
    daysOffBox_ = make(0, L"BUTTON", texts::kCalendarDaysOff, BS_AUTOCHECKBOX | WS_TABSTOP,
                       idDaysOff, {130, 257, 260, 274});
    enabledBox_ = make(0, L"BUTTON", texts::kCalendarEnabled, BS_AUTOCHECKBOX | WS_TABSTOP,
                       idEnabled, {265, 257, 390, 274});
    labels_.push_back(make(0, L"STATIC", texts::kReminderLabel, label, 0, {10, 286, 58, 300}));
    reminderChoice_ = make(0, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                           idReminder, {90, 282, 220, 400});
    for (const wchar_t* item : texts::kEventReminderChoices)
        SendMessageW(reminderChoice_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    okButton_ = make(0, L"BUTTON", texts::kOk, push | WS_GROUP | BS_DEFPUSHBUTTON, IDOK,
                     {234, 304, 309, 326});
    cancelButton_ = make(0, L"BUTTON", texts::kCancel, push, IDCANCEL, {315, 304, 390, 326});
    ApplyDpi();
    ShowList();
}

RECT AccountsDialog::SwatchRect() const {
    const Rect r = Scale(Rect{114, 257, 126, 273});
    return {r.left, r.top, r.right, r.bottom};
}

void AccountsDialog::ShowList() {
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& line : page_.ListLines())
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(page_.Selected()), 0);
    ShowSelected();
}

void AccountsDialog::ShowSelected() {
    const std::optional<AccountCalendarForm> form = page_.SelectedForm();
    for (HWND c : {colourButton_, daysOffBox_, enabledBox_, reminderChoice_, removeButton_})
        EnableWindow(c, form.has_value());
    EnableWindow(refreshButton_, form.has_value() && static_cast<bool>(services_.refresh));
    SendMessageW(daysOffBox_, BM_SETCHECK, form && form->daysOff ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(enabledBox_, BM_SETCHECK, form && form->enabled ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(
        reminderChoice_, CB_SETCURSEL,
        static_cast<WPARAM>(EventReminderChoiceIndex(form ? form->reminder : kNoEventReminder)), 0);
    const CalendarAccount* account = page_.SelectedAccount();
    std::wstring status;
    if (account && services_.status) status = services_.status(account->id);
    SetWindowTextW(status_, status.c_str());
    RECT swatch = SwatchRect();
    InvalidateRect(hwnd_, &swatch, TRUE);
}

void AccountsDialog::FormChanged() {
    std::optional<AccountCalendarForm> form = page_.SelectedForm();
    if (!form) return;
    form->daysOff = IsChecked(daysOffBox_);
    form->enabled = IsChecked(enabledBox_);
    const LRESULT reminder = SendMessageW(reminderChoice_, CB_GETCURSEL, 0, 0);
    if (reminder >= 0 && reminder < static_cast<LRESULT>(std::size(kEventReminderLeads)))
        form->reminder = kEventReminderLeads[reminder];
    page_.ChangeSelected(*form);
    const int selected = page_.Selected();
    const std::vector<std::wstring> lines = page_.ListLines();
    SendMessageW(list_, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    SendMessageW(list_, LB_INSERTSTRING, static_cast<WPARAM>(selected),
                 reinterpret_cast<LPARAM>(lines[static_cast<std::size_t>(selected)].c_str()));
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void AccountsDialog::Find() {
    if (finding_) return;
    const std::wstring server = TextOf(serverEdit_), user = TextOf(userEdit_);
    std::wstring typed = TextOf(passwordEdit_);
    std::string password = ToUtf8(typed);
    SecureZeroMemory(typed.data(), typed.size() * sizeof(wchar_t));
    const std::wstring problem = page_.CheckNew(server, user, password);
    if (!problem.empty() || !services_.discover) {
        SetWindowTextW(problem_, problem.c_str());
        SecureZeroMemory(password.data(), password.size());
        return;
    }
    finding_ = true;
    EnableWindow(findButton_, FALSE);
    SetWindowTextW(problem_, texts::kAccountFinding);
    std::weak_ptr<bool> alive = alive_;
    AccountLogin login{user, password};
    SecureZeroMemory(password.data(), password.size());
    services_.discover(server, login, [this, alive, login](const FoundAccount& found) mutable {
        if (alive.expired()) return;
        finding_ = false;
        EnableWindow(findButton_, TRUE);
        if (!found.problem.empty()) {
            SetWindowTextW(problem_, found.problem.c_str());
            return;
        }
        page_.AddFound(found.server, found.home, std::move(login), found.calendars);
        SetWindowTextW(
            problem_,
            texts::Format(texts::kAccountFound, static_cast<int>(found.calendars.size())).c_str());
        SetWindowTextW(passwordEdit_, L"");
        ShowList();
    });
}

void AccountsDialog::Remove() {
    const std::wstring question = page_.RemoveQuestion();
    if (question.empty()) return;
    if (MessageBoxW(hwnd_, question.c_str(), texts::kAccountAddTitle,
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    page_.RemoveSelectedAccount();
    ShowList();
}

LRESULT AccountsDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            Close(IDOK);
            return 0;
        case IDCANCEL:
            Close(IDCANCEL);
            return 0;
        case idFind:
            Find();
            return 0;
        case idList:
            if (HIWORD(wp) == LBN_SELCHANGE) {
                page_.Select(static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)));
                ShowSelected();
            }
            return 0;
        case idDaysOff:
        case idEnabled:
            if (HIWORD(wp) == BN_CLICKED) FormChanged();
            return 0;
        case idReminder:
            if (HIWORD(wp) == CBN_SELCHANGE) FormChanged();
            return 0;
        case idColour:
            if (auto form = page_.SelectedForm(); form && services_.chooseColour) {
                COLORREF colour = form->colour;
                if (services_.chooseColour(hwnd_, colour)) {
                    form->colour = colour;
                    page_.ChangeSelected(*form);
                    ShowSelected();
                }
            }
            return 0;
        case idRemove:
            Remove();
            return 0;
        case idRefresh:
            if (const CalendarAccount* a = page_.SelectedAccount(); a && services_.refresh)
                services_.refresh(a->id);
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        if (const auto form = page_.SelectedForm()) {
            const RECT r = SwatchRect();
            HBRUSH brush = CreateSolidBrush(form->colour);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
        }
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case DM_GETDEFID:
        return MAKELRESULT(GetFocus() == passwordEdit_ || GetFocus() == serverEdit_ ||
                                   GetFocus() == userEdit_
                               ? idFind
                               : IDOK,
                           DC_HASDEFID);
    case WM_CLOSE:
        Close(IDCANCEL);
        return 0;
    default:
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

bool RunAccountsDialog(HWND owner, AccountsServices services,
                       std::vector<CalendarAccount>& accounts,
                       std::map<std::wstring, AccountLogin>& logins) {
    AccountsDialog dialog(std::move(services));
    if (dialog.ShowModal(owner) != IDOK) return false;
    if (!dialog.Page().Edited()) return false;
    accounts = dialog.Page().Accounts();
    logins = dialog.Page().NewLogins();
    return true;
}

} // namespace tulma
