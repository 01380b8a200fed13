/*
 * Loads the pictures that can stand in a text, finds them by key and works out their box and pen
 * advance at a font size. LoadAsset refuses entries without an image or a positive
 * MatchingFontSize. BoxAt and AdvanceAt rely on that, as they use both unchecked.
 */
#include "vorlan/ui/text/InlineImageSet.h"

#include "engine/content/Content.h"
#include "engine/content/Type.h"

namespace vusk::Vorlan {

using namespace engine;

void InlineImageInfo::Describe(Type<InlineImageInfo>& type) {
    type.Field("key", &InlineImageInfo::Key)
        .Field("image", &InlineImageInfo::Image)
        .Field("matchingFontSize", &InlineImageInfo::MatchingFontSize)
        .Field("pivot", &InlineImageInfo::Pivot)
        .Field("advanceOffset", &InlineImageInfo::AdvanceOffset)
        .Field("colorize", &InlineImageInfo::Colorize);
}

// A 20 by 10 sprite with MatchingFontSize 10 is 40 by 20 at size 20; a pivot of (0.5, 0) then puts
// its box from (-20, 0) to (20, 20).
Rect InlineImageInfo::BoxAt(int fontSize) const {
    const Vec2 size = Image->Size() * static_cast<float>(fontSize) / static_cast<float>(MatchingFontSize);
    const Vec2 corner = -(size * Pivot);
    return {corner, corner + size};
}

// Only the picture scales, AdvanceOffset does not: a box 37.5 wide and an offset of 2 move the pen
// by 37 + 2 = 39.
float InlineImageInfo::AdvanceAt(int fontSize) const {
    return std::trunc(BoxAt(fontSize).Size().x) + static_cast<float>(AdvanceOffset);
}

Asset<InlineImageSet> InlineImageSet::Default() {
    // The qualifier is needed: plain LoadAsset would find the member function, which is no
    // template.
    return engine::LoadAsset<InlineImageSet>("text/InlineImages");
}

Asset<InlineImageSet> InlineImageSet::LoadAsset(std::string_view name) {
    const auto set = std::make_shared<InlineImageSet>();
    for (const ContentValue& written : Content::Document("data/" + std::string(name)).Items()) {
        const InlineImageInfo& entry = set->m_images.emplace_back(ReadValue<InlineImageInfo>(written));
        if (entry.Key.empty() || !entry.Image || entry.MatchingFontSize <= 0) {
            written.Fail("An inline image needs a key, an image and a matchingFontSize above 0");
        }
    }
    return set;
}

const InlineImageInfo* InlineImageSet::GetByKey(std::string_view key) const {
    // The pointer leads into m_images, so it is good only while the set lives.
    const auto found = std::ranges::find(m_images, key, &InlineImageInfo::Key);
    return found == m_images.end() ? nullptr : &*found;
}

} // namespace vusk::Vorlan
