/*
 * Lets the user pick a colour template or single colours and keeps the result in swatches_ until
 * the dialog asks for it. Create has to run first, because it stores the host that later supplies
 * the window, the font and the scale. Commands enter through OnCommand, change swatches_ and
 * invalidate the window; the new colours appear when the dialog next calls PaintSwatches.
 * SetValues and ReadValues carry the whole state to and from an OptionValues, so no store is
 * touched here.
 */
#include "win32/dialogs/OptionsColourPage.h"

#include "core/Texts.h"
#include "win32/base/WinRect.h"
#include "win32/dialogs/OptionsDialogArt.h"

#include <commctrl.h>
#include <commdlg.h>

#include <string>
#include <utility>

namespace tulma {

namespace {

enum : int {
    idTemplateList = 1040,
    // Row i has the id 1050 + i + 1: the first button is 1051.
    idColour0 = 1050, // + tag
};

bool SystemColourChooser(HWND owner, COLORREF& colour) {
    // Static, so custom colours mixed in one call are offered again in the next while the program
    // runs.
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = colour;
    cc.lpCustColors = custom;
    // Makes the chooser start at rgbResult, the row's present colour.
    cc.Flags = CC_RGBINIT;
    if (!ChooseColorW(&cc)) return false;
    colour = cc.rgbResult;
    return true;
}

} // namespace

// Calling an empty std::function throws, hence the replacement here. The default colours stand
// until SetValues brings others.
OptionsColourPage::OptionsColourPage(ColourChooser chooser)
    : chooser_(chooser ? std::move(chooser) : ColourChooser(SystemColourChooser)) {
    swatches_ = DefaultOptionValues().colours;
}

void OptionsColourPage::Create(OptionsPageHost& host) {
    // Set before a control is made: the owner-drawn list sends WM_MEASUREITEM during its creation,
    // and TemplateItemHeight answers through the host.
    host_ = &host;
    controls_.push_back(host.MakeControl(L"STATIC", texts::kTemplateLabel, SS_LEFT | SS_NOPREFIX,
                                         kPageX + 25, 90, 150, 13, kLabelId));
    templateList_ = host.MakeControl(WC_COMBOBOXW, L"",
                                     CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                                         WS_VSCROLL | WS_TABSTOP,
                                     kPageX + 184, 82, 89, 200, idTemplateList);
    for (const wchar_t* name : texts::kTemplateNames)
        SendMessageW(templateList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessageW(templateList_, CB_SETCURSEL, 0, 0);
    FitTemplateList();
    controls_.push_back(templateList_);
    for (int i = 0; i < kColourCount; ++i) {
        const ColourRow& row = kColourRows[i];
        controls_.push_back(host.MakeControl(L"STATIC", row.text, SS_LEFT | SS_NOPREFIX,
                                             kPageX + 25, row.y + 6, 153, 13, kLabelId));
        colourButtons_[i] =
            host.MakeControl(L"BUTTON", texts::kColourButton, BS_PUSHBUTTON | WS_TABSTOP,
                             kPageX + 251, row.y - 1, 22, 20, idColour0 + i + 1);
        controls_.push_back(colourButtons_[i]);
    }
}

void OptionsColourPage::SetValues(const OptionValues& v) {
    swatches_ = v.colours;
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the template is not applied over the colours just
    // taken.
    SendMessageW(templateList_, CB_SETCURSEL, v.templateItem, 0);
}

void OptionsColourPage::ReadValues(OptionValues& v) const {
    v.colours = swatches_;
    // Gives -1 when nothing is selected.
    v.templateItem = static_cast<int>(SendMessageW(templateList_, CB_GETCURSEL, 0, 0));
}

bool OptionsColourPage::OnCommand(int id, int code) {
    if (id == idTemplateList) {
        if (code == CBN_SELCHANGE) OnTemplateChosen();
        return true;
    }
    // Id 1053 gives tag 3, which is index 2 in swatches_.
    if (code != BN_CLICKED || id <= idColour0 || id > idColour0 + kColourCount) return false;
    ChooseColour(id - idColour0);
    return true;
}

void OptionsColourPage::ChooseColour(int tag) {
    if (tag < 1 || tag > kColourCount) return;
    // The chooser works on a copy, so a cancelled choice leaves the swatch as it was.
    COLORREF colour = swatches_[tag - 1];
    if (!chooser_(host_->PageOwner(), colour)) return;
    swatches_[tag - 1] = ChosenColour(colour);
    const RECT r = SwatchRect(tag - 1);
    InvalidateRect(host_->PageOwner(), &r, TRUE);
}

void OptionsColourPage::OnTemplateChosen() {
    const int item = static_cast<int>(SendMessageW(templateList_, CB_GETCURSEL, 0, 0));
    // A template can change several rows, so the whole window is repainted, but only when
    // ApplyTemplate reports success.
    if (ApplyTemplate(item, swatches_)) InvalidateRect(host_->PageOwner(), nullptr, TRUE);
}

int OptionsColourPage::TemplateItemHeight() const {
    return ListItemHeight(host_->PageOwner(), host_->PageFont(), host_->PageDpi());
}

void OptionsColourPage::FitTemplateList() {
    const int height = TemplateItemHeight();
    // Item -1 is the closed field and item 0 stands for all the rows of a fixed-height list; the
    // two heights are set separately.
    for (WPARAM item : {static_cast<WPARAM>(-1), WPARAM{0}})
        SendMessageW(templateList_, CB_SETITEMHEIGHT, item, height);
}

void OptionsColourPage::DrawTemplateItem(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillSolid(dc, item.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An itemID of -1 means there is no item to draw: the background and the focus frame are still
    // painted.
    if (item.itemID != static_cast<UINT>(-1)) {
        const int length =
            static_cast<int>(SendMessageW(templateList_, CB_GETLBTEXTLEN, item.itemID, 0));
        // A failed length query gives a negative number, treated as empty text. CB_GETLBTEXT also
        // writes a closing null, for which the string has its own place after the last character.
        std::wstring text(length > 0 ? length : 0, L'\0');
        if (length > 0)
            SendMessageW(templateList_, CB_GETLBTEXT, item.itemID,
                         reinterpret_cast<LPARAM>(text.data()));
        SelectGuard font(dc, host_->PageFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT r = item.rcItem;
        r.left += ScaleLength(2, host_->PageDpi());
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

void OptionsColourPage::PaintSwatches(HDC dc) const {
    for (int i = 0; i < kColourCount; ++i)
        PaintSwatch(dc, SwatchRect(i), swatches_[i], host_->PageDpi());
}

// Painting and invalidating both take the place from here, so a chosen colour repaints exactly the
// area PaintSwatch fills.
RECT OptionsColourPage::SwatchRect(int index) const {
    const int y = kColourRows[index].y;
    return ToWinRect(ScaleRect(Rect{kPageX + 184, y, kPageX + 184 + 64, y + 19}, host_->PageDpi()));
}

} // namespace tulma
