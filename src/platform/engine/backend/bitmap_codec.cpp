// The parts of Bitmap that read and write picture files.
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include "platform/base/error.h"
#include "platform/engine/graphics/bitmap.h"

namespace corvane {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Own(SDL_Surface* surface) {
    Require(surface, "Cannot convert the picture: {}", SDL_GetError());
    return {surface, &SDL_FreeSurface};
}

// `save` writes a surface to a stream and answers 0 on success.
template <class Save>
std::string Encode(const Bitmap& bitmap, Save save) {
    const Surface surface =
        Own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(bitmap.Data()), bitmap.Width(), bitmap.Height(), 32,
                                               bitmap.Width() * sizeof(Rgba), SDL_PIXELFORMAT_RGBA32));
    std::string bytes;
    SDL_RWops stream{};
    stream.hidden.unknown.data1 = &bytes;
    stream.seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<std::string*>(self->hidden.unknown.data1)->size();
    };
    stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    const int status = save(surface.get(), &stream);
    Require(status == 0, "Cannot encode the picture: {}", SDL_GetError());
    return bytes;
}

// SDL_image readies its PNG reader, and SDL learns which blitters the processor can run, the first time each is
// needed, with no lock; pictures are decoded on workers while the drawing thread decodes others. Both are readied
// here, once: the first decode holds the others back until it is done.
void ReadyTheDecoders() {
    static std::once_flag readied;
    std::call_once(readied, [] {
        IMG_Init(IMG_INIT_PNG);
        SDL_HasSSE2();
    });
}

// Where libpng reads from, and where it jumps back to on an error.
struct PngSource {
    std::string_view bytes;
    size_t at = 0;
};

// Reads an 8-bit-per-channel PNG straight into `bitmap`, row by row, with the conversions SDL_image's reader makes
// (a palette, grey and a transparent colour expanded, 16 bits cut to 8, an opaque alpha added): a full-screen layer
// is then held once while it is read, not as the file's pixels and the bitmap they are copied into. False, with the
// bitmap untouched or partly written, for anything libpng does not read; the caller reads it the other way.
// No object with a destructor lives between setjmp and the jumps back to it.
bool ReadPng(std::string_view bytes, Bitmap& bitmap, std::vector<png_bytep>& rows) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return false;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    PngSource source{bytes};
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, [](png_structp png, png_bytep out, png_size_t count) {
        auto& from = *static_cast<PngSource*>(png_get_io_ptr(png));
        if (from.bytes.size() - from.at < count) png_error(png, "truncated");
        std::memcpy(out, from.bytes.data() + from.at, count);
        from.at += count;
    });
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t{width} * sizeof(Rgba) || width > 1U << 15 || height > 1U << 15)
        png_error(png, "unexpected layout");
    bitmap = Bitmap(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
    for (png_uint_32 row = 0; row < height; ++row)
        rows[row] = reinterpret_cast<png_bytep>(bitmap.Data() + size_t{row} * width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// A PNG being read a band of rows at a time. Each call into libpng that may jump back on an error sets its own place
// to jump to, and no object with a destructor lives between them.
struct PngRows {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngSource source;
    int width = 0;
    int height = 0;
};

void Close(PngRows& reading) {
    if (reading.png) png_destroy_read_struct(&reading.png, reading.info ? &reading.info : nullptr, nullptr);
    reading.png = nullptr;
    reading.info = nullptr;
}

// False, with nothing held, for anything that ReadPng would not read or that is interlaced (whose rows come in
// passes over the whole picture).
bool Open(std::string_view bytes, PngRows& reading) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return false;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
    if (!reading.png) return false;
    reading.info = png_create_info_struct(reading.png);
    reading.source = PngSource{bytes};
    if (!reading.info || setjmp(png_jmpbuf(reading.png))) {
        Close(reading);
        return false;
    }
    png_set_read_fn(reading.png, &reading.source, [](png_structp png, png_bytep out, png_size_t count) {
        auto& from = *static_cast<PngSource*>(png_get_io_ptr(png));
        if (from.bytes.size() - from.at < count) png_error(png, "truncated");
        std::memcpy(out, from.bytes.data() + from.at, count);
        from.at += count;
    });
    png_read_info(reading.png, reading.info);
    if (png_get_interlace_type(reading.png, reading.info) != PNG_INTERLACE_NONE) png_error(reading.png, "interlaced");
    png_set_expand(reading.png);
    png_set_strip_16(reading.png);
    png_set_gray_to_rgb(reading.png);
    png_set_add_alpha(reading.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(reading.png, reading.info);
    const png_uint_32 width = png_get_image_width(reading.png, reading.info);
    const png_uint_32 height = png_get_image_height(reading.png, reading.info);
    if (png_get_rowbytes(reading.png, reading.info) != size_t{width} * sizeof(Rgba) || width > 1U << 15 ||
        height > 1U << 15)
        png_error(reading.png, "unexpected layout");
    reading.width = static_cast<int>(width);
    reading.height = static_cast<int>(height);
    return true;
}

// Reads the next rows into the band, as many as it has; false on a damaged file, with the reading closed.
bool ReadRows(PngRows& reading, Bitmap& band) {
    if (setjmp(png_jmpbuf(reading.png))) {
        Close(reading);
        return false;
    }
    for (int row = 0; row < band.Height(); ++row)
        png_read_row(reading.png, reinterpret_cast<png_bytep>(&band.At(0, row)), nullptr);
    return true;
}

}  // namespace

void Bitmap::DecodeInBands(std::string_view bytes, int rows, const std::function<bool(Bitmap)>& take) {
    rows = std::max(rows, 1);
    struct Closing {
        PngRows reading;
        ~Closing() { Close(reading); }
    } png;
    if (Open(bytes, png.reading)) {
        for (int top = 0; top < png.reading.height; top += rows) {
            Bitmap band(png.reading.width, std::min(rows, png.reading.height - top));
            if (!ReadRows(png.reading, band)) Fail("The picture is damaged after its row {}", top);
            if (!take(std::move(band))) return;
        }
        return;
    }
    const Bitmap whole = Decode(bytes);
    for (int top = 0; top < whole.Height(); top += rows) {
        if (!take(whole.Crop({0, top, whole.Width(), rows}))) return;
    }
}

Bitmap Bitmap::Decode(std::string_view bytes) {
    {
        Bitmap bitmap;
        std::vector<png_bytep> rows;
        if (ReadPng(bytes, bitmap, rows)) return bitmap;
    }
    ReadyTheDecoders();
    Surface file = Own(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
    // Pixels of a palette need the palette's surface to be converted; any others go straight into the bitmap, so that
    // a full-screen picture is not held three times over while it is read.
    if (SDL_ISPIXELFORMAT_INDEXED(file->format->format)) {
        file = Own(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    Bitmap bitmap(file->w, file->h);
    const int status = SDL_ConvertPixels(file->w, file->h, file->format->format, file->pixels, file->pitch,
                                         SDL_PIXELFORMAT_RGBA32, bitmap.Data(), file->w * sizeof(Rgba));
    Require(status == 0, "Cannot convert the picture: {}", SDL_GetError());
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, SDL_FALSE); });
}

std::string Bitmap::EncodeJpeg(int quality) const {
    return Encode(
        *this, [&](SDL_Surface* surface, SDL_RWops* out) { return IMG_SaveJPG_RW(surface, out, SDL_FALSE, quality); });
}

}  // namespace corvane
