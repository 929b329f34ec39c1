/*
 * Decodes an image file into a 32-bit ARGB bitmap through WIC, in stages that run from the cheap
 * checks on the name and the file to the copying of the pixels. A stage that fails returns at once
 * with its own message or the shared damaged one, and the caller's bitmap is replaced only at the
 * very end.
 */
#include "win32/base/PictureLoader.h"
#include "core/Texts.h"

#include <windows.h>
#include <wincodec.h>

#include <cwctype>
#include <new>

#include "widget/WallpaperComposer.h"
#include "win32/base/Com.h"

namespace tulma {

namespace {

std::wstring Extension(const std::wstring& path) {
    const auto dot = path.find_last_of(L'.');
    const auto slash = path.find_last_of(L"\\/");
    // A dot before the last separator belongs to a folder, so C:\a.b\photo has no extension, while
    // photo.JPG gives jpg.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    std::wstring e = path.substr(dot + 1);
    for (auto& c : e)
        c = static_cast<wchar_t>(std::towlower(c));
    return e;
}

} // namespace

FileResult LoadPicture(const std::wstring& path, ArgbBitmap& out) {
    const std::wstring ext = Extension(path);
    if (ext != L"bmp" && ext != L"jpg" && ext != L"jpeg" && ext != L"gif" && ext != L"png")
        return {false, texts::Format(texts::kPictureWithoutReader, path,
                                     ext.empty() ? std::wstring(texts::kFileWithoutExtension)
                                                 : texts::Format(texts::kFileWithExtension, ext))};
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return {false, texts::Format(texts::kPictureNotFound, path)};

    const FileResult damaged{false, texts::Format(texts::kPictureDamaged, path)};
    // Declared before the COM pointers so that it is destroyed after them, once their interfaces
    // have been released.
    ComScope com;
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()))))
        return {false, texts::Format(texts::kPictureWithoutImaging, path)};
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.Out())))
        return damaged;
    ComPtr<IWICBitmapFrameDecode> frame;
    // Frame 0 is the only one read, so an animated GIF yields its first picture.
    if (FAILED(decoder->GetFrame(0, frame.Out()))) return damaged;
    UINT w = 0, h = 0;
    if (FAILED(frame->GetSize(&w, &h)) || w == 0 || h == 0) return damaged;
    // The limit also keeps the byte count below within a UINT: 100 million pixels take 400 million
    // bytes.
    if (PictureTooLarge(w, h))
        return {false, texts::Format(texts::kPictureTooLargeToCompose, path, w, h)};
    ComPtr<IWICFormatConverter> converter;
    // Whatever the file's pixel format, the converter delivers four bytes per pixel with straight
    // alpha, in the order blue, green, red, alpha.
    if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return damaged;
    ArgbBitmap bitmap;
    try {
        bitmap.SetSize(static_cast<int>(w), static_cast<int>(h));
    } catch (const std::bad_alloc&) {
        return {false, texts::Format(texts::kPictureTooBigForMemory, path)};
    }
    const UINT stride = w * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * h,
                                     reinterpret_cast<BYTE*>(bitmap.Data()))))
        return damaged;
    out = std::move(bitmap);
    return {};
}

} // namespace tulma
