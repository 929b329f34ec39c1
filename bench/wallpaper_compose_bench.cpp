// Composing the calendar onto a 3840 x 2160 JPEG wallpaper (decode, draw,
// write the 32-bit BMP) beside ImageMagick's convert decoding the same JPEG
// and writing a BMP. The Windows program decodes through WIC, which carries
// libjpeg; here the same library is loaded at run time, so the benchmark
// needs no link-time dependency. Text goes through a canvas that fills each
// glyph box, standing in for GDI.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <algorithm>

#include <jpeglib.h>

#include "support/MemoryHive.h"
#include "settings/SettingsStore.h"
#include "widget/ArgbBitmap.h"
#include "widget/BmpFile.h"
#include "widget/CalendarImage.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / "tulma-compose-bench";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A photo-like 3840 x 2160 JPEG, made once.
const fs::path& Jpeg() {
    // An empty path reports that convert failed. The static keeps that result as well, so the
    // command is not tried again in this process; a file left by an earlier run is used as it is.
    static const fs::path file = [] {
        const fs::path f = Folder() / "wallpaper.jpg";
        if (!fs::exists(f)) {
            const std::string cmd =
                "/usr/bin/convert -size 3840x2160 gradient:navy-orange -attenuate 0.4 "
                "+noise Gaussian -quality 90 '" +
                f.string() + "'";
            if (std::system(cmd.c_str()) != 0) return fs::path();
        }
        return f;
    }();
    return file;
}

// decltype takes the signatures from jpeglib.h without calling the functions, so the compiler
// checks the calls while the linker needs no libjpeg. The pointers may be used only when ok is
// true.
struct Jpeglib {
    decltype(&jpeg_std_error) std_error = nullptr;
    decltype(&jpeg_CreateDecompress) create = nullptr;
    decltype(&jpeg_stdio_src) stdio_src = nullptr;
    decltype(&jpeg_read_header) read_header = nullptr;
    decltype(&jpeg_start_decompress) start = nullptr;
    decltype(&jpeg_read_scanlines) read_scanlines = nullptr;
    decltype(&jpeg_finish_decompress) finish = nullptr;
    decltype(&jpeg_destroy_decompress) destroy = nullptr;
    bool ok = false;
};

const Jpeglib& Lib() {
    static const Jpeglib lib = [] {
        Jpeglib l;
        // The library stays open for the rest of the process, since the pointers are valid only
        // while it is loaded.
        void* h = dlopen("libjpeg.so.62", RTLD_NOW);
        if (!h) return l;
        auto get = [h](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
        };
        get(l.std_error, "jpeg_std_error");
        get(l.create, "jpeg_CreateDecompress");
        get(l.stdio_src, "jpeg_stdio_src");
        get(l.read_header, "jpeg_read_header");
        get(l.start, "jpeg_start_decompress");
        get(l.read_scanlines, "jpeg_read_scanlines");
        get(l.finish, "jpeg_finish_decompress");
        get(l.destroy, "jpeg_destroy_decompress");
        // One missing symbol is enough to leave ok false.
        l.ok = l.std_error && l.create && l.stdio_src && l.read_header && l.start &&
               l.read_scanlines && l.finish && l.destroy;
        return l;
    }();
    return lib;
}

// mgr has to stay the first member: libjpeg knows only a pointer to it, and the error handler
// casts that pointer back to the whole struct to reach jump.
struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Decodes into 32-bit ARGB as the loader's format conversion does.
bool DecodeJpeg(const fs::path& file, tulma::ArgbBitmap& out) {
    const Jpeglib& lib = Lib();
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    jpeg_decompress_struct cinfo{};
    ErrorJump err{};
    cinfo.err = lib.std_error(&err.mgr);
    // The library's default handler ends the process, and a replacement must not return to the
    // caller, so this one jumps back into DecodeJpeg.
    err.mgr.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<ErrorJump*>(c->err)->jump, 1);
    };
    // setjmp returns 0 when first called and 1 when the handler jumps here. It has to come before
    // create, the first call that can raise an error, or the jump would have no target.
    if (setjmp(err.jump)) {
        lib.destroy(&cinfo);
        std::fclose(f);
        return false;
    }
    // This is the function behind the jpeg_create_decompress macro. The version and struct size
    // let the library refuse a header that does not match it.
    lib.create(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);
    lib.stdio_src(&cinfo, f);
    lib.read_header(&cinfo, TRUE);
    // The order matters: read_header sets a default output format, and start fixes the one in
    // force, so the choice must fall between them.
    cinfo.out_color_space = JCS_EXT_BGRA; // libjpeg-turbo: straight into B, G, R, A bytes
    lib.start(&cinfo);
    // The output size is known only after start.
    out.SetSize(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    // read_scanlines itself advances output_scanline, which ends the loop; each row is decoded
    // straight into the bitmap, four bytes a pixel.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.Row(static_cast<int>(cinfo.output_scanline)));
        lib.read_scanlines(&cinfo, &row, 1);
    }
    lib.finish(&cinfo);
    lib.destroy(&cinfo);
    std::fclose(f);
    return true;
}

// Only text leaves pixels; filled rectangles and ellipses are ignored, so their cost is not in the
// measurement. The canvas holds a reference, so the bitmap must outlive it.
class BoxCanvas : public tulma::Canvas {
  public:
    explicit BoxCanvas(tulma::ArgbBitmap& b) : b_(b) {}
    void FillRect(const tulma::Rect&, tulma::Colour) override {}
    void Ellipse(const tulma::Rect&, tulma::Colour, tulma::Colour) override {}
    void DrawTextAt(int x, int y, std::wstring_view text, const tulma::Font& font,
                    tulma::Colour color) override {
        const tulma::Size s = TextExtent(text, font);
        const tulma::Argb c = tulma::ArgbOf(color);
        // The box is clipped to the bitmap first, so text partly outside is cut off. One pixel in
        // three is set, in a diagonal pattern.
        for (int yy = std::max(y, 0); yy < std::min(y + s.cy, b_.Height()); ++yy)
            for (int xx = std::max(x, 0); xx < std::min(x + s.cx, b_.Width()); ++xx)
                if ((xx + yy) % 3 == 0) b_.SetPixel(xx, yy, c);
    }
    // Each character counts as pointSize wide, and 4 / 3 turns points into pixels at 96 per inch.
    // Two characters at 9 points make 18 x 12 = 216 pixels, of which DrawTextAt sets 72.
    tulma::Size TextExtent(std::wstring_view text, const tulma::Font& font) override {
        return {static_cast<int>(text.size()) * font.pointSize, font.pointSize * 4 / 3};
    }

  private:
    tulma::ArgbBitmap& b_;
};

void BM_ComposeOntoJpeg(benchmark::State& state) {
    // This also makes the JPEG and loads the library on first use, before the timed loop starts.
    if (Jpeg().empty() || !Lib().ok) {
        state.SkipWithError("no JPEG fixture or no libjpeg");
        return;
    }
    const tulma::UserSettings settings = tulma::DefaultSettings();
    const tulma::MonthItems marks = tulma::ItemsOfMonth(2026, 12, {});
    const fs::path target = Folder() / "TulmaCalendar.bmp";
    for (auto _ : state) {
        // A new bitmap each turn, as drawing changes the decoded pixels; its allocation is timed
        // too.
        tulma::ArgbBitmap picture;
        if (!DecodeJpeg(Jpeg(), picture)) {
            state.SkipWithError("decoding failed");
            return;
        }
        {
            BoxCanvas canvas(picture);
            tulma::DrawCalendar(canvas, 1845, 997, {2026, 12, 15}, marks, settings);
        }
        if (!tulma::SaveBmp32(picture, target).ok) {
            state.SkipWithError("saving failed");
            return;
        }
    }
}
BENCHMARK(BM_ComposeOntoJpeg)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Each turn also pays for starting a shell and the convert process, which the in-process benchmark
// does not.
void BM_ImageMagickConvert(benchmark::State& state) {
    if (Jpeg().empty()) {
        state.SkipWithError("no JPEG fixture");
        return;
    }
    const std::string cmd =
        "/usr/bin/convert '" + Jpeg().string() + "' '" + (Folder() / "convert.bmp").string() + "'";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("convert failed");
            return;
        }
}
// The work happens in a child process, whose CPU time is not counted for this one, so wall-clock
// time is needed. The composing benchmark uses the same settings to stay comparable.
BENCHMARK(BM_ImageMagickConvert)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Drawing a 3 x 3 bitmap stretched to a requested width onto a 10 x 10
// target: the work follows the clipped area, not the width asked for.
void BM_DrawAtHugeRequestedWidth(benchmark::State& state) {
    tulma::ArgbBitmap target(10, 10);
    const tulma::ArgbBitmap source(3, 3, 0xFF336699u);
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        tulma::DrawBitmap(target, 0, 0, width, 1, source);
        benchmark::DoNotOptimize(target.Data());
    }
}
// The last width is the largest 32-bit int. At all four widths the one-pixel-high strip covers the
// ten columns of the target, so the times should stay level.
BENCHMARK(BM_DrawAtHugeRequestedWidth)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(1 << 26)
    ->Arg(2147483647)
    ->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
