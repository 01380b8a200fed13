/*
 * Assembles the tower in two stages. BuildRooms makes one object per room entry, fills it with
 * scenery, raid anchors and separator lines, and collects the materials; BuildEnvironment then
 * changes only the outdoors, the line sprites and the tints, so it counts on the rooms being there
 * already. Room materials are kept per room and may follow a room's own colour, while facades and
 * lines share one global set that takes the location's tint. The separator images and their
 * sprites are two lists paired by position, and the methods that fill them must agree on the
 * order.
 */
#include "game/dungeon/construction/EnvironmentConstructor.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/construction/RoofInstantiator.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/raids/RaidLocators.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

using namespace engine;

namespace {

constexpr float ROOM_WIDTH = 640;
// The upward offset given to a ceiling line's anchored position, not the line's own thickness.
constexpr float SEPARATOR_HEIGHT = 211;

void DestroyChildren(Node* parent) {
    if (!parent) {
        return;
    }
    // The loop runs over a copy, so the parent's own list may change while children are destroyed.
    const std::vector<Node*> children = parent->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // It goes at the end of the frame; until then it must not be seen beside what replaces it.
        (*child)->SetActive(false);
        (*child)->Destroy();
    }
}

} // namespace

void EnvironmentConstructor::Describe(Type<EnvironmentConstructor>& type) {
    type.Field("data", &EnvironmentConstructor::m_data)
        .Field("roomParent", &EnvironmentConstructor::m_roomParent)
        .Field("roomLocatorsParent", &EnvironmentConstructor::m_roomLocatorsParent)
        .Field("topEnvironmentParent", &EnvironmentConstructor::m_topEnvironmentParent)
        .Field("camera", &EnvironmentConstructor::m_camera)
        .Field("minimumViewHeight", &EnvironmentConstructor::m_minimumViewHeight);
}

// A camera set on the component wins over the shared one. The result is null when neither exists,
// which PositionCamera checks for.
Camera* EnvironmentConstructor::EnvironmentCamera() const {
    if (m_camera) {
        return m_camera.Get();
    }
    const auto cameras = Cameras::Instance();
    return cameras ? cameras->EnvironmentCamera() : nullptr;
}

// The pointer leads into m_roomMaterials, so it must not be kept across BuildRooms, which empties
// that list.
const RoomMaterials* EnvironmentConstructor::MaterialsOf(int room) const {
    return room >= 0 && room < std::ssize(m_roomMaterials) ? &m_roomMaterials[static_cast<std::size_t>(room)] : nullptr;
}

void EnvironmentConstructor::ClearRooms() {
    if (m_roomParent) {
        DestroyChildren(&m_roomParent->GetNode());
    }
    // The raid anchors were moved out from under their rooms, so destroying the rooms does not
    // take them along.
    DestroyChildren(m_roomLocatorsParent.Get());
    m_roomMaterials.clear();
    m_globalMaterials = RoomMaterials();
}

// Starts from nothing each time, so a second call replaces the tower instead of adding to it. It
// leaves the tints and the outdoors to BuildEnvironment.
void EnvironmentConstructor::BuildRooms(bool /*isPVEEvent*/) {
    ClearRooms();
    if (!m_roomParent || !m_data.baseRoomTemplate) {
        Vorlan::ZVKLog::Error("EnvironmentConstructor has no rooms to build");
        return;
    }
    m_roomParent->Configure(m_data.roomSpacing);
    m_roomMaterials.reserve(m_data.rooms.size());
    for (int i = 0; i < std::ssize(m_data.rooms); ++i) {
        Node& room = Instantiate(*m_data.baseRoomTemplate, &m_roomParent->GetNode());
        room.SetName("Room_" + std::to_string(i));
        // With the default spacing of -420, room 2 stands at -(-420) * 2 = 840 and the roof room,
        // 7, at 2940.
        room.SetLocalPosition({0, -m_data.roomSpacing * static_cast<float>(i), 0});
        room.SetLocalScale({1, 1});
        RectTransform& rect = RectTransform::Of(room);
        rect.SetSizeDelta({ROOM_WIDTH, rect.SizeDelta().y});
        if (auto* canvas = room.GetComponent<Canvas>()) {
            canvas->SetWorldCamera(EnvironmentCamera());
            // Counting from i + 1 gives room 0 a whole offset of its own: with the default 1000 it
            // sorts at 1000 and room 7 at 8000.
            canvas->SetSortingOrder(m_data.roomSortOffset * (i + 1));
        }
        // The set is added before the RoomUI check, so a room that is skipped below still holds
        // its place and set i goes on matching m_data.rooms[i] in TintEnvironment.
        RoomMaterials& materials = m_roomMaterials.emplace_back();
        BuiltRoom built = BuildRoom(room, m_data.rooms[static_cast<std::size_t>(i)], materials, i);
        auto* roomUI = room.GetComponent<RoomUI>();
        if (!roomUI) {
            Vorlan::ZVKLog::Error("The room template has no RoomUI");
            continue;
        }
        RoofInstantiator* roof = nullptr;
        // For the roof room both keys name the same object, the one expected to carry the
        // RoofInstantiator.
        if (i == ROOF_ROOM && built["unpurchased"]) {
            roof = built["unpurchased"]->GetComponent<RoofInstantiator>();
        }
        // Reading a part that BuildRoom did not make inserts an empty reference under its key, so
        // missing scenery arrives here as null.
        roomUI->InitialiseRoomVisuals(built["unpurchased"].Get(), built["purchased"].Get(), built["facade"].Get(),
                                      roof);
        BuildRoomLocators(i, *roomUI);
        m_roomParent->AddRoom(*roomUI);
        // The roof comes after AddRoom, since it goes on to ask the room for its index. The facade
        // already built is handed over to serve as the current location's, which keeps the roof
        // from making a second one.
        if (roof) {
            roof->Initialize(*this, room.Find("2D"), built["facade"].Get(), roomUI, false);
        }
    }
    // The sprites must be chosen before BuildDividers runs, because a line is recorded for later
    // changes only if it has a sprite at that moment.
    if (!m_data.locations.empty()) {
        UpdateDividerSprites(m_data.locations[static_cast<std::size_t>(CheckedIndex(m_currentEnvironmentIndex))]);
    }
    BuildDividers();
    if (m_roomParent->Count() > 0) {
        PositionCamera(m_roomParent->GetRoom(0)->GetNode());
    }
}

// Returns the parts that the RoomUI and the roof need, by name. "purchased" and "unpurchased" are
// the 3D scenery; the canvas pieces made from purchasedTemplate and unPurchasedTemplate are
// spawned but not returned.
EnvironmentConstructor::BuiltRoom EnvironmentConstructor::BuildRoom(Node& roomObject, const RoomData& roomData,
                                                                    RoomMaterials& materials, int index) {
    BuiltRoom built;
    Node* twoD = roomObject.Find("2D");
    Node* threeD = roomObject.Find("3D");
    if (!twoD || !threeD) {
        Vorlan::ZVKLog::Error("The room template lacks its 2D or 3D part");
        return built;
    }
    if (roomData.facadeTemplate) {
        Node& facade = Spawn2DUI(*twoD, *roomData.facadeTemplate);
        // The facade takes over RoomUI's place among the siblings instead of staying last, where
        // it was spawned.
        if (const Node* ui = twoD->Find("RoomUI")) {
            facade.SetSiblingIndex(ui->SiblingIndex());
        }
        // Being in the global set, the facade takes the location's tint even where the room has a
        // colour override.
        m_globalMaterials.AddInTransform(facade);
        if (auto* canvas = facade.GetComponent<Canvas>()) {
            canvas->SetOverrideSorting(true);
        }
        built["facade"] = &facade;
    }
    if (m_data.purchasedTemplate) {
        Spawn2DUI(*twoD, *m_data.purchasedTemplate);
    }
    if (m_data.unPurchasedTemplate) {
        Spawn2DUI(*twoD, *m_data.unPurchasedTemplate);
    }
    // The roof room falls back to the common darkenator when it has none of its own.
    const Ref<Node>& darkenator = index == ROOF_ROOM && m_data.roofDarkenatorTemplate ? m_data.roofDarkenatorTemplate
                                                                                      : m_data.roomDarkenatorTemplate;
    if (darkenator) {
        // Unlike the scenery, the darkenator keeps the position set in its template.
        Spawn3DChild(*threeD, *darkenator, false);
    }
    if (roomData.roomTemplate) {
        Node& purchased = Spawn3DChild(*threeD, *roomData.roomTemplate, true);
        materials.AddInTransform(purchased);
        built["purchased"] = &purchased;
    }
    if (roomData.unpurchasedRoomTemplate) {
        Node& unpurchased = Spawn3DChild(*threeD, *roomData.unpurchasedRoomTemplate, true);
        materials.AddInTransform(unpurchased);
        // Both versions of the room exist from the start; the unbought one begins hidden so that
        // they do not show together.
        unpurchased.SetActive(false);
        built["unpurchased"] = &unpurchased;
    }
    if (index == ROOF_ROOM) {
        // The roof room is one object that holds every location's roof.
        built["unpurchased"] = built["purchased"];
    }
    return built;
}

void EnvironmentConstructor::BuildRoomLocators(int index, RoomUI& room) {
    Node* threeD = room.GetNode().Find("3D");
    if (!m_data.raidLocatorsTemplate || !threeD) {
        return;
    }
    // The anchors are first placed at the room's 3D origin and then moved to the common parent
    // with their position kept, so they still line up with the room. Without that parent they stay
    // in the room.
    Node& locators = Spawn3DChild(*threeD, *m_data.raidLocatorsTemplate, true);
    if (m_roomLocatorsParent) {
        locators.SetParentKeepingPosition(m_roomLocatorsParent.Get());
    }
    locators.SetName("Room_" + std::to_string(index));
    auto* raidLocators = locators.GetComponent<RaidLocators>();
    room.InitialiseLocators(raidLocators);
}

Node& EnvironmentConstructor::Spawn2DUI(Node& parent, const Node& original) {
    Node& copy = Instantiate(original, &parent);
    copy.SetLocalPosition({});
    if (auto* rect = copy.GetComponent<RectTransform>()) {
        rect->SetSizeDelta({});
        rect->SetAnchoredPosition({});
    }
    return copy;
}

Node& EnvironmentConstructor::Spawn3DChild(Node& parent, const Node& original, bool resetPosition) {
    Node& copy = Instantiate(original, &parent);
    if (resetPosition) {
        copy.SetLocalPosition({});
    }
    return copy;
}

// Holds one sprite per line that changes with the location. Eight rooms give 8 - 2 = 6 entries:
// number 0 for the entrance and 1 to 5 for the floors above it. With fewer than three rooms the
// list stays empty.
void EnvironmentConstructor::UpdateDividerSprites(const LocationData& location) {
    m_dividerSprites.clear();
    const int count = static_cast<int>(m_data.rooms.size()) - 2;
    for (int i = 0; i < count; ++i) {
        m_dividerSprites.push_back(i == 0 && location.entranceSeparatorImage ? location.entranceSeparatorImage
                                                                             : location.roomSeperatorImage);
    }
}

void EnvironmentConstructor::BuildDividers() {
    m_dividers.clear();
    if (!m_data.roomSeperatorTemplate || !m_roomParent) {
        return;
    }
    // An index of -1, or one without a sprite, leaves the template's own picture and keeps the
    // image out of m_dividers, so a change of location passes it by.
    auto place = [this](Node& twoD, int spriteIndex, bool atCeiling) {
        Node& separator = Instantiate(*m_data.roomSeperatorTemplate, &twoD);
        auto* image = separator.GetComponent<Image>();
        if (image && spriteIndex >= 0 && spriteIndex < std::ssize(m_dividerSprites) &&
            m_dividerSprites[static_cast<std::size_t>(spriteIndex)]) {
            image->SetSprite(m_dividerSprites[static_cast<std::size_t>(spriteIndex)]);
            m_dividers.emplace_back(image);
        }
        // The new line is already counted here, so this leaves three siblings after it: with 7
        // children it goes to index 3. The lower bound serves canvases with fewer than four.
        separator.SetSiblingIndex(std::max(0, twoD.ChildCount() - 4));
        m_globalMaterials.AddInTransform(separator);
        if (atCeiling) {
            RectTransform::Of(separator).SetAnchoredPosition({0, SEPARATOR_HEIGHT});
        }
    };
    // The two topmost rooms get no line of their own. With eight rooms, i runs from 0 to 5; the
    // entrance is recorded first and then rooms 1 to 5, the same order as the sprites.
    for (int i = 0; i <= m_roomParent->Count() - 3; ++i) {
        Node* twoD = m_roomParent->GetRoom(i)->GetNode().Find("2D");
        if (!twoD) {
            continue;
        }
        // Room 0's ceiling keeps the template's line in every location; the one below it is the entrance's.
        place(*twoD, i > 0 ? i : -1, true);
        if (i == 0) {
            place(*twoD, 0, false);
        }
    }
}

void EnvironmentConstructor::UpdateDividerImages() {
    // Pairing by position holds only while the lists are equally long. An image that was not
    // recorded at build time would shift the rest, so nothing is changed then.
    if (m_dividers.empty() || m_dividers.size() != m_dividerSprites.size()) {
        return;
    }
    for (std::size_t k = 0; k < m_dividers.size(); ++k) {
        if (m_dividers[k]) {
            m_dividers[k]->SetSprite(m_dividerSprites[k]);
        }
    }
}

// The fallback 0 is returned even when there are no locations at all, so callers must rule out an
// empty list before they index with it.
int EnvironmentConstructor::CheckedIndex(int index) const {
    if (index < 0 || index >= std::ssize(m_data.locations)) {
        Vorlan::ZVKLog::Warning("Trying to build a location out of bounds! (defaulting to 0) : {0}", index);
        return 0;
    }
    return index;
}

void EnvironmentConstructor::BuildEnvironment(int index, bool isPVEEventEnvironment) {
    // Remembered before any early return, so CurrentEnvironmentIndex answers with the request even
    // when there is nothing to show.
    m_currentEnvironmentIndex = index;
    if (m_data.locations.empty()) {
        return;
    }
    const int shown = CheckedIndex(index);
    const bool eventLook = isPVEEventEnvironment && !m_data.pveEventLocations.empty();
    Vorlan::ZVKLog::Debug(eventLook ? "Using event location 0! index {0}" : "Using normal location {0}", index);
    // The event replaces the outdoors, the lines and the main tint, but `shown` still names the
    // normal location, and the rooms' colour overrides are looked up by it.
    const LocationData& look =
        eventLook ? m_data.pveEventLocations.front() : m_data.locations[static_cast<std::size_t>(shown)];
    // Must come before the new outdoors is made, as it removes whatever stands under that parent.
    ClearEnvironment();
    if (m_topEnvironmentParent && look.topEnvironmentTemplate) {
        Instantiate(*look.topEnvironmentTemplate, m_topEnvironmentParent.Get()).SetLocalPosition({});
    }
    UpdateDividerSprites(look);
    UpdateDividerImages();
    TintEnvironment(shown, look.locationTint);
}

void EnvironmentConstructor::ClearEnvironment() {
    DestroyChildren(m_topEnvironmentParent.Get());
}

// Expects an index of 0 or more, which CheckedIndex provides. A room with two overrides uses them
// for locations 0 and 1 and takes the main tint from location 2 on.
void EnvironmentConstructor::TintEnvironment(int locationIndex, Color mainTint) {
    for (std::size_t i = 0; i < m_roomMaterials.size() && i < m_data.rooms.size(); ++i) {
        const auto& overrides = m_data.rooms[i].locationColorOverrides;
        m_roomMaterials[i].SetTint(
            std::ssize(overrides) > locationIndex ? overrides[static_cast<std::size_t>(locationIndex)] : mainTint);
    }
    m_globalMaterials.SetTint(mainTint);
}

void EnvironmentConstructor::PositionCamera(const Node& room) {
    Camera* camera = EnvironmentCamera();
    if (!camera) {
        return;
    }
    const float xMin = -ROOM_WIDTH / 2;
    // Half the field of view, turned from degrees to radians; its tangent is half the visible
    // height per unit of distance, and times the aspect it is half the width. At 60 degrees and
    // 640x1136, 320 / (0.577 * 0.563) gives about 984, where the view is 1136 high. At aspect 1
    // the width alone would ask for about 554, and a minimum height of 1136 brings it back to 984.
    const float halfView = std::tan(camera->FieldOfView() * 3.14159265f / 180 / 2);
    // The camera stands back just so far that the room's width fills the view. On the design size (640x1136) and on
    // any taller screen that is all, and no band shows beside the tower. A wider screen would then see less height
    // than the design size does, too little for the first room, the next room's sign and the entrance between the
    // bars; there the camera steps back until the view is as tall as the minimum view height. That is the design
    // size's own height of view, so that a wide screen frames the tower as the design size does, night either side
    // of it, and the design size's own fit is left exact.
    const float distance =
        std::max(std::abs(xMin / (halfView * camera->Aspect())), m_minimumViewHeight / 2 / std::max(halfView, 0.01f));
    Node& node = camera->GetNode();
    const Vec3 position = node.Position();
    // Only the depth changes, so the camera keeps its place along the tower.
    node.SetPosition({position.x, position.y, room.Position().z - distance});
}

} // namespace vusk::game
