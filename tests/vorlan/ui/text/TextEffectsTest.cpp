/*
 * Checks the effects that change a text's mesh or material after layout: fades, glow, outline,
 * character limit and typewriter. The glow and the outline get a hand-made quad through
 * ModifyMesh, so their vertices can be worked out on paper. The others sit on a shown text and are
 * judged by its geometry and material once frames have run. A fade writes each character's place
 * along the text into the second texture coordinates and puts a material of its own over the
 * text's, which has to come back when the fade is switched off.
 */
#include "engine/canvas/CanvasTest.h"
#include "engine/canvas/text/Text.h"
#include "engine/render/Material.h"
#include "engine/scene/Instantiate.h"
#include "vorlan/ui/text/BetterOutline.h"
#include "vorlan/ui/text/LimitVisibleCharacters.h"
#include "vorlan/ui/text/MaterialPool.h"
#include "vorlan/ui/text/RegisterTypes.h"
#include "vorlan/ui/text/SmartText.h"
#include "vorlan/ui/text/SmartTextScaleFadeFX.h"
#include "vorlan/ui/text/TextGlow.h"
#include "vorlan/ui/text/Typewriter.h"

namespace vusk::Vorlan {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// Compares four components within 1e-4, since the ranges are computed in floats, and prints the
// actual ones when they differ.
MATCHER_P(IsVector, expected, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z << ", " << arg.w;
    return std::abs(arg.x - expected.x) < 1e-4f && std::abs(arg.y - expected.y) < 1e-4f &&
           std::abs(arg.z - expected.z) < 1e-4f && std::abs(arg.w - expected.w) < 1e-4f;
}

class TextEffectsTest : public test::CanvasTest {
protected:
    TextEffectsTest() { RegisterTextTypes(m_engine->Types()); }

    /// The character numbers of the quads, as the mesh has them.
    static std::vector<float> PlacesOf(const Mesh& mesh) {
        std::vector<float> places;
        // A quad has four vertices, so a step of four visits the first of each; its uv1.x stands
        // for the whole quad.
        for (std::size_t first = 0; first < mesh.vertices.size(); first += 4) {
            places.push_back(mesh.vertices[first].uv1.x);
        }
        return places;
    }
};

TEST_F(TextEffectsTest, TheFadeRangeRunsFromHiddenThroughFullyVisibleToGone) {
    Node& node = Show("{Rect: {size: [600, 80]}, SmartText: {text: abcdefghij}, "
                      "SmartTextFadeFX: {shader: Text/CharacterFade}}");
    auto& fade = Get<SmartTextFadeFX>(node);
    ASSERT_EQ(Get<SmartText>(node).CharacterCount(), 10);
    EXPECT_FLOAT_EQ(fade.FullyVisibleOffset(), 0.5f);

    struct Case {
        float offset;
        float stored;
        Vec4 range;
    };
    // The first and third numbers both move by 2.8 over the whole offset range: at 0.5 they are
    // -1.8 + 1.4 = -0.4 and -0.4 + 1.4 = 1. The other two stay at 2.5. Offsets outside 0 to 1 are
    // clamped when stored, so 1.5 gives the range of 1 and -1 that of 0.
    const Case cases[] = {
        {0, 0, {-1.8f, 2.5f, -0.4f, 2.5f}}, {1, 1, {1, 2.5f, 2.4f, 2.5f}},       {0.5f, 0.5f, {-0.4f, 2.5f, 1, 2.5f}},
        {1.5f, 1, {1, 2.5f, 2.4f, 2.5f}},   {-1, 0, {-1.8f, 2.5f, -0.4f, 2.5f}},
    };
    for (const auto& [offset, stored, range] : cases) {
        SCOPED_TRACE(offset);
        fade.SetFadeOffset(offset);
        EXPECT_EQ(fade.FadeOffset(), stored);
        // No frame runs between the cases, so the range and the material are brought up to date by
        // hand.
        fade.Refresh();
        EXPECT_THAT(fade.FadeRange(), IsVector(range));
        ASSERT_EQ(fade.Materials().size(), 1);
        EXPECT_THAT(fade.Materials()[0]->Properties().GetVector("_fadeRange"), IsVector(range));
    }
    // The text draws with the fade, made from its own material.
    EXPECT_EQ(Get<SmartText>(node).GetMaterial(), fade.Materials()[0]);
    EXPECT_EQ(Get<SmartText>(node).GetMaterial()->GetShader()->Name(), "Text/CharacterFade");
}

TEST_F(TextEffectsTest, EveryCharacterAndImageIsNumberedAlongTheText) {
    Node& node = Show("{Rect: {size: [600, 80]}, SmartText: {text: 'a <img=soft/><c=#f00>b</c>'}, "
                      "SmartTextFadeFX: {}}");
    const Geometry& geometry = Get<SmartText>(node).GetGeometry();
    ASSERT_EQ(Get<SmartText>(node).CharacterCount(), 4);
    // A place is the index divided by the count of four: 'a' is 0, the space 0.25, the image 0.5
    // and 'b' 0.75. The space has a quad too. The image lies in its own sub-mesh but takes its
    // number from the same sequence, which leaves the gap at 0.5.
    EXPECT_THAT(PlacesOf(geometry.mesh), Pointwise(FloatNear(1e-6), {0.0f, 0.25f, 0.75f}));
    ASSERT_EQ(geometry.subMeshes.size(), 1);
    EXPECT_THAT(PlacesOf(geometry.subMeshes[0].mesh), ElementsAre(0.5f));
    // Without a shader, nothing else changes.
    EXPECT_EQ(Get<SmartText>(node).GetMaterial(), Material::Default());
    EXPECT_EQ(geometry.subMeshes[0].material, nullptr);
}

TEST_F(TextEffectsTest, TheScaleFadeCentresEachQuadAndItsImagesFadeWithTheText) {
    Node& node = Show("{Rect: {size: [600, 80]}, SmartText: {text: 'Hi <img=soft/> <img=premium/>'}, "
                      "SmartTextScaleFadeFX: {shader: Text/ScaleFade}}");
    auto& fade = Get<SmartTextScaleFadeFX>(node);
    auto& text = Get<SmartText>(node);
    for (const Mesh* mesh : {&text.GetGeometry().mesh, &text.GetGeometry().subMeshes.at(0).mesh}) {
        ASSERT_FALSE(mesh->vertices.empty());
        for (std::size_t first = 0; first < mesh->vertices.size(); first += 4) {
            const std::span quad = std::span(mesh->vertices).subspan(first, 4);
            // From the bottom left corner to the top right one. The normal carries each corner's
            // offset from the middle of its quad, so a quad of 10 by 20 gets -5, -10 at the bottom
            // left. Image quads need it as much as letters do.
            const Vec2 size = quad[2].position.XY() - quad[0].position.XY();
            // Corners in the order that quads are made: bottom left, top left, top right, bottom right.
            const Vec2 expected[] = {size * -0.5f, {-size.x / 2, size.y / 2}, size * 0.5f, {size.x / 2, -size.y / 2}};
            for (int corner = 0; corner < 4; ++corner) {
                EXPECT_NEAR(quad[corner].normal.x, expected[corner].x, 1e-3f);
                EXPECT_NEAR(quad[corner].normal.y, expected[corner].y, 1e-3f);
            }
        }
    }

    // The letters and both images share the text's own material, so one fade material serves them all.
    const auto materials = fade.Materials();
    ASSERT_EQ(materials.size(), 1);
    for (const SubMesh& subMesh : text.GetGeometry().subMeshes) {
        EXPECT_EQ(subMesh.material, materials[0]);
    }
    EXPECT_FLOAT_EQ(materials[0]->Properties().GetFloat("_fadeInScale"), -1);
    EXPECT_FLOAT_EQ(materials[0]->Properties().GetFloat("_fadeOutScale"), 1);
    // The scale is clamped to 2 and reaches the material in use at once, without a refresh.
    fade.SetFadeOutScale(3);
    EXPECT_FLOAT_EQ(materials[0]->Properties().GetFloat("_fadeOutScale"), 2);

    // Switched off, the text draws as before, and the material waits in the pool for the next fade.
    const std::size_t idle = MaterialPool::IdleCount(materials[0]->GetShader());
    fade.SetEnabled(false);
    Frames();
    EXPECT_EQ(text.GetMaterial(), Material::Default());
    EXPECT_EQ(text.GetGeometry().subMeshes.at(0).material, nullptr);
    // While the fade was on, the second of the six characters had the place 1/6. A value of 1
    // shows that the mesh was built anew without the numbering.
    EXPECT_EQ(PlacesOf(text.GetGeometry().mesh).at(1), 1);
    EXPECT_EQ(MaterialPool::IdleCount(materials[0]->GetShader()), idle + 1);
    fade.SetEnabled(true);
    Frames();
    // The pool hands back the very material that was given up, and the scale set earlier is on it.
    EXPECT_EQ(text.GetMaterial(), materials[0]);
    EXPECT_FLOAT_EQ(materials[0]->Properties().GetFloat("_fadeOutScale"), 2);
}

TEST_F(TextEffectsTest, AFadeFollowsAMaterialThatTheTextIsGivenLater) {
    // The colour stands in for whatever a material brings along: the fade has to swap the shader
    // but carry the properties over.
    Write("shaders/Tinted.yaml", "{shader: Unlit/HardLightBlend, properties: {_Tint: '#ff8000'}}");
    Node& node =
        Show("{Rect: {size: [600, 80]}, SmartText: {text: abc}, SmartTextFadeFX: {shader: Text/CharacterFade}}");
    auto& text = Get<SmartText>(node);
    text.SetMaterial(LoadAsset<Material>("Tinted"));
    // The fade takes up the new material when the mesh is built again, so the mesh is marked and a
    // frame run.
    text.MarkMeshDirty();
    Frames();
    EXPECT_EQ(text.GetMaterial()->GetShader()->Name(), "Text/CharacterFade");
    EXPECT_EQ(text.GetMaterial()->Properties().GetColor("_Tint"), *Color::Parse("#ff8000"));
    Get<SmartTextFadeFX>(node).SetEnabled(false);
    // What comes back is the material set last, not the default that the text had when the fade
    // began.
    EXPECT_EQ(text.GetMaterial()->Name(), "Tinted");
}

TEST_F(TextEffectsTest, ACopyOfAFadingTextFadesOnItsOwnAndKeepsWhatLiesBeneath) {
    Node& original = Show("{Rect: {size: [600, 80]}, SmartText: {text: abc}, "
                          "SmartTextFadeFX: {shader: Text/CharacterFade}}");
    // The original is already fading, so the copied text may start out with the original's fade
    // material. The copy needs one of its own, or moving one fade would move both.
    Node& copy = Instantiate(original, &m_canvas);
    Frames();
    auto& copiedText = Get<SmartText>(copy);
    EXPECT_NE(copiedText.GetMaterial(), Get<SmartText>(original).GetMaterial());
    EXPECT_EQ(copiedText.GetMaterial()->GetShader()->Name(), "Text/CharacterFade");

    // With the original gone, the copy has to find the material beneath without it. The default
    // shows that it did not take the original's fade material for the text's own.
    original.Destroy();
    Frames();
    Get<SmartTextFadeFX>(copy).SetEnabled(false);
    EXPECT_EQ(copiedText.GetMaterial(), Material::Default());
}

TEST_F(TextEffectsTest, AGlowWidensEachGlyphAndKeepsItsScaleInTheAtlas) {
    auto& glow = Get<TextGlow>(Show("TextGlow: {size: 2, color: '#ff000080'}"));
    Mesh mesh;
    // 10 by 20 units cover 0.1 by 0.2 of the atlas, so one unit is 0.01 in both directions.
    mesh.AddQuad({{0, 0}, {10, 20}}, {{0.5f, 0.5f}, {0.6f, 0.7f}});
    glow.ModifyMesh(mesh);

    // The four shared corners become six separate vertices, three for each triangle.
    ASSERT_EQ(mesh.vertices.size(), 6);
    ASSERT_THAT(mesh.indices, ElementsAre(0, 1, 2, 3, 4, 5));
    // Each corner moves out by 4 units, which are 0.04 of the atlas across and also 0.04 up.
    for (const Vertex& vertex : mesh.vertices) {
        // The middle of the original quad tells the corners apart, as widening moves them away
        // from it.
        const bool right = vertex.position.x > 5;
        const bool top = vertex.position.y > 10;
        EXPECT_EQ(vertex.position.x, right ? 14 : -4);
        EXPECT_EQ(vertex.position.y, top ? 24 : -4);
        EXPECT_NEAR(vertex.uv0.x, right ? 0.64f : 0.46f, 1e-5f);
        EXPECT_NEAR(vertex.uv0.y, top ? 0.74f : 0.46f, 1e-5f);
        // The remaining channels carry what the glow needs for each glyph: uv1 the margin in atlas
        // units, the tangent the glyph's original rectangle in the atlas, the normal the glow's
        // colour and the depth its alpha, 0x80 or 128 of 255.
        EXPECT_NEAR(vertex.uv1.x, 0.04f, 1e-5f);
        EXPECT_NEAR(vertex.uv1.y, 0.04f, 1e-5f);
        EXPECT_THAT(vertex.tangent, IsVector(Vec4{0.5f, 0.5f, 0.6f, 0.7f}));
        EXPECT_EQ(vertex.normal, Vec3(1, 0, 0));
        EXPECT_NEAR(vertex.position.z, 128 / 255.0f, 1e-3f);
    }
}

TEST_F(TextEffectsTest, AnOutlineDrawsEightCopiesBehindTheText) {
    auto& outline = Get<BetterOutline>(Show("BetterOutline: {color: '#ff000080', distance: [2, 4]}"));
    Mesh mesh;
    mesh.AddQuad({{0, 0}, {10, 20}}, {{0, 0}, {1, 1}}, Color(1, 1, 1, 0.5f));
    // Kept from before the call, because the outline rewrites the mesh.
    const std::vector<Vertex> text(mesh.vertices.begin(), mesh.vertices.end());
    outline.ModifyMesh(mesh);

    ASSERT_EQ(mesh.vertices.size(), 9 * 6);
    ASSERT_EQ(mesh.indices.size(), 9 * 6);
    // The diagonal copies lie at 0.707 of the distance on each axis, 2 becoming 1.414 and 4
    // becoming 2.828; the straight ones use it in full along one axis. The text itself comes last,
    // so it is drawn over the copies.
    const Vec2 offsets[] = {
        {-1.414f, -2.828f}, {-1.414f, 2.828f}, {1.414f, -2.828f}, {1.414f, 2.828f}, {-2, 0}, {2, 0}, {0, -4}, {0, 4}};
    // Each copy has six unshared vertices; this leads them back to the four corners of the
    // original quad.
    const std::uint16_t corners[] = {0, 1, 2, 2, 3, 0};
    for (int copy = 0; copy < 9; ++copy) {
        for (int corner = 0; corner < 6; ++corner) {
            const Vertex& vertex = mesh.vertices[copy * 6 + corner];
            const Vertex& source = text[corners[corner]];
            const Vec2 moved = copy < 8 ? offsets[copy] : Vec2{};
            EXPECT_NEAR(vertex.position.x, source.position.x + moved.x, 1e-2f);
            EXPECT_NEAR(vertex.position.y, source.position.y + moved.y, 1e-2f);
            EXPECT_EQ(vertex.color.WithAlpha(1), copy < 8 ? Color(1, 0, 0) : source.color.WithAlpha(1));
            // The outline's alpha is multiplied by that of the text, 128/255 * 0.5 or about 0.25,
            // so an outline fades together with its text.
            EXPECT_NEAR(vertex.color.a, copy < 8 ? 0.25f : 0.5f, 0.002f);
        }
    }
}

TEST_F(TextEffectsTest, TheLimitShowsTheFirstCharactersWithoutCountingTags) {
    Node& whole = Show("{Rect: {size: [600, 80]}, Text: {text: <b>Hello</b>, align: UpperLeft, stroke: 0}}");
    Node& limited = Show("{Rect: {size: [600, 80]}, Text: {text: <b>Hello</b>, align: UpperLeft, stroke: 0}, "
                         "LimitVisibleCharacters: {count: 3}}");
    const std::vector<Vertex>& all = Get<Text>(whole).GetGeometry().mesh.vertices;
    const std::vector<Vertex>& shown = Get<Text>(limited).GetGeometry().mesh.vertices;
    ASSERT_EQ(all.size(), 20);
    ASSERT_EQ(shown.size(), 12);
    // Three letters keep six indices each. Counting the tags would have used up the limit on "<b>"
    // and shown no letter.
    EXPECT_EQ(Get<Text>(limited).GetGeometry().mesh.indices.size(), 18);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].position, all[i].position);
        EXPECT_EQ(shown[i].uv0, all[i].uv0); // the bold glyphs
    }

    Get<LimitVisibleCharacters>(limited).SetVisibleCharacterCount(5);
    Frames();
    EXPECT_EQ(Get<Text>(limited).GetGeometry().mesh.vertices.size(), 20);

    // In a rich text an image counts as a character.
    Node& rich = Show("{Rect: {size: [600, 80]}, SmartText: {text: 'a<img=soft/>b<img=soft/>'}, "
                      "LimitVisibleCharacters: {count: 2}}");
    // The limit of 2 is used up by 'a' and the first image, each one quad in a mesh of its own.
    EXPECT_EQ(Get<SmartText>(rich).GetGeometry().mesh.vertices.size(), 4);
    EXPECT_EQ(Get<SmartText>(rich).GetGeometry().subMeshes.at(0).mesh.vertices.size(), 4);
}

TEST_F(TextEffectsTest, TheTypewriterTypesTenCharactersASecondAndStartsAgain) {
    Node& node = Show("{Rect: {size: [600, 80]}, Text: {text: Hello world!}, LimitVisibleCharacters: {count: 99}, "
                      "Typewriter: {}}");
    const auto shown = [&] { return Get<Text>(node).GetGeometry().mesh.vertices.size() / 4; };
    // The typewriter takes over the limit from the start, so nothing shows in spite of the count
    // of 99.
    EXPECT_EQ(shown(), 0);
    RunFor(0.5);
    EXPECT_EQ(shown(), 5);
    // After 1.2 seconds in all, the twelve characters are out, the space among them.
    RunFor(0.7);
    EXPECT_EQ(shown(), 12);
    RunFor(0.2);
    // The typing has begun again, and 0.2 seconds are time for two characters at the most.
    EXPECT_LE(shown(), 2);
}

} // namespace
} // namespace vusk::Vorlan
