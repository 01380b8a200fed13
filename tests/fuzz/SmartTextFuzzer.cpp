#include "base/Bytes.h"
#include "vorlan/ui/text/InlineImageSet.h"
#include "vorlan/ui/text/SmartTextParser.h"
#include "vorlan/ui/text/StyledText.h"

#include <cstdlib>

using namespace vusk::Vorlan;
using namespace vusk::Vorlan::SmartTextParser;

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

/// The tags that the parser finds must lie inside the text, in order and apart, and nest; what it cannot read stays
/// text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = vusk::AsText({data, size});
    std::vector<Tag> tags;
    const bool isNested = Parse(text, tags);
    Check(isNested || tags.empty());

    std::size_t end = 0;
    int depth = 0;
    for (const Tag& tag : tags) {
        Check(tag.TagStart >= end && tag.TagStart < tag.AttributeStart && tag.AttributeStart < tag.ContentStart);
        Check(tag.ContentStart <= text.size() && text[tag.TagStart] == '<' && text[tag.ContentStart - 1] == '>');
        const std::string_view value = GetAttributeValue(text, tag.AttributeStart);
        Check(value.empty() || value.data() + value.size() <= text.data() + tag.ContentStart);
        depth += tag.Mode == TagMode::Opening ? 1 : tag.Mode == TagMode::Closing ? -1 : 0;
        Check(depth >= 0);
        end = tag.ContentStart;
    }
    Check(depth == 0);

    // Without tags every letter shows; with them no more than were written.
    const InlineImageSet noImages;
    StyledText styled;
    styled.Read(text, false, &noImages);
    const std::size_t letters = styled.Characters().size();
    styled.Read(text, true, &noImages);
    Check(styled.Characters().size() <= letters);
    if (tags.empty()) {
        Check(styled.Characters().size() == letters);
    }
    return 0;
}
