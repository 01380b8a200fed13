#include "engine/canvas/text/Typeface.h"
#include "engine/content/Content.h"
#include "support/EngineTest.h"

namespace vusk::engine {
namespace {

using TypefaceTest = test::EngineTest;

TEST_F(TypefaceTest, APictureIsTheSameWhateverWasDrawnBeforeIt) {
    // A typeface keeps the size, the outline and the picture that it made last; no request may be served another's.
    const std::string bytes = Content::Baked().Read("fonts/Black.otf").value();
    Typeface used(bytes);
    const unsigned q = used.IndexOf(U'Q');
    const unsigned g = used.IndexOf(U'g');
    const GlyphRequest requests[] = {
        {q, 40},               // plain,
        {q, 40, false, 11, 8}, // then with its band and a drop of whole pixels behind it
        {q, 41, false, 11, 8}, // at another size, with no plain picture asked for first
        {q, 41, true, 11, 6},  // slanted, with a drop between pixels
        {g, 41, true, 11, 6},  // another character
        {g, 41, true},         // the plain picture after the one behind it
        {q, 40, false, 0, 8},  // a drop with no band
        {q, 40, false, 11, 8}, // and the first again, after all the others
    };
    for (const GlyphRequest& request : requests) {
        SCOPED_TRACE(testing::Message() << "glyph " << request.index << " at " << request.pixelSize
                                        << " pixels, stroke " << request.strokeRadius << ", drop "
                                        << request.strokeDrop);
        const GlyphImage image = used.Render(request);
        const GlyphImage fresh = Typeface(bytes).Render(request);
        EXPECT_EQ(image.bitmap.bytes, fresh.bitmap.bytes);
        EXPECT_EQ(image.bitmap.width, fresh.bitmap.width);
        EXPECT_EQ(std::pair(image.left, image.top), std::pair(fresh.left, fresh.top));
        EXPECT_FALSE(image.bitmap.bytes.empty());
    }
}

TEST_F(TypefaceTest, ACopyDrawsAsTheOriginalDidAfterTheOriginalHasGone) {
    // Copies share the file's bytes, which must last as long as any reader of them.
    const std::string bytes = Content::Baked().Read("fonts/Black.otf").value();
    auto original = std::make_unique<Typeface>(bytes);
    const GlyphRequest request{original->IndexOf(U'Q'), 40, false, 11, 8};
    const GlyphImage drawn = original->Render(request);
    const std::unique_ptr<Typeface> copy = original->Copy();
    original.reset();
    const GlyphImage copied = copy->Render(request);
    EXPECT_EQ(copied.bitmap.bytes, drawn.bitmap.bytes);
    EXPECT_EQ(std::pair(copied.left, copied.top), std::pair(drawn.left, drawn.top));
    EXPECT_FALSE(copied.bitmap.bytes.empty());
}

} // namespace
} // namespace vusk::engine
