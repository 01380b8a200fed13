#include "engine/canvas/StageView.h"

#include "engine/canvas/Canvas.h"
#include "engine/content/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <set>

namespace vusk::engine {

namespace {

// The stages stand in a row far to the left of the origin, where no scene of the game reaches, each in a square of
// its own so that no stage's camera sees into another's.
constexpr float STAGE_ROW_START = -200'000;
constexpr float STAGE_SPACING = 8'000;
// A picture larger than this would be a mistake in the content; it is drawn coarser instead.
constexpr int LARGEST_PICTURE = 2048;
// The camera stands back from the content's plane, which it cannot see itself.
constexpr float CAMERA_DISTANCE = 1'000;

std::set<int>& PlacesInUse() {
    static std::set<int> places;
    return places;
}

int TakePlace() {
    std::set<int>& used = PlacesInUse();
    int place = 0;
    while (used.contains(place)) {
        ++place;
    }
    used.insert(place);
    return place;
}

int PictureSide(float units, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::ceil(units * pixelsPerUnit)), 1, LARGEST_PICTURE);
}

} // namespace

void StageView::Describe(Type<StageView>& type) {
    type.Base<Graphic>()
        .Field("origin", &StageView::m_origin)
        .Field("scale", &StageView::m_scale)
        .Field("clear", &StageView::m_clear);
}

Vec3 StageView::StagePosition() const {
    return {STAGE_ROW_START - STAGE_SPACING * static_cast<float>(m_place), 0, 0};
}

Node& StageView::Content() {
    if (m_content) {
        return *m_content;
    }
    m_place = TakePlace();
    Node& stage = Node::Create(GetNode().Name() + " stage", GetNode().GetScene());
    stage.SetLocalPosition(StagePosition());
    Node& content = Node::Create("Content", &stage);
    content.SetLocalPosition({m_origin, 0});
    content.SetLocalScale({m_scale, m_scale});
    Node& eye = Node::Create("Camera", &stage);
    m_camera = &eye.AddComponent<Camera>();
    m_camera->SetOrthographic(true);
    m_camera->SetClearColor(m_clear);
    m_stage = &stage;
    m_content = &content;
    stage.SetActive(GetNode().IsActive() && IsEnabled());
    Fit();
    return content;
}

std::optional<Vec3> StageView::ScreenToWorld(Vec2 screenPosition) const {
    const Canvas* canvas = GetCanvas();
    const std::optional<Vec2> local = GetRect().ScreenToLocal(screenPosition, canvas ? canvas->EventCamera() : nullptr);
    if (!local || !GetRect().LocalRect().Contains(*local)) {
        return std::nullopt;
    }
    return StagePosition() + Vec3(*local, 0);
}

void StageView::Fit() {
    if (!m_camera) {
        return;
    }
    const Rect area = GetRect().LocalRect();
    const Canvas* canvas = GetCanvas();
    const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1;
    const int width = PictureSide(area.Width(), pixelsPerUnit);
    const int height = PictureSide(area.Height(), pixelsPerUnit);
    m_camera->GetNode().SetLocalPosition({area.Centre(), -CAMERA_DISTANCE});
    m_camera->SetOrthographicSize(std::max(area.Height(), 1.0f) / 2);
    if (!m_picture || m_picture->Width() != width || m_picture->Height() != height) {
        // The picture follows the screen's density, so that the content is as sharp as the interface around it.
        m_picture = std::make_shared<Texture>(width, height);
        m_camera->SetTarget(m_picture);
        MarkMeshDirty();
    }
}

void StageView::Populate(Geometry& geometry) {
    if (m_picture) {
        geometry.mesh.AddQuad(GetRect().LocalRect(), {{0, 0}, {1, 1}});
    }
}

const Texture* StageView::MainTexture() const {
    return m_picture.get();
}

void StageView::OnEnable() {
    Graphic::OnEnable();
    if (m_stage) {
        m_stage->SetActive(true);
    }
}

void StageView::OnDisable() {
    Graphic::OnDisable();
    if (m_stage) {
        m_stage->SetActive(false);
    }
}

void StageView::OnDestroy() {
    if (m_stage) {
        m_stage->Destroy();
    }
    if (m_place >= 0) {
        PlacesInUse().erase(m_place);
        m_place = -1;
    }
}

void StageView::OnLateUpdate() {
    if (!m_camera) {
        return;
    }
    // An empty stage costs no drawing.
    m_camera->SetEnabled(m_content && m_content->ChildCount() > 0);
    Fit();
}

void StageView::OnRectResized() {
    Graphic::OnRectResized();
    Fit();
}

} // namespace vusk::engine
