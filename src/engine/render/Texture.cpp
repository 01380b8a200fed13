/*
 * Supplies a texture's pixels from a kept bitmap or a load callback, or as a blank bitmap of its
 * size when it has neither. Levels uses what was prepared ahead if it can, then the levels
 * callback, and last builds mip maps from Pixels.
 */
#include "engine/render/Texture.h"

#include "engine/Global.h"
#include "engine/render/TexturePreparer.h"

namespace vusk::engine {
namespace {

struct WhiteTexture {
    WhiteTexture() { std::ranges::fill(texture.Edit().bytes, 255); }

    Texture texture{Bitmap(1, 1)};
};

} // namespace

Texture::Texture(Bitmap pixels) : m_width(pixels.width), m_height(pixels.height), m_pixels(std::move(pixels)) {}

Texture::Texture(int width, int height, std::function<Bitmap()> load, std::function<MipLevels(int first)> levels)
    : m_width(width), m_height(height), m_load(std::move(load)), m_levels(std::move(levels)) {}

Texture::Texture(int width, int height) : m_width(width), m_height(height) {}

const Texture& Texture::White() {
    return Global<WhiteTexture>().texture;
}

Rect Texture::UvOf(int left, int top, int width, int height) const {
    const auto uvAt = [this](int x, int y) {
        // Rows count downwards but v runs upwards, hence the flip: in a 4 by 4 texture, the block
        // (0, 0, 2, 1) spans (0, 0.75) to (0.5, 1).
        return Vec2{static_cast<float>(x) / Size().x, 1 - static_cast<float>(y) / Size().y};
    };
    return {uvAt(left, top + height), uvAt(left + width, top)};
}

Bitmap Texture::Pixels() const {
    if (m_load) {
        return m_load();
    }
    return m_pixels.bytes.empty() ? Bitmap(m_width, m_height) : m_pixels;
}

MipLevels Texture::Levels(int first) const {
    // Emptied before Take, which may throw, so prepared levels serve one call at most. Levels from
    // 1 on can serve `first` 2 once level 1 is dropped, but not `first` 0.
    if (const std::shared_ptr<PreparedLevels> prepared = std::exchange(m_prepared, nullptr)) {
        if (std::optional<MipLevels> levels = prepared->Take(first); levels && levels->first <= first) {
            levels->DropBefore(first);
            return std::move(*levels);
        }
    }
    return m_levels ? m_levels(first) : MipLevels::Make(Pixels(), first);
}

void Texture::HurryLevels() const {
    if (m_prepared) {
        m_prepared->Hurry();
    }
}

Bitmap& Texture::Edit() {
    ++m_version;
    return m_pixels;
}

} // namespace vusk::engine
