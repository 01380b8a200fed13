/*
 * Quads and meshes go into a Batcher that writes to a bare DrawList, and the tests read back how
 * they were cut into batches and which vertices, indices and clips came out. The fixture opens one
 * overlay pass on construction, so a test only has to add. The last test takes the whole way
 * instead, from spawned nodes through RenderSystem.
 */
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace vusk::engine {
namespace {

constexpr Rect UNIT{{0, 0}, {1, 1}};

class Batching : public test::EngineTest {
protected:
    Batching() {
        // The 4 is the number of texture slots a batch has here; the first test counts on it.
        m_batcher.Begin(m_list, 4);
        m_batcher.BeginPass(View::Overlay(), nullptr, {});
    }

    void Add(const Paint& paint = {}) { m_batcher.AddQuad(UNIT, UNIT, {}, paint); }

    std::vector<std::size_t> QuadsPerBatch() const {
        std::vector<std::size_t> counts;
        for (const DrawList::Batch& batch : m_list.batches) {
            // A quad is two triangles and so six indices: a batch of 36 counts as 6. This holds
            // only for tests that add nothing but quads.
            counts.push_back(batch.indexCount / 6);
        }
        return counts;
    }

    DrawList m_list;
    Batcher m_batcher;
};

using testing::ElementsAre;

TEST_F(Batching, TexturesShareABatchUntilTheSlotsRunOut) {
    const std::vector<Texture> textures(5, Texture(1, 1));
    // Textures 0 to 3 fill the four slots during the first six quads. Texture 4 finds none free
    // and opens a second batch, which the last quad joins.
    for (const int index : {0, 1, 0, 2, 3, 1, 4, 0}) {
        Add({&textures[index]});
    }
    EXPECT_THAT(QuadsPerBatch(), ElementsAre(6, 2));
    // Slots are numbered per batch, so texture 0 must be entered again in the second one although
    // the first already held it.
    EXPECT_EQ(m_list.batches[1].textures[m_list.vertices.Elements().back().slot], &textures[0]);
}

TEST_F(Batching, OnlyShaderCodeSetsAMaterialApart) {
    Write("shaders/Coded.yaml", "fragment: result *= 0.5;");
    MaterialProperties flash;
    flash.SetFloat("_FlashAmount", 1);

    Add();
    Add({.material = LoadAsset<Material>("Additive").get()});
    Add({.material = LoadAsset<Material>("Unlit/HardLightBlend").get()});
    Add({.overrides = &flash});
    Add({.material = LoadAsset<Material>("Coded").get()});
    Add();
    // Blend modes and flash overrides share the first batch. The last plain quad cannot go back to
    // it, since it would then be drawn before the coded one.
    EXPECT_THAT(QuadsPerBatch(), ElementsAre(4, 1, 1));
}

TEST_F(Batching, AMeshIsPlacedAndColouredVertexByVertex) {
    // The colour of each vertex changes and comes back, and the paint flashes: the tint and the flash differ only in
    // their strength.
    const Color red{1, 0, 0, 1};
    Mesh mesh;
    mesh.vertices = {
        {{0, 0, 0}, {}, {0, 0}}, {{0, 1, 1}, red, {0, 1}}, {{1, 1, 0}, red, {1, 1}}, {{1, 0, 0}, {}, {1, 0}}};
    mesh.indices = {0, 1, 2, 2, 3, 0};
    MaterialProperties flash;
    flash.SetFloat("_FlashAmount", 1);
    // The second vertex shows the sum: (0, 1, 1) scaled by (2, 4) and moved by (10, 20, 3) gives
    // (10, 24, 4). Half of 255 is rounded up to 128.
    m_batcher.Add(mesh, Transform::From({10, 20, 3}, 0, {2, 4}), {.color = {0.5f, 0.5f, 0.5f, 1}, .overrides = &flash});

    using Placed = std::tuple<float, float, float, float, float, DrawList::Rgba>;
    const DrawList::Rgba grey{128, 128, 128, 255};
    const DrawList::Rgba darkRed{128, 0, 0, 255};
    std::vector<Placed> vertices;
    for (const DrawList::Vertex& vertex : m_list.vertices.Elements()) {
        vertices.emplace_back(vertex.x, vertex.y, vertex.z, vertex.u, vertex.v, vertex.color);
        EXPECT_EQ(vertex.tint, (DrawList::Rgba{255, 255, 255, 0}));
        EXPECT_EQ(vertex.flash, (DrawList::Rgba{255, 255, 255, 255}));
        EXPECT_EQ(vertex.covers, 1);
    }
    EXPECT_THAT(vertices, ElementsAre(Placed{10, 20, 3, 0, 0, grey}, Placed{10, 24, 4, 0, 1, darkRed},
                                      Placed{12, 24, 3, 1, 1, darkRed}, Placed{12, 20, 3, 1, 0, grey}));
    EXPECT_THAT(m_list.indices.Elements(), ElementsAre(0, 1, 2, 2, 3, 0));
}

TEST_F(Batching, ClipsNestAndWhatIsClippedAwayIsDropped) {
    m_batcher.PushClip({{0, 0}, {320, 1136}}, {});
    // Moved by 160, this clip meets the outer one in x 160 to 320 and y 0 to 568. Over 640 by 1136
    // that makes the edges 0.25, 0, 0.5 and 0.5.
    m_batcher.PushClip({{0, 0}, {999, 568}}, Transform::From({160, 0}, 0, {1, 1}));
    Add();
    m_batcher.PopClip();
    // It begins at 400, right of the outer clip's end at 320, so nothing is left and the quad
    // makes no batch.
    m_batcher.PushClip({{400, 0}, {500, 100}}, {});
    Add();
    m_batcher.PopClip();
    m_batcher.PopClip();
    Add();

    EXPECT_THAT(QuadsPerBatch(), ElementsAre(1, 1));
    EXPECT_EQ(m_list.batches[0].clip, (DrawList::Area{0.25, 0, 0.5, 0.5}));
    EXPECT_EQ(m_list.batches[1].clip, DrawList::Area{});
}

TEST_F(Batching, ABatchEndsBeforeItsIndicesWouldWrap) {
    // 16,384 quads have 65,536 vertices, as many as 16-bit indices can tell apart. One quad more
    // must start again from 0 in a new batch.
    for (int quad = 0; quad < 16'385; ++quad) {
        Add();
    }
    EXPECT_THAT(QuadsPerBatch(), ElementsAre(16'384, 1));
    EXPECT_THAT(m_list.indices.Elements().last(7), ElementsAre(65'532, 0, 1, 2, 2, 3, 0));
}

TEST_F(Batching, SpritesOutOfSightAreNeitherDrawnNorDecoded) {
    const auto page = std::make_shared<Texture>(100, 100, []() -> Bitmap { throw std::logic_error("decoded"); });
    // The view ends 320 from the middle and a sprite reaches 50 to each side, so the limit is 370.
    // Turned by 45 degrees it reaches about 70.7, which brings the one at 380 back in.
    const Node& root = Spawn(R"(
Camera: {orthographic: true, far: 50}
children:
  JustInside: {position: [369, 0, 10], SpriteRenderer: {}}
  TurnedIntoSight: {position: [380, 0, 10], rotation: 45, SpriteRenderer: {}}
  JustOutside: {position: [371, 0, 10], SpriteRenderer: {}}
  Behind: {position: [0, 0, -10], SpriteRenderer: {}}
  TooFar: {position: [0, 0, 60], SpriteRenderer: {}}
)");
    for (SpriteRenderer* renderer : root.GetComponentsInChildren<SpriteRenderer>()) {
        renderer->SetSprite(std::make_shared<Sprite>(page));
    }
    EXPECT_EQ(Global<RenderSystem>().BuildDrawList().vertices.Size(), 2 * 4U);
}

} // namespace
} // namespace vusk::engine
