#include "engine/render/Atlas.h"

#include "base/Bytes.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/content/Codec.h"
#include "engine/content/Content.h"
#include "engine/device/IGraphicsDevice.h"
#include "engine/render/PagesAhead.h"
#include "engine/render/TexturePreparer.h"

namespace vusk::engine {
namespace {

std::string ReadPage(const std::string& name) {
    const std::string path = Atlas::PagePath(name);
    if (std::optional<std::string> png = Content::Baked().Read(path)) {
        return std::move(*png);
    }
    throw std::runtime_error("The atlas page " + path + " is missing");
}

/// A device that shows every frame will draw the page soon after its first sprite is made: a window. Elsewhere a page
/// is drawn only for a picture that is asked for, if ever.
bool IsDrawnSoon() {
    const auto* device = FindService<IGraphicsDevice>();
    return device && device->ShowsFrames();
}

Rect ReadUv(const ContentValue& entry, const Texture& page) {
    const auto [left, top, width, height] = ReadValue<Vec4>(entry.At("rect"));
    return page.UvOf(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

/// The baker counts pivots from the top left.
Rect ReadArea(const ContentValue& entry) {
    const auto size = ReadValue<Vec2>(entry.At("size"));
    const auto pivot = ReadValue<Vec2>(entry.At("pivot"));
    const Vec2 corner{-pivot.x, pivot.y - size.y};
    return {corner, corner + size};
}

Sprite::Border ReadBorder(const ContentValue& entry) {
    const ContentValue* border = entry.Find("border");
    const auto [left, top, right, bottom] = border ? ReadValue<Vec4>(*border) : Vec4{};
    return {{left, bottom}, {right, top}};
}

} // namespace

Atlas::Atlas() {
    m_list = Content::BakedDocument(LIST_PATH);
    if (!m_list) {
        return;
    }
    for (const auto& [name, entry] : m_list->Entries()) {
        m_entries.emplace(name.Text(), &entry);
    }
}

Sprite Atlas::MakeSprite(std::string_view name) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        throw std::runtime_error("There is no sprite " + std::string(name));
    }
    const ContentValue& entry = *found->second;
    const std::shared_ptr<const Texture>& page = Page(entry.At("page").Text());
    return {std::string(name), page, ReadUv(entry, *page), ReadArea(entry), ReadBorder(entry)};
}

const std::shared_ptr<const Texture>& Atlas::Page(const std::string& name) {
    std::shared_ptr<const Texture>& page = m_pages[name];
    if (page) {
        return page;
    }
    std::string png = ReadPage(name);
    const auto [width, height] = Bitmap::SizeOfPng(AsBytes(png));
    // Levels made ahead go to whichever asks first, a worker or the drawing.
    const auto madeAhead = [ahead = m_pagesAhead, name](int first) -> std::optional<MipLevels> {
        return ahead ? ahead->Take(name, first) : std::nullopt;
    };
    page = std::make_shared<Texture>(
        width, height, [name] { return Bitmap::FromPng(AsBytes(ReadPage(name))); },
        [name, madeAhead](int first) {
            std::optional<MipLevels> levels = madeAhead(first);
            return levels ? std::move(*levels) : MipLevels::Decode(AsBytes(ReadPage(name)), first);
        });
    // Its levels are made on a worker from now, in the order that pages are first needed, so that the frame that
    // first draws it has only to send them.
    if (IsDrawnSoon()) {
        Global<TexturePreparer>().Prepare(*page, [png = std::move(png), madeAhead](int first) {
            std::optional<MipLevels> levels = madeAhead(first);
            return levels ? std::move(*levels) : MipLevels::Decode(AsBytes(png), first);
        });
    }
    return page;
}

} // namespace vusk::engine
