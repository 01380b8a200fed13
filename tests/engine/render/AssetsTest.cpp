/*
 * Loads sprites and materials from small files in memory and checks their geometry, their errors
 * and how long they are kept. The fixture bakes one picture of 128 by 64 pixels and a sprite
 * called frame that covers part of it. Columns turns the mesh of that sprite into pairs of
 * position and pixel column, so that stretching and tiling can be compared as plain numbers.
 */
#include "engine/content/Content.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

namespace vusk::engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class RenderAssets : public test::EngineTest {
protected:
    RenderAssets() {
        const auto baked = std::make_shared<MemoryContent>();
        const std::vector<std::uint8_t> png = Bitmap(128, 64).ToPng();
        baked->Add("art/page.png", {png.begin(), png.end()});
        // The rectangle is 64 by 32 pixels for a size of 32 by 16 units, so one unit is two
        // pixels.
        baked->Add("art/sprites.yaml",
                   "frame: {page: page, rect: [32, 0, 64, 32], size: [32, 16], pivot: [8, 4], border: [4, 1, 8, 2]}");
        Content::Mount(m_files, baked);
    }

    /// Left and right edges of the lowest row of quads, each with the texture's pixel column there.
    static std::vector<std::pair<float, float>> Columns(float width, SpriteFill fill) {
        Mesh mesh;
        LoadAsset<Sprite>("frame")->AddTo(mesh, {{0, 0}, {width, 16}}, fill);
        std::vector<std::pair<float, float>> edges;
        for (const Vertex& vertex : mesh.vertices) {
            if (vertex.position.y == 0) {
                // Texture coordinates run from 0 to 1 across the page, so 128 times one is a pixel
                // column.
                edges.emplace_back(vertex.position.x, vertex.uv0.x * 128);
            }
        }
        return edges;
    }
};

TEST_F(RenderAssets, ABakedSpriteIsTurnedToCountUpwards) {
    const Asset<Sprite> sprite = LoadAsset<Sprite>("frame");
    // The file counts down from the top and the engine up from the bottom. The pivot lies 4 below
    // the top, so the area runs from 4 - 16 = -12 up to 4; the borders at top and bottom change
    // places likewise.
    EXPECT_EQ(sprite->Area(), (Rect{{-8, -12}, {24, 4}}));
    EXPECT_EQ(sprite->Uv(), (Rect{{0.25, 0.5}, {0.75, 1}}));
    EXPECT_EQ(sprite->GetBorder(), (Sprite::Border{{4, 2}, {8, 1}}));
}

TEST_F(RenderAssets, BordersKeepTheirSizeWhileTheyFit) {
    using Edges = std::vector<std::pair<float, float>>;
    // The left border of 4 units shows pixels 32 to 40 and the right one of 8 shows 80 to 96; the
    // middle stretches from 4 to 92.
    EXPECT_EQ(Columns(100, SpriteFill::Sliced), (Edges{{0, 32}, {4, 40}, {4, 40}, {92, 80}, {92, 80}, {100, 96}}));
    // The borders need 12 units and have 6, so both are halved to 2 and 4, and the middle is left
    // out.
    EXPECT_EQ(Columns(6, SpriteFill::Sliced), (Edges{{0, 32}, {2, 40}, {2, 80}, {6, 96}}));
    // A tile is 32 - 12 = 20 units wide and the middle is 30. One whole tile fits, and the second
    // is cut at pixel 60, half of its 40 pixels, not squeezed.
    EXPECT_EQ(Columns(42, SpriteFill::Tiled),
              (Edges{{0, 32}, {4, 40}, {4, 40}, {24, 80}, {24, 40}, {34, 60}, {34, 80}, {42, 96}}));
}

TEST_F(RenderAssets, MistakesAreRefusedWithFileAndLine) {
    // Mistakes inside a material are reported at their line in the material's own file, not where
    // a node uses it.
    Write("shaders/Misspelt.yaml", "blend: Additive\nfragmnet: x");
    Write("shaders/Stranger.yaml", "shader: Additive\nproperties:\n  _Tint: Gold");
    const std::pair<std::string, std::string> cases[] = {
        {"\nSpriteRenderer: {sprite: nowhere}", ".yaml:2: There is no sprite nowhere"},
        {"\nSpriteRenderer: {material: Nowhere}", ".yaml:2"},
        {"SpriteRenderer: {material: Misspelt}", "shaders/Misspelt.yaml:2"},
        {"SpriteRenderer: {material: Stranger}", "shaders/Stranger.yaml:3"},
    };
    for (const auto& [yaml, message] : cases) {
        EXPECT_THAT([&] { Spawn(yaml); }, ThrowsMessage<ContentError>(HasSubstr(message))) << yaml;
    }
}

TEST_F(RenderAssets, UnloadingForgetsOnlyWhatNobodyHolds) {
    Asset<Sprite> held = LoadAsset<Sprite>("frame");
    UnloadUnusedAssets();
    EXPECT_EQ(LoadAsset<Sprite>("frame"), held);

    // A weak pointer watches without holding. It expires after the last holder lets go and unused
    // assets are unloaded, and the sprite can then be loaded afresh.
    const std::weak_ptr<const Sprite> watch = held;
    held.reset();
    UnloadUnusedAssets();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(LoadAsset<Sprite>("frame"));
}

} // namespace
} // namespace vusk::engine
