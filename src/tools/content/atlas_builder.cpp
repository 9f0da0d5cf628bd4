/*
 * Draws a set of sprites onto shared pages and returns the finished files in memory, keyed by file
 * name. PackRectangles decides the page sizes and positions first, then each sprite is copied to
 * its place and described in a line of text. The pages are encoded last, once every sprite is on
 * them.
 */
#include "tools/content/atlas_builder.h"

#include <algorithm>

#include "tools/content/atlas_packer.h"

namespace corvane::content {
namespace {

// Copies the sprite in, and repeats its edge pixels outwards over the padding.
void Place(Pixels& page, const Pixels& sprite, int left, int top, int padding) {
    // The loops run past the sprite on all sides and the clamp pulls them back to its edge. With
    // width 10 and padding 2, x goes from -2 to 11, and -2 and -1 read column 0 while 10 and 11
    // read column 9. The place must lie at least the padding inside the page, as PackRectangles
    // returns it.
    for (int y = -padding; y < sprite.height + padding; ++y) {
        const int sourceY = std::clamp(y, 0, sprite.height - 1);
        for (int x = -padding; x < sprite.width + padding; ++x) {
            const int sourceX = std::clamp(x, 0, sprite.width - 1);
            std::copy_n(sprite.At(sourceX, sourceY), 4, page.At(left + x, top + y));
        }
    }
}

std::string FormatNumber(float value) {
    // Six significant digits without trailing zeros: 0.5 gives "0.5" and 100 gives "100".
    return fmt::format("{:g}", value);
}

}  // namespace

std::map<std::string, std::string> BuildAtlas(const std::string& atlas, const std::vector<SpriteArt>& sprites,
                                              const AtlasOptions& options) {
    std::vector<PackSize> sizes;
    for (const SpriteArt& art : sprites) sizes.push_back({art.pixels.width, art.pixels.height});
    const PackResult packed = PackRectangles(sizes, options.pageSide, options.padding);

    std::vector<Pixels> pages;
    for (const PackSize& size : packed.pages) {
        pages.push_back(
            {size.width, size.height, std::vector<uint8_t>(static_cast<size_t>(size.width) * size.height * 4)});
    }
    std::map<std::string, std::string> files;
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Places come back in the order of the sizes, so one index serves the sprite and its
        // place.
        const SpriteArt& art = sprites[i];
        const PackPlace& place = packed.places[i];
        Place(pages[place.page], art.pixels, place.x, place.y, options.padding);
        files[art.name + ".sprite"] = fmt::format(
            "{}_{} {} {} {} {} {} {} {} {} {} {} {}\n", atlas, place.page, place.x, place.y, art.pixels.width,
            art.pixels.height, FormatNumber(art.pivotX), FormatNumber(art.pivotY), FormatNumber(art.left),
            FormatNumber(art.top), FormatNumber(art.right), FormatNumber(art.bottom), FormatNumber(art.pixelsPerUnit));
    }
    for (size_t page = 0; page < pages.size(); ++page)
        files[fmt::format("{}_{}.png", atlas, page)] = EncodePng(pages[page]);
    return files;
}

}  // namespace corvane::content
