#include "win32/dialogs/OptionsDialog.h"

#include "core/Texts.h"
#include "win32/base/Program.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/controls/WinHoverControls.h"
#include "widget/TextLines.h"
#include "win32/dialogs/DialogArt.h"

#include <commctrl.h>
#include <commdlg.h>

namespace tulma {

namespace {

constexpr wchar_t kClassName[] = L"OptionsDialog";
// Design lengths at 96 dpi.
constexpr int kClientWidth = 478, kClientHeight = 429;
constexpr int kStripWidth = 97;                  // Panel2, the page buttons
constexpr int kPagesHeight = kClientHeight - 42; // above Panel1, the bottom strip
constexpr int kPageX = kStripWidth;              // Panel01 and Panel02
constexpr COLORREF kColourAccent = 0x0080FF;     // the second page's header strip

enum : int {
    idDefaults = 1003,
    idSwitch0 = 1010,
    idTrackBar = 1030,
    idOpacityLabel = 1031,
    idCombo = 1040,
    idColour0 = 1050, // + tag
    idPage1 = 1070,
    idPage2 = 1071,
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

const texts::OptionsPageTexts* const kPages[2] = {&texts::kBasicPage, &texts::kColourPage};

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
    return all;
}

} // namespace

OptionsDialog::OptionsDialog(SettingsStore& store, RegistryHive& runHive, std::wstring exePath,
                             ColourChooser chooser)
    : store_(store), runHive_(runHive), exePath_(std::move(exePath)),
      chooser_(chooser ? std::move(chooser) : ColourChooser(SystemColourChooser)) {
    swatches_ = DefaultOptionValues().colours;
    shown_ = LoadOptionValues(store_.Current());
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
                          int h, int id) {
    const Rect design{x, y, x + w, y + h};
    const Rect r = Scale(design);
    HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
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
    for (int i : kSwitchTabOrder) {
        if (i >= kTwoPageSwitchCount) continue;
        const OptionSwitch& s = kOptionSwitches[i];
        switches[i] = Child(L"BUTTON", s.caption, BS_AUTOCHECKBOX | WS_TABSTOP, kPageX + 25, s.y,
                            305, 17, idSwitch0 + i);
        AddHint(switches[i], s.hint, Dpi());
        page1_.push_back(switches[i]);
    }
    opacityLabel = Child(L"STATIC", texts::OpacityCaption(kMaxOpacity).c_str(),
                         SS_LEFT | SS_NOPREFIX, kPageX + 25, 298, 96, 13, idOpacityLabel);
    opacitySlider =
        Child(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_AUTOTICKS | TBS_FIXEDLENGTH | WS_TABSTOP,
              kPageX + 40, 314, 302, 25, idTrackBar);
    SendMessageW(opacitySlider, TBM_SETRANGE, FALSE, MAKELPARAM(kMinOpacity, kMaxOpacity));
    SendMessageW(opacitySlider, TBM_SETTICFREQ, 10, 0);
    SendMessageW(opacitySlider, TBM_SETTHUMBLENGTH, Scale(15), 0);
    SendMessageW(opacitySlider, TBM_SETPOS, TRUE, kMaxOpacity);
    page1_.push_back(opacityLabel);
    page1_.push_back(opacitySlider);

    // Second page: templates and the nine colour rows.
    page2_.push_back(Child(L"STATIC", texts::kTemplateLabel, SS_LEFT | SS_NOPREFIX, kPageX + 25, 90,
                           150, 13, idLabel));
    templateList =
        Child(WC_COMBOBOXW, L"",
              CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
              kPageX + 184, 82, 89, 200, idCombo);
    for (const wchar_t* name : texts::kTemplateNames)
        SendMessageW(templateList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessageW(templateList, CB_SETCURSEL, 0, 0);
    FitTemplateList();
    page2_.push_back(templateList);
    for (int i = 0; i < kTwoPageColourCount; ++i) {
        const ColourRow& row = kColourRows[i];
        page2_.push_back(Child(L"STATIC", row.text, SS_LEFT | SS_NOPREFIX, kPageX + 25, row.y + 6,
                               153, 13, idLabel));
        colourButtons[i] = Child(L"BUTTON", texts::kColourButton, BS_PUSHBUTTON | WS_TABSTOP,
                                 kPageX + 251, row.y - 1, 22, 20, idColour0 + i + 1);
        page2_.push_back(colourButtons[i]);
    }

    // The page buttons and the bottom strip.
    basicPageButton = Child(L"BUTTON", kPages[0]->button, BS_OWNERDRAW, 16, 24, 65, 65, idPage1);
    colourPageButton = Child(L"BUTTON", kPages[1]->button, BS_OWNERDRAW, 16, 96, 65, 65, idPage2);
    AddHint(basicPageButton, kPages[0]->buttonHint, Dpi());
    AddHint(colourPageButton, kPages[1]->buttonHint, Dpi());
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
    for (HWND c : page == 1 ? page1_ : page2_)
        ShowWindow(c, SW_SHOW);
    for (HWND c : page == 1 ? page2_ : page1_)
        ShowWindow(c, SW_HIDE);
    const Rect p = Scale(Rect{kPageX, 0, kClientWidth, kPagesHeight});
    RECT pages{p.left, p.top, p.right, p.bottom};
    InvalidateRect(hwnd_, &pages, TRUE);
    InvalidateRect(basicPageButton, nullptr, FALSE);
    InvalidateRect(colourPageButton, nullptr, FALSE);
}

void OptionsDialog::SetControls(const OptionValues& v) {
    shown_ = v;
    for (int i = 0; i < kTwoPageSwitchCount; ++i)
        SendMessageW(switches[i], BM_SETCHECK, v.switches[i] ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(opacitySlider, TBM_SETPOS, TRUE, v.opacity);
    UpdateOpacityLabel();
    swatches_ = v.colours;
    SendMessageW(templateList, CB_SETCURSEL, v.templateItem, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

OptionValues OptionsDialog::ReadControls() const {
    OptionValues v = shown_;
    for (int i = 0; i < kTwoPageSwitchCount; ++i)
        v.switches[i] = SendMessageW(switches[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
    v.opacity = static_cast<int>(SendMessageW(opacitySlider, TBM_GETPOS, 0, 0));
    v.colours = swatches_;
    v.templateItem = static_cast<int>(SendMessageW(templateList, CB_GETCURSEL, 0, 0));
    return v;
}

// --- handlers

void OptionsDialog::OnFirstActivation() {
    if (activated_) return;
    activated_ = true;
    SetControls(LoadOptionValues(store_.Current()));
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void OptionsDialog::OnOk() {
    SaveOptionValues(ReadControls(), store_, runHive_, exePath_);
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
        if (code != BN_CLICKED) break;
        if (id == IDOK)
            OnOk();
        else if (id == IDCANCEL)
            Close(IDCANCEL);
        else if (id == idDefaults)
            RestoreDefaults();
        else if (id == idPage1)
            ShowBasicPage();
        else if (id == idPage2)
            ShowColourPage();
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
        Close(IDCANCEL);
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
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        Paint(dc);
        EndPaint(hwnd_, &ps);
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

RECT ToRect(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// An outline `width` pixels wide inside the rectangle, in the pen colour, the
// inside filled with the selected brush.
void OutlinedRectangle(HDC dc, const RECT& r, COLORREF pen, int width) {
    GdiPen p(CreatePen(PS_INSIDEFRAME, width, pen));
    SelectGuard selected(dc, p.Get());
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

} // namespace

void OptionsDialog::Paint(HDC dc) {
    RECT strip = ToRect(Scale(Rect{0, 0, kStripWidth, kPagesHeight})),
         pages = ToRect(Scale(Rect{kPageX, 0, kClientWidth, kPagesHeight})),
         bottom = ToRect(Scale(Rect{0, kPagesHeight, kClientWidth, kClientHeight}));
    for (RECT* r : {&strip, &pages, &bottom})
        DrawEdge(dc, r, BDR_RAISEDINNER, BF_RECT);
    const int line = ScaleLineWidth(1, Dpi());
    {
        // Shape1: a white frame around the page buttons.
        SelectGuard selectedBrush(dc, GetStockObject(NULL_BRUSH));
        OutlinedRectangle(dc, ToRect(Scale(Rect{8, 7, 8 + 81, 7 + 370})), RGB(255, 255, 255), line);
    }
    PaintHeader(dc, page_);
    if (page_ == 2) {
        SelectGuard selectedBrush(dc, GetStockObject(DC_BRUSH));
        for (int i = 0; i < kTwoPageColourCount; ++i) {
            SetDCBrushColor(dc, swatches_[i] & 0xFFFFFF);
            OutlinedRectangle(dc, SwatchRect(i), RGB(0, 0, 0), line);
        }
    }
}

// The wizard header of a page: title, description, picture, accent strip.
void OptionsDialog::PaintHeader(HDC dc, int page) {
    const texts::OptionsPageTexts& text = *kPages[page - 1];
    const RECT band = ToRect(Scale(Rect{kPageX + 1, 1, kPageX + 1 + 379, 1 + 72}));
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

    COLORREF accent = page == 1 ? GetSysColor(COLOR_HIGHLIGHT) : kColourAccent;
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
    if (item.hwndItem == basicPageButton || item.hwndItem == colourPageButton) {
        int page = item.hwndItem == basicPageButton ? 1 : 2;
        bool down = pressed || page_ == page;
        FillSolid(dc, r, GetSysColor(down ? COLOR_3DHILIGHT : COLOR_BTNFACE));
        DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        int shift = down ? Scale(1) : 0;
        const WinPicture& picture = pagePictures_[page - 1];
        picture.Draw(dc, (r.right - picture.Width()) / 2 + shift, Scale(9) + shift);
        RECT text{r.left + shift, Scale(45) + shift, r.right + shift, r.bottom - Scale(2)};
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
