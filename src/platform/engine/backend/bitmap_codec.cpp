// The parts of Bitmap that read and write picture files.
#include <memory>
#include <mutex>

#include <SDL.h>
#include <SDL_image.h>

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

}  // namespace

Bitmap Bitmap::Decode(std::string_view bytes) {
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
