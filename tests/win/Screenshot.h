// Saves what the screen shows of a window's client area as a 24-bit BMP, for the README's
// pictures, and a window's own picture, for comparing two builds' pixels; only when
// TULMA_SCREENSHOT_DIR names a folder.
#pragma once
#include "widget/RegionScan.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tulma {

// A rectangle of the screen, whoever's windows show there.
inline void SaveScreenRect(RECT r, const char* name) {
    const char* dir = std::getenv("TULMA_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    // What of it is on the screen: a copy reaching past it copies nothing.
    const RECT shown{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!IntersectRect(&r, &r, &shown)) return;
    const int w = r.right - r.left, h = r.bottom - r.top, stride = (w * 3 + 3) & ~3;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader + stride * h), 0,
                        0, static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader)};
    std::string path = std::string(dir) + "/" + name + ".bmp";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&fh, sizeof fh, 1, f);
        std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f);
        std::fwrite(bits, 1, static_cast<size_t>(stride) * h, f);
        std::fclose(f);
    }
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

inline void SaveScreenshot(HWND window, const char* name) {
    const char* dir = std::getenv("TULMA_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    Sleep(200);
    // The client area: without a window manager the frame is not drawn.
    RECT r;
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    SaveScreenRect(r, name);
}

// The picture itself (a window's Surface()), not the screen: the same pixels
// whatever the window manager or the layered window's opacity does.
inline void SavePicture(const PixelView& picture, const std::string& name) {
    const char* dir = std::getenv("TULMA_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    const int w = picture.width, h = picture.height, stride = (w * 3 + 3) & ~3;
    BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof info + stride * h), 0, 0,
                        static_cast<DWORD>(sizeof fh + sizeof info)};
    const std::string path = std::string(dir) + "/" + name + ".bmp";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(&fh, sizeof fh, 1, f);
    std::fwrite(&info, sizeof info, 1, f);
    std::vector<unsigned char> row(static_cast<size_t>(stride));
    for (int y = h - 1; y >= 0; --y) { // a BMP's rows run bottom-up
        const std::uint32_t* px = picture.pixels + static_cast<size_t>(y) * picture.stride;
        for (int x = 0; x < w; ++x) {
            row[x * 3] = static_cast<unsigned char>(px[x] & 0xFF);
            row[x * 3 + 1] = static_cast<unsigned char>((px[x] >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<unsigned char>((px[x] >> 16) & 0xFF);
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
}

} // namespace tulma
