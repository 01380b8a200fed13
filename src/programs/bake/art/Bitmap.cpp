/*
 * Converts between PNG bytes and rows of RGBA pixels through libpng's simplified interface, which
 * reports failure by its return value and a message in the image struct; Check turns that into an
 * exception.
 */
#include "programs/bake/art/Bitmap.h"

#include <algorithm>
#include <png.h>
#include <stdexcept>

namespace vusk::bake {
namespace {

void Check(int succeeded, const png_image& image) {
    if (succeeded == 0) {
        throw std::runtime_error(std::string("PNG: ") + image.message);
    }
}

} // namespace

Bitmap Bitmap::FromPng(std::string_view png) {
    png_image image{.version = PNG_IMAGE_VERSION};
    Check(png_image_begin_read_from_memory(&image, png.data(), png.size()), image);
    // Reading the header sets the file's own format. Replacing it before the second call makes
    // libpng convert to four bytes a pixel, which is the layout of Pixel.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    Check(png_image_finish_read(&image, nullptr, bitmap.m_pixels.data(), 0, nullptr), image);
    return bitmap;
}

std::string Bitmap::ToPng() const {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(m_width),
                    .height = static_cast<png_uint_32>(m_height),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    // This is an upper bound; writing sets the size to the bytes really used, and the string is
    // cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string png(size, '\0');
    Check(png_image_write_to_memory(&image, png.data(), &size, 0, m_pixels.data(), 0, nullptr), image);
    png.resize(size);
    return png;
}

void Bitmap::Paste(const Bitmap& picture, int left, int top, int bleed) {
    for (int y = -bleed; y < picture.m_height + bleed; ++y) {
        // Coordinates outside the picture read its nearest edge: at width 10 and bleed 4, x runs
        // from -4 to 13, where -4 to -1 give column 0 and 10 to 13 give column 9. At checks no
        // bounds, so the target needs that room on every side.
        const int row = std::clamp(y, 0, picture.m_height - 1);
        for (int x = -bleed; x < picture.m_width + bleed; ++x) {
            At(left + x, top + y) = picture.At(std::clamp(x, 0, picture.m_width - 1), row);
        }
    }
}

} // namespace vusk::bake
