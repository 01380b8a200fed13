#include "engine/render/MipLevels.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace vusk::engine {
namespace {

constexpr int OPAQUE = 255;
constexpr int RGBA = 4;

void PremultiplyRow(std::uint8_t* pixel, const std::uint8_t* end) {
    for (; pixel != end; pixel += RGBA) {
        const int alpha = pixel[3];
        if (alpha == 0) {
            pixel[0] = pixel[1] = pixel[2] = 0;
        } else if (alpha != OPAQUE) {
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + OPAQUE / 2) / OPAQUE);
            }
        }
    }
}

int HalfOf(int side) {
    return std::max(1, side / 2);
}

/// A row of the next level from two rows of this one. A side of one pixel is paired with itself; on an odd side the
/// last pixel is left out.
void HalveRow(const std::uint8_t* top, const std::uint8_t* bottom, int width, std::size_t channels, std::uint8_t* to) {
    const std::size_t right = width > 1 ? channels : 0;
    for (int x = 0; x < HalfOf(width); ++x, top += 2 * channels, bottom += 2 * channels) {
        for (std::size_t channel = 0; channel < channels; ++channel, ++to) {
            const int sum = top[channel] + top[channel + right] + bottom[channel] + bottom[channel + right];
            *to = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    }
}

/// Takes the rows of one level from the top down and hands on each row of the next level as soon as its two rows
/// have come, keeping no more than one row.
class RowHalver {
public:
    RowHalver(int width, int height) : m_width(width), m_height(height), m_half(HalfOf(width) * std::size_t{RGBA}) {}

    int HalfWidth() const { return HalfOf(m_width); }
    int HalfHeight() const { return HalfOf(m_height); }

    /// `next` is called with each row of the next level, which lives until the call returns.
    template <class Next>
    void Take(const std::uint8_t* row, Next&& next) {
        const int at = m_row++;
        if (m_height == 1) {
            HalveRow(row, row, m_width, RGBA, m_half.data());
            next(m_half.data());
        } else if (at % 2 == 0) {
            // On an odd height the last row never has a partner, and so is left out.
            m_top.assign(row, row + static_cast<std::size_t>(m_width) * RGBA);
        } else {
            HalveRow(m_top.data(), row, m_width, RGBA, m_half.data());
            next(m_half.data());
        }
    }

private:
    int m_width;
    int m_height;
    int m_row = 0;
    std::vector<std::uint8_t> m_top;
    std::vector<std::uint8_t> m_half;
};

/// libpng's way out of an error is a long jump, so nothing that has a destructor may live in the frames that it
/// leaves: the reading happens here, and whatever the rows go to belongs to the caller.
struct PngReader {
    std::span<const std::uint8_t> input;
    std::size_t offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[200] = "";
    int width = 0;
    int height = 0;
    bool interlaced = false;

    static void Read(png_structp png, png_bytep to, png_size_t size) {
        auto& reader = *static_cast<PngReader*>(png_get_io_ptr(png));
        if (size > reader.input.size() - reader.offset) {
            png_error(png, "the file ends early");
        }
        std::memcpy(to, reader.input.data() + reader.offset, size);
        reader.offset += size;
    }

    static void Fail(png_structp png, png_const_charp message) {
        auto& reader = *static_cast<PngReader*>(png_get_error_ptr(png));
        std::snprintf(reader.error, sizeof(reader.error), "%s", message);
        png_longjmp(png, 1);
    }

    static void Ignore(png_structp, png_const_charp) {}

    /// Reads up to the pixels, asking for rows of 8-bit RGBA whatever the file holds.
    bool Begin() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &Fail, &Ignore);
        info = png ? png_create_info_struct(png) : nullptr;
        if (!info) {
            std::snprintf(error, sizeof(error), "out of memory");
            return false;
        }
        if (setjmp(png_jmpbuf(png))) {
            return false;
        }
        png_set_read_fn(png, this, &Read);
        png_read_info(png, info);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, OPAQUE, PNG_FILLER_AFTER);
        interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
        png_read_update_info(png, info);
        width = static_cast<int>(png_get_image_width(png, info));
        height = static_cast<int>(png_get_image_height(png, info));
        if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * RGBA) {
            std::snprintf(error, sizeof(error), "an unexpected layout of pixels");
            return false;
        }
        return true;
    }

    /// Reads every row into `row`, calling `take` after each.
    bool ReadRows(std::uint8_t* row, const std::function<void()>& take) {
        if (setjmp(png_jmpbuf(png))) {
            return false;
        }
        for (int y = 0; y < height; ++y) {
            png_read_row(png, row, nullptr);
            take();
        }
        return true;
    }

    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

} // namespace

MipLevels MipLevels::WithCoarserLevels(Bitmap firstLevel, int first, int last) {
    MipLevels made{.first = first};
    made.levels.push_back(std::move(firstLevel));
    for (int level = first + 1; level <= last; ++level) {
        made.levels.push_back(Halved(made.levels.back()));
    }
    return made;
}

void MipLevels::Premultiply(Bitmap& bitmap) {
    PremultiplyRow(bitmap.bytes.data(), bitmap.bytes.data() + bitmap.bytes.size());
}

Bitmap MipLevels::Halved(const Bitmap& bitmap) {
    Bitmap half(HalfOf(bitmap.width), HalfOf(bitmap.height), bitmap.format);
    const auto channels = static_cast<std::size_t>(bitmap.format);
    const std::size_t stride = static_cast<std::size_t>(bitmap.width) * channels;
    const std::size_t below = bitmap.height > 1 ? stride : 0;
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* top = bitmap.bytes.data() + static_cast<std::size_t>(y) * 2 * stride;
        HalveRow(top, top + below, bitmap.width, channels,
                 half.bytes.data() + static_cast<std::size_t>(y) * half.width * channels);
    }
    return half;
}

MipLevels MipLevels::Make(Bitmap pixels, int first, int last) {
    if (pixels.format == PixelFormat::Rgba) {
        Premultiply(pixels);
    }
    for (int level = 0; level < first; ++level) {
        pixels = Halved(pixels);
    }
    return WithCoarserLevels(std::move(pixels), first, last);
}

MipLevels MipLevels::Decode(std::span<const std::uint8_t> png, int first, int last) {
    PngReader reader{.input = png};
    if (!reader.Begin()) {
        throw std::runtime_error(std::string("Not a readable picture: ") + reader.error);
    }
    if (reader.interlaced) {
        // Its rows come in several passes, so they cannot be halved as they come.
        return Make(Bitmap::FromPng(png), first, last);
    }

    // Each level above `first` halves its rows into the next as they come; `first` is kept whole.
    std::vector<RowHalver> halvers;
    int width = reader.width;
    int height = reader.height;
    for (int level = 0; level < first; ++level) {
        const RowHalver& halver = halvers.emplace_back(width, height);
        width = halver.HalfWidth();
        height = halver.HalfHeight();
    }
    Bitmap kept(width, height);
    std::uint8_t* keptRow = kept.bytes.data();
    const std::size_t keptStride = static_cast<std::size_t>(width) * RGBA;
    const std::function<void(std::size_t, const std::uint8_t*)> give = [&](std::size_t level, const std::uint8_t* row) {
        if (level == halvers.size()) {
            std::memcpy(keptRow, row, keptStride);
            keptRow += keptStride;
        } else {
            halvers[level].Take(row, [&](const std::uint8_t* half) { give(level + 1, half); });
        }
    };

    std::vector<std::uint8_t> row(static_cast<std::size_t>(reader.width) * RGBA);
    const bool read = reader.ReadRows(row.data(), [&] {
        PremultiplyRow(row.data(), row.data() + row.size());
        give(0, row.data());
    });
    if (!read) {
        throw std::runtime_error(std::string("Not a readable picture: ") + reader.error);
    }

    return WithCoarserLevels(std::move(kept), first, last);
}

std::size_t MipLevels::BytesOf(int width, int height, int first, int last) {
    std::size_t bytes = 0;
    for (int level = 0; level <= last; ++level) {
        if (level >= first) {
            bytes += static_cast<std::size_t>(width) * height * RGBA;
        }
        width = HalfOf(width);
        height = HalfOf(height);
    }
    return bytes;
}

void MipLevels::DropBefore(int level) {
    levels.erase(levels.begin(), levels.begin() + (level - first));
    first = level;
}

} // namespace vusk::engine
