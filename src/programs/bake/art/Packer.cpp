/*
 * Packs sprites on a grid of cells, keeping for each column of the page the first row that is free
 * below everything placed there. FillPage makes one pass at a given width, FillSmallestPage
 * compares passes at several widths, and PackPages starts another page with whatever was left over
 * until nothing waits.
 */
#include "programs/bake/art/Packer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace vusk::bake {
namespace {

constexpr int GRID = 2 * SPRITE_BLEED;
constexpr int WIDTH_STEP = 128;

int CellsFor(int pixels) {
    // Counts the bleed on both sides and rounds up: 20 pixels and 8 of bleed make 28, which takes
    // 4 cells of 8.
    return (pixels + 2 * SPRITE_BLEED + GRID - 1) / GRID;
}

/// One try at filling a page.
struct Attempt {
    PageLayout page;
    std::vector<size_t> leftOver;

    int Area() const { return page.size.width * page.size.height; }
};

/// Lets each sprite rise as far as it can under those before it.
Attempt FillPage(std::span<const PixelSize> sprites, std::span<const size_t> order, int pageWidth) {
    Attempt attempt;
    std::vector<int> skyline(pageWidth / GRID);
    for (const size_t index : order) {
        const int columns = CellsFor(sprites[index].width);
        const int rows = CellsFor(sprites[index].height);
        int column = -1;
        // One more than the last row at which the sprite fits, so the comparison below also
        // refuses places that pass the bottom edge. With 4 rows of the 256 this is 253, and 252 is
        // the lowest start.
        int row = MAX_PAGE_SIDE / GRID - rows + 1;
        for (int start = 0; start + columns <= std::ssize(skyline); ++start) {
            const int free = std::ranges::max(std::span(skyline).subspan(start, columns));
            // Equal heights do not replace the place found, so the leftmost one wins.
            if (free < row) {
                column = start;
                row = free;
            }
        }
        if (column < 0) {
            // Later, smaller sprites may still fit, so the pass goes on.
            attempt.leftOver.push_back(index);
            continue;
        }
        std::fill_n(skyline.begin() + column, columns, row + rows);
        attempt.page.placements.push_back({index, column * GRID + SPRITE_BLEED, row * GRID + SPRITE_BLEED});
        PixelSize& size = attempt.page.size;
        size = {std::max(size.width, (column + columns) * GRID), std::max(size.height, (row + rows) * GRID)};
    }
    return attempt;
}

Attempt FillSmallestPage(std::span<const PixelSize> sprites, std::span<const size_t> order) {
    Attempt best = FillPage(sprites, order, MAX_PAGE_SIDE);
    for (int width = MAX_PAGE_SIDE - WIDTH_STEP; width > 0; width -= WIDTH_STEP) {
        Attempt narrower = FillPage(sprites, order, width);
        if (!narrower.leftOver.empty()) {
            // Stops at the first width that cannot hold everything.
            break;
        }
        // A page that holds all the sprites beats a fuller-width one that left some over, whatever
        // their areas.
        if (narrower.Area() < best.Area() || !best.leftOver.empty()) {
            best = std::move(narrower);
        }
    }
    return best;
}

} // namespace

std::vector<PageLayout> PackPages(std::span<const PixelSize> sprites) {
    std::vector<size_t> waiting(sprites.size());
    std::iota(waiting.begin(), waiting.end(), 0);
    // Tallest first, then widest; equals keep their order, so the same input gives the same pages.
    // Leftovers stay in this order and need no new sorting.
    std::ranges::stable_sort(waiting, std::greater(),
                             [&](size_t index) { return std::pair(sprites[index].height, sprites[index].width); });

    std::vector<PageLayout> pages;
    while (!waiting.empty()) {
        Attempt attempt = FillSmallestPage(sprites, waiting);
        // Without this, a sprite that fits no page would keep the loop going forever.
        if (attempt.page.placements.empty()) {
            throw std::invalid_argument("A sprite is larger than a page");
        }
        pages.push_back(std::move(attempt.page));
        waiting = std::move(attempt.leftOver);
    }
    return pages;
}

} // namespace vusk::bake
