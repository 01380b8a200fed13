/*
 * Runs a share from the item to the share sheet. A Share method makes a card with CreateShare,
 * fills it, and hands it to ShareContent, whose routine turns the camera on, opens the popup and
 * waits for it to close. ShareToPlatform then copies the picture and sends it, while EndShare
 * undoes what CreateShare and the routine set up. The current card and the picture are shared
 * state, and either may go away while a routine is waiting, so code checks them again after each
 * wait.
 */
#include "game/social/ZVKShareManager.h"

#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/content/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/social/ShareCards.h"
#include "game/social/SocialShareManager.h"
#include "game/social/SocialSharePopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/loading/GenericErrorPopup.h"
#include "platform/ISocialSharing.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void ZVKShareManager::Describe(engine::Type<ZVKShareManager>& type) {
    type.Base<engine::Component>()
        .Field("camera", &ZVKShareManager::m_camera)
        .Field("canvas", &ZVKShareManager::m_canvas)
        .Field("characterShareTemplate", &ZVKShareManager::m_characterShareTemplate)
        .Field("trapShareTemplate", &ZVKShareManager::m_trapShareTemplate)
        .Field("spellCardShareTemplate", &ZVKShareManager::m_spellCardShareTemplate);
}

void ZVKShareManager::Initialise() {
    // A later template of a kind replaces an earlier one.
    for (ShareObject* share : {static_cast<ShareObject*>(m_characterShareTemplate.Get()),
                               static_cast<ShareObject*>(m_trapShareTemplate.Get()),
                               static_cast<ShareObject*>(m_spellCardShareTemplate.Get())}) {
        if (share) {
            // Keyed by the object's own type, not by the pointer's. CreateShare<TrapShare> looks
            // up typeid(TrapShare), and so finds a template whose actual class is TrapShare.
            m_shareDictionary[std::type_index(typeid(*share))] = share;
        }
    }
    if (m_camera) {
        // The camera stays off between shares; ShareRoutine turns it on and EndShare turns it off.
        m_camera->GetNode().SetActive(false);
    }
}

bool ZVKShareManager::CanShare() {
    return ManagerCollection::Get<ZVKShareManager>() && engine::FindService<platform::ISocialSharing>();
}

bool ZVKShareManager::IsOnline() {
    return Vorlan::NetworkState::CurrentState() == Vorlan::NetworkState::Status::Online;
}

void ZVKShareManager::ShareCharacter(std::shared_ptr<Defender> character, engine::AnimatorId animNameHash,
                                     float animNormalisedTime) {
    // The item is tested first, so a null one makes no card and brings up no offline message
    // either.
    if (auto* card = character ? CreateShare<CharacterShare>() : nullptr) {
        card->Populate(std::move(character), animNameHash, animNormalisedTime);
        ShareContent(*card);
    }
}

void ZVKShareManager::ShareTrap(std::shared_ptr<Trap> trap, engine::AnimatorId animNameHash, float animNormalisedTime) {
    if (auto* card = trap ? CreateShare<TrapShare>() : nullptr) {
        card->Populate(std::move(trap), animNameHash, animNormalisedTime);
        ShareContent(*card);
    }
}

void ZVKShareManager::ShareSpellCard(std::shared_ptr<SpellCard> spellCard) {
    if (auto* card = spellCard ? CreateShare<SpellCardShare>() : nullptr) {
        card->Populate(std::move(spellCard));
        ShareContent(*card);
    }
}

void ZVKShareManager::ShareContent(ShareObject& share) {
    StartRoutine(ShareRoutine(&share));
}

ShareObject* ZVKShareManager::CreateShare(const std::type_info& type) {
    if (!IsOnline()) {
        StartRoutine(ShowOfflineMessage());
        return nullptr;
    }
    if (ShareObject* shown = m_currentShare.Get()) {
        // Cleared before the old card is destroyed, so that nothing which runs during the
        // destruction finds it as the current share. The old card's ShareRoutine also sees by this
        // that the share is no longer its own to end.
        m_currentShare = nullptr;
        shown->GetNode().Destroy();
    }
    const auto found = m_shareDictionary.find(std::type_index(type));
    if (found == m_shareDictionary.end() || !found->second || !m_canvas) {
        Vorlan::ZVKLog::Error("Attempted to get a manager of type: {0} that doesn't exist! Have you added it?",
                              engine::ShortTypeName(type));
        return nullptr;
    }
    engine::Node& card = engine::Instantiate(found->second->GetNode(), &m_canvas->GetNode());
    card.SetLocalScale({1, 1});
    card.SetActive(true);
    m_currentShare = card.GetComponent<ShareObject>();
    // One picture serves successive cards: when a new share replaces a card that is still shown,
    // the texture and the camera's target are kept. After EndShare there is no texture, and the
    // next card makes a new one.
    if (!m_shareTexture && m_camera) {
        m_shareTexture = std::make_shared<engine::Texture>(SHARE_WIDTH, SHARE_HEIGHT);
        m_camera->SetTarget(m_shareTexture);
    }
    return m_currentShare.Get();
}

engine::Routine ZVKShareManager::ShareRoutine(engine::Ref<ShareObject> share) {
    co_await engine::NextFrame();
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    // The card may have been replaced or taken away during the frame that has passed.
    if (!scenes || !share) {
        co_return;
    }
    if (m_camera) {
        m_camera->GetNode().SetActive(true);
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::SocialShare, loaded);
    // The cast gives null when the popup failed to load or is of another class. The card is
    // checked again because loading takes time, and Initialize needs a live one.
    if (auto* popup = dynamic_cast<SocialSharePopup*>(loaded.Get()); popup && share) {
        popup->Initialize(*share);
        co_await popup->WaitForClose();
    }
    // However the popup went, the back key included, the share ends with it, unless another has begun meanwhile.
    if (share && m_currentShare.Get() == share.Get()) {
        EndShare();
    }
}

void ZVKShareManager::ShareToPlatform(ShareObject& shareObject, const std::string& provider) {
    // Checked again here, because the connection may have dropped since CreateShare let the card
    // through.
    if (!IsOnline()) {
        StartRoutine(ShowOfflineMessage());
        return;
    }
    if (!m_shareTexture) {
        return;
    }
    // Comes before DoShare, which is given the Screenshot() that this capture fills. The camera's
    // own texture keeps changing while the popup is open, so a copy is sent.
    shareObject.CaptureScreen(*m_shareTexture);
    SocialShareManager::DoShare(*shareObject.Screenshot(), provider, shareObject.Title(), shareObject.Message());
}

void ZVKShareManager::EndShare() {
    // May be called more than once for a share: with no current card this step is skipped, and the
    // steps below only set again what is already off or empty.
    if (ShareObject* shown = m_currentShare.Get()) {
        m_currentShare = nullptr;
        shown->GetNode().Destroy();
    }
    // Without a target the camera would draw on the screen: it goes before the picture does. The popup keeps its own
    // hold on the picture while it shrinks away.
    if (m_camera) {
        m_camera->GetNode().SetActive(false);
        m_camera->SetTarget(nullptr);
    }
    m_shareTexture = nullptr;
}

engine::Routine ZVKShareManager::ShowOfflineMessage() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::ErrorMessage, loaded);
    if (auto* popup = dynamic_cast<GenericErrorPopup*>(loaded.Get())) {
        popup->Populate("OFFLINE_HEADER", "OFFLINE_POPUP_MESSAGE", GenericErrorPopup::Options::Continue);
        co_await popup->WaitForClose();
    }
}

} // namespace vusk::game
