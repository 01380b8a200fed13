#pragma once

#include "engine/animation/AnimatorId.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"

#include <map>
#include <memory>
#include <typeindex>

namespace vusk::engine {
class Camera;
class Canvas;
class Texture;
} // namespace vusk::engine

namespace vusk::game {

class CharacterShare;
class Defender;
class ShareObject;
class SpellCard;
class SpellCardShare;
class Trap;
class TrapShare;

/// Shares a picture of one of the player's monsters, traps or spell cards. It builds the item's card from a
/// template, has its own camera draw the card into an 800 by 400 picture off screen, and opens the share popup, which
/// shows that picture live. The popup's share button hands a copy to the device's share sheet with the card's
/// message and the game's link. Offline, the offline message comes instead, and nothing is made or shared.
///
/// One card at a time: a new share takes the old card away, and closing the popup takes away the card and the picture.
class ZVKShareManager final : public engine::Component, public IInitialised {
public:
    static constexpr int SHARE_WIDTH = 800;
    static constexpr int SHARE_HEIGHT = 400;

    static void Describe(engine::Type<ZVKShareManager>& type);

    void Initialise() override;
    void Shutdown() override {}

    /// Whether the device has a share sheet; the buttons that share are hidden while it has none.
    static bool CanShare();

    /// The monster's detail screen gives the pose its figure holds there; the card's figure keeps its own.
    void ShareCharacter(std::shared_ptr<Defender> character, engine::AnimatorId animNameHash, float animNormalisedTime);
    void ShareTrap(std::shared_ptr<Trap> trap, engine::AnimatorId animNameHash, float animNormalisedTime);
    void ShareSpellCard(std::shared_ptr<SpellCard> spellCard);
    /// Opens the popup for a card that is already made.
    void ShareContent(ShareObject& share);
    /// Hands the card's picture, as it is now, to the share sheet. The provider does not change what is sent.
    void ShareToPlatform(ShareObject& shareObject, const std::string& provider);
    /// Takes away the card and the share picture.
    void EndShare();

    /// A new card of that kind under the sharing canvas; none when offline, or when no template of it is set.
    template <class T>
    T* CreateShare() {
        return static_cast<T*>(CreateShare(typeid(T)));
    }

    engine::Canvas* SharingCanvas() const { return m_canvas.Get(); }
    ShareObject* CurrentShare() const { return m_currentShare.Get(); }
    engine::Camera* Camera() const { return m_camera.Get(); }
    /// The picture that the camera draws into while a share is open; null otherwise.
    const std::shared_ptr<engine::Texture>& ShareTexture() const { return m_shareTexture; }

private:
    ShareObject* CreateShare(const std::type_info& type);
    engine::Routine ShareRoutine(engine::Ref<ShareObject> share);
    engine::Routine ShowOfflineMessage();
    static bool IsOnline();

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<CharacterShare> m_characterShareTemplate;
    engine::Ref<TrapShare> m_trapShareTemplate;
    engine::Ref<SpellCardShare> m_spellCardShareTemplate;

    std::map<std::type_index, engine::Ref<ShareObject>> m_shareDictionary;
    engine::Ref<ShareObject> m_currentShare;
    std::shared_ptr<engine::Texture> m_shareTexture;
};

} // namespace vusk::game
