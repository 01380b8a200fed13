/*
 * Draws SVG with librsvg on a cairo surface and turns the result into a PNG with straight alpha. A
 * sprite's markup is first wrapped in a document with the house style and a margin, and that
 * document also makes up its cache key. RasteriseSprites passes the recipes to the cache, while
 * RasteriseDocument draws at once, with no margin and no cache. GLib and cairo objects are held by
 * Owned, so they are released when something throws as well.
 */
#include "programs/bake/art/Rasteriser.h"

#include "programs/bake/BakeError.h"
#include "programs/bake/art/Bitmap.h"

#include <cmath>
#include <cstring>
#include <fmt/core.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>
#include <memory>

namespace vusk::bake {
namespace {

/// Raise the number when the same document should give other pixels.
constexpr const char* VERSION = "sprite 1, librsvg " LIBRSVG_VERSION;

/// Filters see nothing beyond the canvas, so the cel shade would outline a shape wherever the viewBox cuts it.
/// Drawing this many design pixels more on every side, and cropping them, keeps tiles and bars seamless.
constexpr double FILTER_REACH = 12;

// Set on the root element, so shapes inherit these values unless their own markup says otherwise.
// They are part of the document and thus of the key, so a change here needs no new VERSION.
constexpr const char* HOUSE_STYLE = R"(fill="none" stroke="#24122e" stroke-width="3" stroke-linejoin="round" )"
                                    R"(stroke-linecap="round" font-family="'M PLUS 1'" font-weight="900" )"
                                    R"(text-anchor="middle")";

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

[[noreturn]] void Throw(GError* error) {
    // The exception copies the message before this frees the error.
    const Owned<GError, g_error_free> owned(error);
    throw std::runtime_error(error->message);
}

// Cairo stores colours multiplied by alpha, so this divides again, rounding to nearest: red 64 at
// alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide
// by zero.
Pixel Unpremultiply(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) {
        return {};
    }
    const auto channel = [&](int shift) {
        return static_cast<uint8_t>(std::min(255U, ((argb >> shift & 0xFF) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

Bitmap Crop(cairo_surface_t* surface, PixelSize size, int margin) {
    // Finishes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so the distance between them comes from cairo and not from the width.
    const ptrdiff_t stride = cairo_image_surface_get_stride(surface);
    Bitmap bitmap(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            uint32_t argb = 0;
            // Cairo keeps each pixel as a 32-bit number in the machine's byte order, so it is
            // copied whole and taken apart by shifts.
            std::memcpy(&argb, data + (y + margin) * stride + (x + margin) * sizeof argb, sizeof argb);
            bitmap.At(x, y) = Unpremultiply(argb);
        }
    }
    return bitmap;
}

Bitmap Draw(const std::string& document, PixelSize size, int margin) {
    GError* error = nullptr;
    // The documents are our own, and one may be large, such as the contact sheet of every screen with its pictures
    // inline, so the parser's guard against huge files is lifted.
    const Owned<GInputStream, g_object_unref> stream(
        g_memory_input_stream_new_from_data(document.data(), static_cast<gssize>(document.size()), nullptr));
    const Owned<RsvgHandle, g_object_unref> svg(
        rsvg_handle_new_from_stream_sync(stream.get(), nullptr, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error));
    if (!svg) {
        Throw(error);
    }
    const int width = size.width + 2 * margin;
    const int height = size.height + 2 * margin;
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (rsvg_handle_render_document(svg.get(), context.get(), &viewport, &error) == FALSE) {
        Throw(error);
    }
    return Crop(surface.get(), size, margin);
}

std::string Document(const SpriteSource& sprite, int margin) {
    const ViewBox& box = sprite.box;
    // The margin is in pixels but the viewBox is in design pixels. For a box 32 wide drawn at 64
    // pixels, a margin of 24 is 12 units, so 112 pixels show 56 units and the scale stays 2.
    const double marginX = margin * box.width / sprite.pixels.width;
    const double marginY = margin * box.height / sprite.pixels.height;
    // The pixel size is rounded, so its proportions can differ slightly from those of the box;
    // "none" stretches the drawing to fill it instead of leaving a strip clear.
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                       R"(width="{}" height="{}" viewBox="{} {} {} {}" preserveAspectRatio="none" {}>{}</svg>)",
                       sprite.pixels.width + 2 * margin, sprite.pixels.height + 2 * margin, box.left - marginX,
                       box.top - marginY, box.width + 2 * marginX, box.height + 2 * marginY, HOUSE_STYLE,
                       sprite.markup);
}

Recipe SpriteRecipe(const SpriteSource& sprite) {
    // Rounded up, so that the margin never falls short of the reach: at 2 pixels to a design pixel
    // it is 24.
    const int margin = static_cast<int>(std::ceil(FILTER_REACH * sprite.pixels.width / sprite.box.width));
    // Sprites whose documents are equal share a key, whatever their names. The function holds a
    // reference to the sprite, which must outlive the recipe.
    return {Cache::Key({VERSION, Document(sprite, margin)}), [&sprite, margin] {
                try {
                    return Draw(Document(sprite, margin), sprite.pixels, margin).ToPng();
                } catch (const std::runtime_error& error) {
                    // Adds the sheet and line, which librsvg cannot know because it sees only the
                    // wrapped document.
                    throw BakeError(sprite.file, sprite.line, error.what());
                }
            }};
}

} // namespace

std::vector<std::string> RasteriseSprites(std::span<const SpriteSource> sprites, const Cache& cache) {
    std::vector<Recipe> recipes;
    std::vector<std::string> keys;
    for (const SpriteSource& sprite : sprites) {
        recipes.push_back(SpriteRecipe(sprite));
        keys.push_back(recipes.back().key);
    }
    cache.Fill("sprites", recipes);
    return keys;
}

std::string RasteriseDocument(const std::string& document, PixelSize size) {
    return Draw(document, size, 0).ToPng();
}

} // namespace vusk::bake
