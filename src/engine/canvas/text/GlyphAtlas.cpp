#include "engine/canvas/text/GlyphAtlas.h"

#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "engine/WorkTimes.h"
#include "engine/Workers.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include <optional>

namespace vusk::engine {
namespace {

constexpr int FIRST_SIDE = 2048;
constexpr int MAX_SIDE = 4096;
constexpr float MAX_PIXEL_SIZE = 256;

/// Clear pixels around each glyph, so that filtering does not pick up its neighbours.
constexpr int MARGIN = 2;

/// Texture pixels to a canvas unit. Text moves and scales, so it is not snapped to the pixel grid; on coarse screens
/// some oversampling keeps it sharp instead. The steps keep a window that is being resized from rebuilding every frame.
float WantedDensity() {
    const float screen = CanvasScaler::ScaleToContainDesign(Screen::Size()) * Screen::PixelScale();
    return std::ceil(std::max({1.0f, std::min(screen * 1.5f, 2.0f), screen}) * 4) / 4;
}

int Nearest(float value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

GlyphAtlas::GlyphAtlas() : m_side(FIRST_SIDE), m_density(WantedDensity()) {
    Clear();
}

GlyphAtlas::~GlyphAtlas() = default;

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    const auto& [typeface, request] = key;
    // The index and the size tell most glyphs apart; the rest only picks out the slanted and stroked forms.
    std::uint64_t mixed = reinterpret_cast<std::uintptr_t>(typeface);
    for (const std::uint64_t part :
         {std::uint64_t{request.index}, static_cast<std::uint64_t>(request.pixelSize), std::uint64_t{request.italic},
          static_cast<std::uint64_t>(request.strokeRadius), static_cast<std::uint64_t>(request.strokeDrop)}) {
        mixed = (mixed ^ part) * 0x9E3779B97F4A7C15ULL;
        mixed ^= mixed >> 29;
    }
    return static_cast<std::size_t>(mixed);
}

Glyph GlyphAtlas::Get(Typeface& typeface, unsigned index, float size, bool italic, Stroke stroke) {
    const float pixelSize = std::clamp(std::round(size * m_density), 1.0f, MAX_PIXEL_SIZE);
    const float subpixelsPerUnit = pixelSize / size * GlyphRequest::SUBPIXELS;
    const GlyphRequest request{index, Nearest(pixelSize), italic, Nearest(stroke.radius * subpixelsPerUnit),
                               Nearest(stroke.drop * subpixelsPerUnit)};

    const std::pair key(&typeface, request);
    auto found = m_glyphs.find(key);
    if (found == m_glyphs.end() && m_isGathering) {
        m_gathered.emplace(key, &typeface);
        ++m_gatheredCount;
        return {};
    }
    if (found == m_glyphs.end()) {
        auto& times = Global<WorkTimes>();
        const WorkTimes::Span timed(times.drawingGlyphs);
        ++times.glyphsDrawn;
        found = m_glyphs.emplace(key, Pack(typeface.Render(request))).first;
    }
    const Glyph& packed = found->second;
    const float unitsPerPixel = size / pixelSize;
    return {{packed.box.min * unitsPerPixel, packed.box.max * unitsPerPixel}, packed.uv};
}

void GlyphAtlas::DrawGathered() {
    m_isGathering = false;
    if (m_gathered.empty()) {
        return;
    }
    auto& times = Global<WorkTimes>();
    const WorkTimes::Span timed(times.drawingGlyphs);
    times.glyphsDrawn += std::ssize(m_gathered);

    struct Drawing {
        const Key* key;
        Typeface* typeface;
        std::optional<GlyphImage> image;
        std::string failure;
    };
    std::vector<Drawing> drawings;
    drawings.reserve(m_gathered.size());
    for (const auto& [key, typeface] : m_gathered) {
        drawings.push_back({&key, typeface, std::nullopt, {}});
    }
    // A character's pictures go to one thread together, plain first, for the typeface reuses the plain one.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        const auto& [typeface, request] = *drawings[i].key;
        const auto& [previousTypeface, previous] = *drawings[i > 0 ? i - 1 : 0].key;
        if (i == 0 || typeface != previousTypeface || request.index != previous.index ||
            request.pixelSize != previous.pixelSize || request.italic != previous.italic) {
            starts.push_back(i);
        }
    }
    starts.push_back(drawings.size());

    auto& workers = Global<Workers>();
    m_copies.resize(static_cast<std::size_t>(workers.Slots()));
    workers.ForEach(starts.size() - 1, [&](int slot, std::size_t group) {
        for (std::size_t i = starts[group]; i < starts[group + 1]; ++i) {
            Drawing& drawing = drawings[i];
            try {
                Typeface* typeface = drawing.typeface;
                if (slot > 0) {
                    std::unique_ptr<Typeface>& copy = m_copies[static_cast<std::size_t>(slot)][typeface];
                    if (!copy) {
                        copy = typeface->Copy();
                    }
                    typeface = copy.get();
                }
                drawing.image = typeface->Render(drawing.key->second);
            } catch (const std::exception& exception) {
                drawing.failure = exception.what();
            }
        }
    });

    // Packed one after another in the keys' order, so that the page comes out the same however the threads ran.
    for (const Drawing& drawing : drawings) {
        if (!drawing.image) {
            LogError("Cannot draw a glyph: " + drawing.failure);
        }
        m_glyphs.emplace(*drawing.key, drawing.image ? Pack(*drawing.image) : Glyph{});
    }
    m_gathered.clear();
}

Glyph GlyphAtlas::Pack(const GlyphImage& image) {
    const Bitmap& source = image.bitmap;
    if (source.bytes.empty()) {
        return {};
    }
    const int width = source.width + 2 * MARGIN;
    const int height = source.height + 2 * MARGIN;
    if (m_shelfEnd + width > m_side) {
        m_shelfTop += std::exchange(m_shelfHeight, 0);
        m_shelfEnd = 0;
    }
    if (width > m_side || m_shelfTop + height > m_side) {
        m_isFull = true;
        return {};
    }
    const int left = m_shelfEnd + MARGIN;
    const int top = m_shelfTop + MARGIN;
    m_shelfEnd += width;
    m_shelfHeight = std::max(m_shelfHeight, height);

    Bitmap& page = m_texture->Edit();
    for (int y = 0; y < source.height; ++y) {
        std::copy_n(source.At(0, y).data(), source.width, page.At(left, top + y).data());
    }

    // One clear pixel is drawn all round, so that the quad does not cut the glyph's soft edge.
    const auto point = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    return {{point(image.left - 1, image.top - source.height - 1), point(image.left + source.width + 1, image.top + 1)},
            m_texture->UvOf(left - 1, top - 1, source.width + 2, source.height + 2)};
}

bool GlyphAtlas::Refresh() {
    const float density = WantedDensity();
    if (!m_isFull && density == m_density) {
        return false;
    }
    m_side = m_isFull ? std::min(m_side * 2, MAX_SIDE) : m_side;
    m_density = density;
    Clear();
    return true;
}

void GlyphAtlas::Clear() {
    m_texture = std::make_shared<Texture>(Bitmap(m_side, m_side, PixelFormat::Alpha));
    m_glyphs.clear();
    m_shelfTop = m_shelfHeight = m_shelfEnd = 0;
    m_isFull = false;
}

} // namespace vusk::engine
