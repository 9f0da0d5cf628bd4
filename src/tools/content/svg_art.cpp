/*
 * Draws an SVG with librsvg and cairo and splits it into sprites. RenderSvg fills in the theme's
 * tokens, then uses the resulting text twice: as XML, to read the data- attributes, and as a
 * picture, drawn once at the scale of the root and cut into the marked rectangles. Pixels here
 * hold straight RGBA while cairo holds premultiplied ARGB words, so Unpremultiplied and EncodePng
 * convert on the way out of cairo and back in.
 */
#include "tools/content/svg_art.h"

#include <cmath>
#include <memory>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "platform/base/text.h"
#include "tools/content/xml_source.h"

namespace corvane::content {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The handle is a GObject, so it is given up by dropping a reference, not by delete.
struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

// Takes over the error and frees it, so the caller must not use the pointer afterwards. Null is
// allowed.
std::string TakeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

// Line by line, so that an unknown token is reported on its own line.
std::string SubstituteTokens(const std::string& fileName, const std::string& text, const Theme& theme) {
    std::string result;
    int line = 1;
    for (const std::string& row : Split(text, '\n')) {
        result += theme.Substitute(row, {fileName, line++});
        // The line breaks go back in so that places found in the result match the file, as long as
        // no token's value holds a break itself.
        result += '\n';
    }
    return result;
}

// An empty result means the attribute is absent; one that is there must hold exactly count
// numbers, so callers may index the result once they know it is not empty.
std::vector<float> Numbers(const pugi::xml_node& element, const char* attribute, size_t count,
                           const SourcePlace& place) {
    const pugi::xml_attribute found = element.attribute(attribute);
    if (!found) return {};
    std::vector<float> numbers;
    for (const std::string& word : SplitWords(found.value())) {
        char* end = nullptr;
        numbers.push_back(std::strtof(word.c_str(), &end));
        // strtof stops at the first character it cannot use, so "12px" is caught by what is left
        // over.
        RequireAt(end && *end == '\0', place, "{} holds '{}', which is not a number", attribute, word);
    }
    RequireAt(numbers.size() == count, place, "{} holds {} numbers", attribute, count);
    return numbers;
}

// Reads what an element says of its sprite; a sheet's elements inherit what its root says.
void ReadSpriteFacts(const pugi::xml_node& element, const SourcePlace& place, float scale, SpriteArt& art) {
    // An absent attribute leaves the art as it was, and that is how a sprite keeps the root's
    // facts. Borders are in the SVG's units and scale with the drawing; pivot and pixels per unit
    // are taken as written.
    if (const auto border = Numbers(element, "data-border", 4, place); !border.empty()) {
        art.left = border[0] * scale;
        art.top = border[1] * scale;
        art.right = border[2] * scale;
        art.bottom = border[3] * scale;
    }
    if (const auto pivot = Numbers(element, "data-pivot", 2, place); !pivot.empty()) {
        art.pivotX = pivot[0];
        art.pivotY = pivot[1];
    }
    if (const auto ppu = Numbers(element, "data-ppu", 1, place); !ppu.empty()) art.pixelsPerUnit = ppu[0];
}

Pixels Unpremultiplied(cairo_surface_t* surface) {
    // Cairo may still hold back drawing; its pixels may be read directly only after a flush.
    cairo_surface_flush(surface);
    Pixels pixels{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    pixels.rgba.resize(static_cast<size_t>(pixels.width) * pixels.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are a stride apart, which may be more than width * 4. A pixel is one 32-bit word in
        // the machine's own order, so the channels are taken by shifts and not by byte position.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t argb = row[x];
            const uint32_t alpha = argb >> 24;
            uint8_t* out = pixels.At(x, y);
            const auto straight = [&](uint32_t channel) {
                // Divides the alpha back out, rounding to the nearest: channel 64 under alpha 128
                // gives (16320 + 64) / 128 = 128. A clear pixel has no colour to recover and would
                // divide by 0.
                return static_cast<uint8_t>(alpha == 0 ? 0
                                                       : std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
            };
            out[0] = straight(argb >> 16 & 0xff);
            out[1] = straight(argb >> 8 & 0xff);
            out[2] = straight(argb & 0xff);
            out[3] = static_cast<uint8_t>(alpha);
        }
    }
    return pixels;
}

// Does not check the rectangle, which must lie within the whole; RenderSvg sees to that first.
Pixels Cut(const Pixels& whole, int left, int top, int width, int height) {
    Pixels part{width, height};
    part.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        std::copy_n(whole.At(left, top + y), static_cast<size_t>(width) * 4, part.At(0, y));
    }
    return part;
}

Pixels Render(const std::string& fileName, const std::string& svg, float scale) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) FailAt({fileName}, "the SVG cannot be read: {}", TakeMessage(error));
    double width = 0, height = 0;
    // Without a size of its own the picture gives no pixel count for the surface.
    RequireAt(rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height), SourcePlace{fileName, 1},
              "the <svg> element needs a width and a height");
    const int pixelWidth = static_cast<int>(std::lround(width * scale));
    const int pixelHeight = static_cast<int>(std::lround(height * scale));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight), cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    // The document is fitted to this rectangle, and that is what applies the scale.
    const RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
    // The error is still null here, as GLib requires, because a failed read has already thrown.
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
        FailAt({fileName}, "the SVG cannot be drawn: {}", TakeMessage(error));
    }
    return Unpremultiplied(surface.get());
}

// Cairo hands over the PNG in pieces, in order; the closure is the string they are added to.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<SpriteArt> RenderSvg(const std::string& fileName, const std::string& stem, const std::string& text,
                                 const Theme& theme) {
    // Must come first: the XML and the drawing both need the tokens replaced, and have to agree.
    const std::string svg = SubstituteTokens(fileName, text, theme);
    const XmlSource source(fileName, svg);
    const pugi::xml_node root = source.Root();
    const SourcePlace rootPlace = source.PlaceOf(root);
    const auto scales = Numbers(root, "data-scale", 1, rootPlace);
    const float scale = scales.empty() ? 1.0f : scales[0];
    RequireAt(scale > 0, rootPlace, "data-scale is above 0");
    const Pixels whole = Render(fileName, svg, scale);

    SpriteArt defaults{.name = stem, .place = rootPlace, .isTexture = root.attribute("data-texture").as_bool()};
    ReadSpriteFacts(root, rootPlace, scale, defaults);
    std::vector<SpriteArt> sprites;
    // Finds marked elements at any depth, not just the root's children.
    for (const pugi::xpath_node& found : root.select_nodes("//*[@data-sprite]")) {
        const pugi::xml_node element = found.node();
        // Starts from a copy of the root's facts, which the element's own attributes then
        // overwrite.
        SpriteArt art = defaults;
        art.name = element.attribute("data-sprite").value();
        art.place = source.PlaceOf(element);
        const auto number = [&](const char* name) { return Numbers(element, name, 1, art.place); };
        // The rectangle comes from these attributes alone; a transform on the element or a group
        // around it is not applied. None has a default, so even an x of 0 must be written.
        const auto x = number("x"), y = number("y"), width = number("width"), height = number("height");
        RequireAt(!x.empty() && !y.empty() && !width.empty() && !height.empty(), art.place,
                  "a sprite of a sheet is a rect with x, y, width and height");
        const int left = static_cast<int>(std::lround(x[0] * scale));
        const int top = static_cast<int>(std::lround(y[0] * scale));
        const int pixelWidth = static_cast<int>(std::lround(width[0] * scale));
        const int pixelHeight = static_cast<int>(std::lround(height[0] * scale));
        // Checked in whole pixels after scaling and rounding, since those are the numbers that Cut
        // copies by.
        RequireAt(left >= 0 && top >= 0 && pixelWidth > 0 && pixelHeight > 0 && left + pixelWidth <= whole.width &&
                      top + pixelHeight <= whole.height,
                  art.place, "the sprite {} lies outside the picture", art.name);
        ReadSpriteFacts(element, art.place, scale, art);
        art.pixels = Cut(whole, left, top, pixelWidth, pixelHeight);
        sprites.push_back(std::move(art));
    }
    // With no marked element the whole picture is one sprite, named by the stem.
    if (sprites.empty()) {
        defaults.pixels = whole;
        sprites.push_back(std::move(defaults));
    }
    // Checked last, when inherited borders are in place too: a border that suits the whole sheet
    // may be too wide for a small sprite.
    for (const SpriteArt& art : sprites) {
        RequireAt(art.left + art.right <= art.pixels.width && art.top + art.bottom <= art.pixels.height, art.place,
                  "the borders of {} are wider than the sprite", art.name);
    }
    return sprites;
}

std::string EncodePng(const Pixels& pixels) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height),
                    cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < pixels.width; ++x) {
            const uint8_t* in = pixels.At(x, y);
            const uint32_t alpha = in[3];
            // Rounds to the nearest, and the result never exceeds alpha, as cairo's format
            // requires: 255 under alpha 128 gives 128, and 200 gives 100.
            const auto premultiplied = [&](uint32_t channel) { return (channel * alpha + 127) / 255; };
            row[x] = alpha << 24 | premultiplied(in[0]) << 16 | premultiplied(in[1]) << 8 | premultiplied(in[2]);
        }
    }
    // Tells cairo that the pixels were changed behind its back, so that it does not write from an
    // older copy.
    cairo_surface_mark_dirty(surface.get());
    std::string png;
    Require(cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &png) == CAIRO_STATUS_SUCCESS,
            "cairo cannot write a PNG");
    return png;
}

}  // namespace corvane::content
