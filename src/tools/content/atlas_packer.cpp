/*
 * Packs rectangles onto pages in horizontal shelves. The rectangles are taken from tallest to
 * lowest, and each goes into the first shelf with room, else onto a new shelf on the first page
 * with enough height left, else onto a new page. Results are stored by input index, so the sorting
 * does not show to the caller.
 */
#include "tools/content/atlas_packer.h"

#include <algorithm>
#include <numeric>

#include "platform/base/error.h"

namespace corvane::content {
namespace {

// Rows of rectangles, filled left to right; tall rectangles go first so that each row wastes little height.
struct Shelf {
    int page;
    // Top edge of the shelf on its page, padding included.
    int y;
    int height;
    // Width taken from the left so far; the next rectangle starts here.
    int used;
};

}  // namespace

PackResult PackRectangles(const std::vector<PackSize>& sizes, int pageSide, int padding) {
    PackResult result;
    result.places.resize(sizes.size());
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted and not the sizes. Equal sizes keep their input order, so the same input
    // gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sizes[a].height != sizes[b].height ? sizes[a].height > sizes[b].height : sizes[a].width > sizes[b].width;
    });

    std::vector<Shelf> shelves;
    std::vector<int> pageHeights;  // of the shelves on each page so far
    for (const size_t index : order) {
        const int width = sizes[index].width + 2 * padding;
        const int height = sizes[index].height + 2 * padding;
        Require(sizes[index].width > 0 && sizes[index].height > 0, "a sprite has no pixels");
        Require(width <= pageSide && height <= pageSide, "a sprite of {}x{} pixels is larger than a page",
                sizes[index].width, sizes[index].height);
        auto shelf = std::find_if(shelves.begin(), shelves.end(),
                                  [&](const Shelf& s) { return s.height >= height && pageSide - s.used >= width; });
        if (shelf == shelves.end()) {
            auto page =
                std::find_if(pageHeights.begin(), pageHeights.end(), [&](int h) { return pageSide - h >= height; });
            if (page == pageHeights.end()) page = pageHeights.insert(pageHeights.end(), 0);
            // The shelf starts at the page's height so far, so it must be recorded before that
            // height grows. Adding to the vector can move its elements, which is why the iterator
            // is taken anew afterwards.
            shelves.push_back({static_cast<int>(page - pageHeights.begin()), *page, height, 0});
            *page += height;
            shelf = shelves.end() - 1;
        }
        // With side 32 and padding 2, a 20x12 sprite fills 24 of the first shelf, and a 12x10 one
        // opens a second shelf at y 16 and uses 16. A 10x10 one then needs 14, fits there and
        // lands at 18, 18.
        result.places[index] = {shelf->page, shelf->used + padding, shelf->y + padding};
        shelf->used += width;
    }

    result.pages.resize(pageHeights.size());
    for (const Shelf& shelf : shelves) {
        PackSize& page = result.pages[shelf.page];
        page.width = std::max(page.width, shelf.used);
        page.height = std::max(page.height, shelf.y + shelf.height);
    }
    // Sides that are multiples of four keep every row of the page aligned for the GPU.
    for (PackSize& page : result.pages) {
        // Rounds up: 30 becomes 32, and 32 stays 32.
        page.width = (page.width + 3) / 4 * 4;
        page.height = (page.height + 3) / 4 * 4;
    }
    return result;
}

}  // namespace corvane::content
