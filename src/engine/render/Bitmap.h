#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace vusk::engine {

/// The value of each format is its number of bytes to a pixel. An Alpha bitmap draws as white.
enum class PixelFormat { Alpha = 1, Rgba = 4 };

/// A picture in memory: rows from the top down, without padding, with straight alpha.
struct Bitmap {
    Bitmap() = default;
    /// Wholly transparent. Throws std::invalid_argument for a negative size.
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Rgba);

    /// Throws std::runtime_error when the bytes are not a picture.
    static Bitmap FromPng(std::span<const std::uint8_t> png);
    /// Width and height, without the cost of decoding. Throws as FromPng does.
    static std::pair<int, int> SizeOfPng(std::span<const std::uint8_t> png);
    /// Throws std::runtime_error for a bitmap without pixels.
    std::vector<std::uint8_t> ToPng() const;

    /// The bytes of one pixel, counted from the top left. Throws std::out_of_range outside the picture.
    std::span<std::uint8_t> At(int x, int y);
    std::span<const std::uint8_t> At(int x, int y) const;

    /// A copy of a part. Whatever of it lies outside this picture is transparent.
    Bitmap Crop(int left, int top, int cropWidth, int cropHeight) const;

    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba;
    std::vector<std::uint8_t> bytes;
};

} // namespace vusk::engine
