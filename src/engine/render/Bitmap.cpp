/*
 * Decodes pictures into RGBA bytes, encodes bitmaps as PNG and copies parts out of them, with the
 * stb libraries doing the format work. Single pixels and the rows of a crop are found through the
 * same bounds check, and failures surface as exceptions.
 */
#include "engine/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace vusk::engine {
namespace {

int BytesPerPixel(PixelFormat format) {
    return static_cast<int>(format);
}

std::size_t OffsetOf(const Bitmap& bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) {
        throw std::out_of_range("The pixel lies outside the bitmap");
    }
    // Widened before multiplying, so that a large picture does not overflow an int. In an Rgba
    // bitmap 10 wide, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * bitmap.width + x) * BytesPerPixel(bitmap.format);
}

// Call this straight after the stb call that failed, since stb keeps only its latest reason.
[[noreturn]] void ThrowUnreadable() {
    throw std::runtime_error(std::string("Not a readable picture: ") + stbi_failure_reason());
}

} // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format) : width(width), height(height), format(format) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("A bitmap cannot have a negative size");
    }
    bytes.resize(static_cast<std::size_t>(width) * height * BytesPerPixel(format));
}

Bitmap Bitmap::FromPng(std::span<const std::uint8_t> png) {
    Bitmap bitmap;
    // Four channels are asked for whatever the file holds, to match the default format of the
    // bitmap. The pointer frees stb's memory even if the copy below throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &bitmap.width, &bitmap.height, nullptr,
                              STBI_rgb_alpha),
        stbi_image_free);
    if (!pixels) {
        ThrowUnreadable();
    }
    bitmap.bytes.assign(pixels.get(),
                        pixels.get() + static_cast<std::size_t>(bitmap.width) * bitmap.height * STBI_rgb_alpha);
    return bitmap;
}

std::pair<int, int> Bitmap::SizeOfPng(std::span<const std::uint8_t> png) {
    std::pair<int, int> size;
    if (!stbi_info_from_memory(png.data(), static_cast<int>(png.size()), &size.first, &size.second, nullptr)) {
        ThrowUnreadable();
    }
    return size;
}

std::vector<std::uint8_t> Bitmap::ToPng() const {
    std::vector<std::uint8_t> png;
    // Captures nothing, so that it converts to the plain function pointer stb takes; the vector
    // travels through the context instead. Appending works whether the data comes in one piece or
    // several.
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* first = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), first, first + size);
    };
    // The final 0 lets stb work out the row length, which fits because rows have no padding. An
    // Alpha bitmap is written as one grey channel, so FromPng reads it back as opaque grey.
    if (bytes.empty() || !stbi_write_png_to_func(append, &png, width, height, BytesPerPixel(format), bytes.data(), 0)) {
        throw std::runtime_error("The bitmap cannot be written as a PNG");
    }
    return png;
}

std::span<std::uint8_t> Bitmap::At(int x, int y) {
    return std::span(bytes).subspan(OffsetOf(*this, x, y), BytesPerPixel(format));
}

std::span<const std::uint8_t> Bitmap::At(int x, int y) const {
    return std::span(bytes).subspan(OffsetOf(*this, x, y), BytesPerPixel(format));
}

Bitmap Bitmap::Crop(int left, int top, int cropWidth, int cropHeight) const {
    Bitmap part(cropWidth, cropHeight, format);
    // Only the overlap is copied. With left -2, a crop 5 wide and a picture 10 wide, columns 0 to
    // 2 land in columns 2 to 4 of the part.
    const int firstColumn = std::max(left, 0);
    const int columns = std::min(left + cropWidth, width) - firstColumn;
    // Without the test on columns, a crop wholly to one side would make At throw.
    for (int y = std::max(top, 0); columns > 0 && y < std::min(top + cropHeight, height); ++y) {
        std::copy_n(At(firstColumn, y).data(), columns * BytesPerPixel(format),
                    part.At(firstColumn - left, y - top).data());
    }
    return part;
}

} // namespace vusk::engine
