#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::bake {

/// A colour with straight alpha.
struct Pixel {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    bool operator==(const Pixel&) const = default;
};

/// A picture in memory, with its origin at the top left. It starts out clear. Bad PNG data throws.
class Bitmap {
public:
    Bitmap(int width, int height)
        : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

    static Bitmap FromPng(std::string_view png);
    std::string ToPng() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Pixel& At(int x, int y) { return m_pixels[y * m_width + x]; }
    const Pixel& At(int x, int y) const { return m_pixels[y * m_width + x]; }

    /// Copies a picture to left, top, and repeats its outermost pixels for `bleed` pixels all round it.
    void Paste(const Bitmap& picture, int left, int top, int bleed);

private:
    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
};

} // namespace vusk::bake
