/*
 * Shows the wallpaper picture with the month's calendar as a movable layer, and on OK draws the
 * calendar into the picture, saves it and makes it the wallpaper. SetMonth supplies the month
 * before the dialog is shown. The picture is loaded on the first activation, through a posted
 * message, and CreateCalendarLayer then lays the calendar over it. Open replaces the picture and
 * makes the layer again. ComposeIntoWallpaper takes the frame's last position, so the preview and
 * the saved file share the same place, month and settings.
 */
#include "win32/dialogs/WallpaperComposerDialog.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/Texts.h"
#include "win32/base/ArgbCanvas.h"
#include "win32/base/Dpi.h"
#include "win32/base/FileDialog.h"
#include "win32/base/Font.h"
#include "win32/base/PictureLoader.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/dialogs/WallpaperShell.h"

namespace tulma {

namespace {

constexpr wchar_t kClassName[] = L"WallpaperComposerDialog";
// A message private to this window, which moves the work of the first activation out of
// WM_ACTIVATE.
constexpr UINT kActivateMessage = WM_APP + 1;

// "MS Sans Serif" 8 pt at `dpi`, or a Korean face where it cannot show the texts.
GdiFont MakeUiFont(std::wstring_view sample, int dpi) {
    // The size is worked out at 96 dpi first and then scaled. `sample` is the text the chosen face
    // must be able to show.
    FontSpec wanted;
    wanted.height = ScaleLength(PointsToPixels(8), dpi);
    return CreateFontFor(wanted, sample);
}

bool FileExists(const std::wstring& path) {
    // A failed query covers a path that cannot be reached as well as a missing file; a folder does
    // not count as a file.
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Leaves `chosen` untouched when the user cancels, so the caller must look at the result first.
bool PickPicture(HWND owner, const wchar_t* filter, const std::wstring& initialFolder,
                 std::wstring& chosen) {
    FileDialogRequest request;
    request.owner = owner;
    request.filter = filter;
    request.initialFolder = initialFolder;
    const auto file = AskFileToOpen(request);
    if (!file) return false;
    chosen = file->wstring();
    return true;
}

// The Open button's glyph, 16 x 16 at 96 dpi: a yellow folder, its edges
// one pixel per 96 dpi.
HBITMAP MakeOpenGlyph(int dpi) {
    // The bitmap belongs to the caller, who has to delete it; null means it could not be made.
    const int size = ScaleLength(16, dpi), line = ScaleLineWidth(1, dpi);
    auto at = [dpi](int design) { return ScaleLength(design, dpi); };
    void* bits = nullptr;
    HBITMAP bmp = CreateTopDownDib(nullptr, size, size, &bits);
    if (!bmp) return nullptr;
    auto* px = static_cast<DWORD*>(bits);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF keeps red in its lowest byte, while the bitmap's pixels keep blue there, so the
    // parts are taken out and put together in the other order. The top byte makes the pixel
    // opaque.
    const DWORD back =
        0xFF000000u | (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    // Right and bottom are exclusive and nothing is clipped, so callers must stay inside the
    // bitmap. Rows run from the top without padding: with a size of 16, the pixel at x 3, y 2 is
    // number 35.
    auto fill = [&](int left, int top, int right, int bottom, DWORD c) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                px[y * size + x] = c;
    };
    // A filled box with its top, left and right (and bottom) edges drawn.
    auto box = [&](int left, int top, int right, int bottom, bool bottomEdge) {
        // The fill comes first and the edges are laid over it, growing inwards, so a thicker line
        // does not enlarge the box.
        const DWORD edge = 0xFF806000u;
        fill(left, top, right, bottom, 0xFFF8D048u);
        fill(left, top, right, top + line, edge);
        fill(left, top, left + line, bottom, edge);
        fill(right - line, top, right, bottom, edge);
        if (bottomEdge) fill(left, bottom - line, right, bottom, edge);
    };
    fill(0, 0, size, size, back);
    // The tab ends at 5, where the body begins, so it needs no bottom edge: the body's top edge
    // closes it.
    box(at(1), at(3), at(7), at(5), false);  // the tab
    box(at(1), at(5), at(15), at(14), true); // the body
    return bmp;
}

} // namespace

WallpaperComposerDialog::WallpaperComposerDialog(SettingsStore& store, Services services)
    : store_(store), services_(std::move(services)) {
    // `services_.shell` and `services_.hive` are plain pointers. A default object is kept alive by
    // its `own` member, while one passed in stays the caller's and must outlive the dialog.
    if (!services_.shell) {
        ownShell_ = std::make_unique<WinWallpaperShell>();
        services_.shell = ownShell_.get();
    }
    if (!services_.hive) {
        ownHive_ = std::make_unique<WinRegistryHive>();
        services_.hive = ownHive_.get();
    }
    if (!services_.messageBox)
        services_.messageBox = [](HWND owner, const std::wstring& text, const std::wstring& caption,
                                  UINT type) {
            return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
        };
    if (!services_.pickFile) services_.pickFile = PickPicture;
}

// Has to be called before the calendar layer is made, which reads the date and the items. A null
// `events` adds nothing.
void WallpaperComposerDialog::SetMonth(const CivilDate& date, std::vector<OwnDay> ownDays,
                                       const EventDays* events) {
    calendarDate_ = date;
    // Once for the preview and the composition alike.
    monthItems_ = ItemsOfMonth(date.year, date.month, ownDays);
    if (events) events->AddTo(monthItems_);
}

SIZE WallpaperComposerDialog::ScreenSize() const {
    // Without a supplied size this is the primary monitor's.
    if (services_.screenSize) return services_.screenSize();
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// DLGWINDOWEXTRA reserves the bytes the system's dialog procedure keeps in a window, and
// WS_EX_CONTROLPARENT lets the Tab key move among the children.
DialogFrame WallpaperComposerDialog::Frame() {
    return {kClassName,
            kCaption,
            kClientWidth,
            kClientHeight,
            WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
            DLGWINDOWEXTRA};
}

SIZE WallpaperComposerDialog::ClientSize() const {
    SIZE size{Scale(kClientWidth), Scale(kClientHeight)};
    const auto work = WorkArea(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
    // Without a work area to measure against, the design size stands.
    if (!work) return size;
    const SIZE frame = FrameSize();
    const LONG roomW = (work->right - work->left) - frame.cx,
               roomH = (work->bottom - work->top) - frame.cy;
    // The room left on the monitor limits the size, but the lower bound is applied last and wins:
    // at 96 dpi a room of 350 still gives a width of 400.
    size.cx = std::max(std::min(size.cx, roomW), static_cast<LONG>(Scale(400)));
    size.cy = std::max(std::min(size.cy, roomH), static_cast<LONG>(Scale(300)));
    return size;
}

// Anchored as designed: the view 8 pixels in from three edges, the buttons
// along the bottom from the right edge, the monthly switch and the help line
// beside them; where the line does not fit there (a high scale on a small
// screen), both go above the buttons and the view gives up the room.
WallpaperComposerDialog::Places WallpaperComposerDialog::ControlPlaces() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int w = client.right, h = client.bottom;
    // Distances are scaled from the bottom and right edges, not from the origin. At the design
    // size and 96 dpi the buttons start at 616; in a client area 50 lower they start at 566.
    const int top = h - Scale(kClientHeight - 616), bw = Scale(75), bh = Scale(25);
    auto button = [&](int designX) {
        const int x = w - Scale(kClientWidth - designX);
        return RECT{x, top, x + bw, top + bh};
    };
    const RECT open = button(570);
    int labelWidth = Scale(537), monthlyWidth = 0;
    {
        // Measured in the dialog's own font, so `font_` must already be the one for the current
        // dpi.
        WindowDC dc(hwnd_);
        SelectGuard font(dc.Get(), font_.Get());
        auto width = [&dc](std::wstring_view text) {
            SIZE extent{};
            GetTextExtentPoint32W(dc.Get(), text.data(), static_cast<int>(text.size()), &extent);
            return static_cast<int>(extent.cx);
        };
        labelWidth = std::max(labelWidth, width(texts::kComposerHelp));
        // The box, its gap and the caption.
        monthlyWidth =
            SystemMetricForDpi(SM_CXMENUCHECK, Dpi()) + Scale(8) + width(texts::kComposerMonthly);
    }
    const int labelHeight = Scale(13), monthlyHeight = Scale(16);
    int labelTop = h - Scale(kClientHeight - 628);
    int monthlyTop = h - Scale(kClientHeight - 608);
    int viewBottom = h - Scale(kClientHeight - 603);
    // At 96 dpi and the design width, Open starts at 570. The least label width of 537 needs 8 +
    // 537 + 8 = 553 and fits; a text of 560 would need 576 and goes above the buttons.
    if (Scale(8) + labelWidth + Scale(8) > open.left) {
        // Stacked upwards from the buttons. With their top at 616 the help line starts at 597, the
        // switch at 577, and the view ends at 572 instead of 603.
        labelTop = top - Scale(6) - labelHeight;
        monthlyTop = labelTop - Scale(4) - monthlyHeight;
        viewBottom = monthlyTop - Scale(5);
    }
    return {RECT{Scale(8), Scale(8), w - Scale(kClientWidth - 808), viewBottom},
            button(732),
            button(652),
            open,
            RECT{Scale(8), labelTop, Scale(8) + labelWidth, labelTop + labelHeight},
            RECT{Scale(8), monthlyTop, Scale(8) + monthlyWidth, monthlyTop + monthlyHeight}};
}

void WallpaperComposerDialog::Layout() {
    const Places p = ControlPlaces();
    // SWP_NOZORDER keeps the order of the children, which is also their tab order.
    auto move = [](HWND c, const RECT& r) {
        SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    move(Control(IDOK), p.ok);
    move(Control(IDCANCEL), p.cancel);
    move(Control(kOpenId), p.open);
    move(Control(kLabelId), p.label);
    move(Control(kMonthlyId), p.monthly);
    move(imageView_.Handle(), p.view);
}

// Renews what depends on the scale but moves nothing. ControlPlaces measures with `font_`, so a
// Layout for the new dpi has to come after this.
void WallpaperComposerDialog::ApplyDpi() {
    font_ = MakeUiFont(texts::kComposerHelp, Dpi());
    for (int id : {IDOK, IDCANCEL, kOpenId, kLabelId, kMonthlyId})
        SendMessageW(Control(id), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    openGlyph_.Reset(MakeOpenGlyph(Dpi()));
    SendMessageW(Control(kOpenId), BM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(openGlyph_.Get()));
    imageView_.AdoptDpi(Dpi());
    // The controls got their font without a redraw, so the window is repainted once here.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void WallpaperComposerDialog::CreateControls() {
    // Created in tab order: OK, Cancel, view, Open, the monthly switch.
    font_ = MakeUiFont(texts::kComposerHelp, Dpi());
    // Needs `font_`, set just above, to measure the texts.
    const Places places = ControlPlaces();
    auto button = [&](const wchar_t* text, int id, const RECT& r, DWORD extra) {
        HWND b = CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | extra,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
        SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
        return b;
    };
    button(texts::kOk, IDOK, places.ok, BS_DEFPUSHBUTTON);
    button(texts::kCancel, IDCANCEL, places.cancel, BS_PUSHBUTTON);
    const RECT& v = places.view;
    imageView_.Create(hwnd_, kViewId, v.left, v.top, v.right - v.left, v.bottom - v.top);
    HWND open = button(texts::kComposerOpen, kOpenId, places.open, BS_PUSHBUTTON);
    openGlyph_.Reset(MakeOpenGlyph(Dpi()));
    // Without a glyph the button simply keeps its caption.
    if (openGlyph_)
        SendMessageW(open, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(openGlyph_.Get()));
    const RECT& l = places.label;
    HWND label = CreateWindowExW(0, L"STATIC", texts::kComposerHelp,
                                 WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, l.left, l.top,
                                 l.right - l.left, l.bottom - l.top, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelId)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    HWND monthly = button(texts::kComposerMonthly, kMonthlyId, places.monthly, BS_AUTOCHECKBOX);
    // On for a first composition; afterwards as the user left it.
    const bool on =
        HasRememberedComposition(*services_.hive) ? store_.Current().wallpaperMonthly : true;
    SendMessageW(monthly, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);

    // The callbacks hold `this`, so the dialog must stay in place for as long as the view can call
    // them.
    imageView_.SetOnPaintStage([this](ArgbBitmap& b) { PaintViewBackground(b); });
    imageView_.SetOnMouseDown([this](const ViewMouseEvent& e) { OnViewMouseDown(e); });
    imageView_.SetOnMouseMove([this](const ViewMouseEvent& e) { OnViewMouseMove(e); });
    imageView_.SetOnMouseUp([this](const ViewMouseEvent& e) { OnViewMouseUp(e); });
    SetUpView();
}

void WallpaperComposerDialog::SetUpView() {
    // The checkerboard replaces the view's plain background.
    if (!imageView_.CustomFirstStage()) imageView_.SetCustomFirstStage(true);
    // The whole picture in sight, so the calendar can go anywhere on it
    // without scrolling.
    imageView_.Model().SetFitToView(true);
}

void WallpaperComposerDialog::ErrorBox(const std::wstring& text) {
    services_.messageBox(hwnd_, text, kCaption.Get(), MB_OK | MB_ICONERROR);
}

bool WallpaperComposerDialog::LoadIntoView(const std::wstring& path) {
    ImageViewModel& m = imageView_.Model();
    // Loads straight into the picture on show, so the view is told of a change after a failure
    // too.
    const FileResult r = LoadPicture(path, m.Picture());
    if (!r.ok) {
        imageView_.PictureChanged();
        ErrorBox(r.error);
        return false;
    }
    // The picture is the bottom of the image, so its alpha values are to be ignored.
    m.Picture().drawMode = ArgbBitmap::DrawMode::Opaque;
    // Brought to screen size before the calendar goes on it, so the calendar is composed in screen
    // pixels and not stretched with the picture. A picture of 1024 x 768 on a 1920 x 1080 screen
    // becomes 1920 x 1080.
    if (wallpaperStretched_) {
        const SIZE s = ScreenSize();
        StretchBitmap(m.Picture(), s.cx, s.cy);
    }
    imageView_.PictureChanged();
    return true;
}

void WallpaperComposerDialog::OnFirstActivation() {
    if (activated_) return;
    // Set before the work starts: closing one of the message boxes below activates the dialog
    // again and would otherwise begin a second round.
    activated_ = true;
    WallpaperState state;
    try {
        state = services_.shell->Query();
    } catch (const std::exception& e) {
        ErrorBox(ExceptionText(e));
        return;
    }
    activeDesktopOn_ = state.activeDesktopOn;
    wallpaperPath_ = state.path;
    wallpaperStretched_ = state.stretched;
    // The existence test is passed in, so the choice of picture itself does not touch the disk
    // directly.
    const std::wstring start = StartingPicture(*services_.hive, wallpaperPath_, FileExists);
    if (wallpaperPath_.empty()) {
        services_.messageBox(hwnd_, kNoWallpaperText.Get(), kCaption.Get(), MB_OK | MB_ICONWARNING);
    } else if (!FileExists(start)) {
        services_.messageBox(hwnd_, kWallpaperMissingText.Get(), kCaption.Get(),
                             MB_OK | MB_ICONWARNING);
    } else {
        if (!LoadIntoView(start)) return;
        // Set after a successful load, so it names the picture really on show;
        // ComposeIntoWallpaper remembers it later.
        picturePath_ = start;
        CreateCalendarLayer();
    }
    // Pictures are looked for where the user keeps them; the folder of the
    // wallpaper (often the system's own) only where that is unknown.
    initialFolder_ = services_.shell->FallbackFolder();
    if (initialFolder_.empty()) initialFolder_ = FolderOf(wallpaperPath_);
    // Changes just the stacking: position, size and activation stay as they are.
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void WallpaperComposerDialog::CreateCalendarLayer() {
    ImageViewModel& m = imageView_.Model();
    ArgbBitmap& image = m.CreateBitmapLayer();
    // Uses the primary monitor's dpi, not the dialog's. ComposeIntoWallpaper passes the same
    // value, which keeps the preview and the result alike.
    PrepareCalendarImage(image, MakeWinBitmapCanvas, calendarDate_, monthItems_, store_.Current(),
                         PrimaryMonitorDpi());
    const double w = image.Width(), h = image.Height();
    // Where the user placed it last time, else in the middle of the view.
    if (const std::optional<PicturePlace> place = RememberedCalendarPlace(*services_.hive)) {
        m.SetLayerLocation(FrameAtPlace(*place, m.Picture().Width(), m.Picture().Height(), w, h));
    } else {
        const RECT vp = imageView_.Viewport();
        const FloatPoint c = m.ViewToPicture((vp.left + vp.right) / 2, (vp.top + vp.bottom) / 2);
        // The view's centre, turned into picture coordinates, becomes the calendar's centre.
        // Around 960, 540 an image of 200 x 100 runs from 860, 490 to 1060, 590.
        m.SetLayerLocation({c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2});
    }
    m.layerScaled = true;
    // The frame follows the layer's location, so that has to be set first. Its position is what OK
    // reads back.
    m.CreateFrame(1.0, 1.0);
    imageView_.SetFrameCursor(LoadCursorW(nullptr, IDC_SIZEALL));
    imageView_.Invalidate();
}

void WallpaperComposerDialog::PaintViewBackground(ArgbBitmap& buffer) {
    PaintCheckerboard(buffer);
}

void WallpaperComposerDialog::OnViewMouseDown(const ViewMouseEvent& e) {
    if (e.button != VK_LBUTTON) return;
    // The starting point for the first step of a drag in OnViewMouseMove.
    lastMouse_ = {e.x, e.y};
    imageView_.SetViewCursor(LoadCursorW(nullptr, IDC_SIZEALL));
    // The new cursor would otherwise appear with the next mouse movement.
    SetCursor(imageView_.ViewCursor());
}

void WallpaperComposerDialog::OnViewMouseMove(const ViewMouseEvent& e) {
    // Movements on the calendar layer are not for scrolling, so a drag there must not shift the
    // picture.
    if (!e.OnlyLeftButton() || e.onLayer) return;
    // The picture follows the mouse, so the scroll runs against it: from x 100 to 90 it scrolls by
    // 10. A further move to 85 adds 5, because the last point is renewed each time; measured from
    // the start it would add 15.
    imageView_.ScrollBy(lastMouse_.x - e.x, lastMouse_.y - e.y);
    imageView_.Repaint();
    lastMouse_ = {e.x, e.y};
}

void WallpaperComposerDialog::OnViewMouseUp(const ViewMouseEvent&) {
    imageView_.SetViewCursor(LoadCursorW(nullptr, IDC_ARROW));
    SetCursor(imageView_.ViewCursor());
}

void WallpaperComposerDialog::OpenPicture() {
    std::wstring chosen;
    // Cancelling leaves the picture and the calendar as they were.
    if (!services_.pickFile(hwnd_, kOpenFilter, initialFolder_, chosen)) return;
    // The old layer goes before the new picture is loaded. After a failed load there is no frame,
    // and OK then composes nothing.
    imageView_.Model().RemoveAllLayers();
    imageView_.Invalidate();
    if (!LoadIntoView(chosen)) return;
    picturePath_ = chosen;
    CreateCalendarLayer();
}

void WallpaperComposerDialog::ComposeIntoWallpaper() {
    ImageViewModel& m = imageView_.Model();
    // No picture, or an Open failed after the calendar was removed: there is
    // no place to draw at.
    if (m.Picture().Empty() || !m.HasFrame()) return;
    const std::wstring target =
        ComposedWallpaperPath(wallpaperPath_, services_.shell->FallbackFolder());
    // Read before RemoveAllLayers, which takes the frame away.
    const FloatRect frame = m.FrameLocation();
    // Stored with the picture's size and before the saving, so the place is kept even when the
    // file cannot be written.
    RememberCalendarPlace(*services_.hive, frame, m.Picture().Width(), m.Picture().Height());
    m.RemoveAllLayers();
    m.PictureChanged(); // the calendar is drawn into it below
    // Draws into the preview's own picture, which is why the layer is removed first: the calendar
    // would otherwise show twice.
    const FileResult saved =
        ComposeWallpaper(m.Picture(), frame.left, frame.top, calendarDate_, monthItems_,
                         store_.Current(), MakeWinBitmapCanvas, target, PrimaryMonitorDpi());
    imageView_.Invalidate();
    // A failed save ends here, before the wallpaper, the remembered composition and the settings
    // are touched.
    if (!saved.ok) {
        ErrorBox(saved.error + L"\r\n" + texts::kWallpaperKept);
        return;
    }
    wallpaperPath_ = target;
    services_.shell->SetWallpaper(wallpaperPath_, activeDesktopOn_);
    // Keeps the source picture apart from the composed file, which already has a calendar drawn
    // in.
    RememberComposition(*services_.hive, picturePath_, target);
    RememberComposedMonth(*services_.hive, calendarDate_);
    // Read from the control while it still exists; HandleMessage closes the dialog right after
    // this method.
    store_.Set(&UserSettings::wallpaperMonthly, MonthlySwitchOn());
    store_.SaveSettings();
    services_.messageBox(hwnd_, texts::Format(texts::kWallpaperSaved, target), kCaption.Get(),
                         MB_OK | MB_ICONINFORMATION);
}

LRESULT WallpaperComposerDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ACTIVATE:
        // Posted, so that loading and message boxes run after the activation is finished. Several
        // posts may be waiting before the flag is set, which is why OnFirstActivation tests it
        // again.
        if (LOWORD(wp) != WA_INACTIVE && !activated_) PostMessageW(hwnd_, kActivateMessage, 0, 0);
        break;
    case kActivateMessage:
        // An exception must not leave a window procedure and pass through the system's code, so
        // each handler that may throw is caught here and its text shown.
        try {
            OnFirstActivation();
        } catch (const std::exception& e) {
            ErrorBox(ExceptionText(e));
        }
        return 0;
    // The dialog manager asks this to learn which button Enter presses.
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            try {
                ComposeIntoWallpaper();
            } catch (const std::exception& e) {
                ErrorBox(ExceptionText(e));
            }
            Close(IDOK); // closes even when the handler failed
            return 0;
        case IDCANCEL:
            Close(IDCANCEL);
            return 0;
        case kOpenId:
            try {
                OpenPicture();
            } catch (const std::exception& e) {
                ErrorBox(ExceptionText(e));
            }
            return 0;
        }
        break;
    case WM_CLOSE:
        Close(IDCANCEL);
        return 0;
    }
    return DefaultHandling(msg, wp, lp);
}

bool WallpaperComposerDialog::MonthlySwitchOn() const {
    return SendMessageW(Control(kMonthlyId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

INT_PTR ShowWallpaperComposer(HWND owner, const CivilDate& shownDate,
                              const std::vector<OwnDay>& ownDays, SettingsStore& store,
                              const EventDays* events) {
    // Built without services, so the dialog uses the real shell, registry and message boxes.
    // SetMonth has to come before ShowModal, during which the calendar is made.
    WallpaperComposerDialog composer(store);
    composer.SetMonth(shownDate, ownDays, events);
    return composer.ShowModal(owner);
}

} // namespace tulma
