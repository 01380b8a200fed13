/*
 * Shows the current share's picture and carries presses on its provider buttons to
 * ZVKShareManager. OnCreate takes the card and the picture from the manager, so a share has to be
 * under way before the popup loads; Initialize then sets the card again and adds the tint. A press
 * runs from the button's OnClick, through its callback or the popup around it, to ShareToPlatform
 * and on to the manager. Close ends the share there, which takes the card and the manager's
 * picture away.
 */
#include "game/social/SocialSharePopup.h"

#include "base/Culture.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "engine/render/Texture.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/social/ShareObject.h"
#include "game/social/ZVKShareManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void SocialSharePopup::Describe(engine::Type<SocialSharePopup>& type) {
    type.Base<Popup>()
        .Field("rawImage", &SocialSharePopup::m_rawImage)
        .Field("platformMask", &SocialSharePopup::m_platformMask)
        .Action("ShareToPlatform", &SocialSharePopup::ShareToPlatform)
        .Action("_OnShareImageClicked", &SocialSharePopup::_OnShareImageClicked);
}

void SocialSharePopup::OnCreate() {
    Popup::OnCreate();
    m_shareManager = ManagerCollection::Get<ZVKShareManager>();
    ZVKShareManager* shares = m_shareManager.Get();
    if (shares) {
        // Set here as well as in Initialize, so that a press on a share button already has a card
        // to work with before Initialize runs.
        m_shareObject = shares->CurrentShare();
    }
    if (m_rawImage) {
        // Without a share under way there is no picture, and a picture frame with no texture would be drawn as a
        // white block: the frame's dark backing shows instead.
        const std::shared_ptr<engine::Texture> picture = shares ? shares->ShareTexture() : nullptr;
        m_rawImage->SetTexture(picture);
        m_rawImage->GetNode().SetActive(picture != nullptr);
    }
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::Social, Tracking::Button::AccessedScreenWithButton);
}

void SocialSharePopup::Initialize(ShareObject& share) {
    // Stored before the rarity is looked up: when the look-up fails, the mask goes without its
    // tint but the card can still be shared.
    m_shareObject = &share;
    const auto looks = ManagerCollection::Get<CollectableVisualsManager>();
    const RarityVisualDefinition* rarity = looks ? looks->GetRarityByRarity(share.Rarity()) : nullptr;
    if (!rarity) {
        Vorlan::ZVKLog::Error("Can not find Rarity for {0}", ToString(share.Rarity()));
        return;
    }
    if (m_platformMask) {
        m_platformMask->SetColor(rarity->InfoPopupBackPanelColor());
    }
}

void SocialSharePopup::ShareToPlatform(std::string platform) {
    // With the manager or the card gone nothing is shared, yet the press is still tracked below.
    if (ZVKShareManager* shares = m_shareManager.Get(); shares && m_shareObject) {
        shares->ShareToPlatform(*m_shareObject, platform);
    }
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::Social, Tracking::Button::PressesButton);
}

void SocialSharePopup::Close() {
    Popup::Close();
    if (ZVKShareManager* shares = m_shareManager.Get()) {
        // ShareRoutine also ends the share once the popup has closed. It finds no current card by
        // then and leaves things as they are.
        shares->EndShare();
    }
}

void SocialSharePopup::_OnShareImageClicked() {
    ZVKShareManager* shares = m_shareManager.Get();
    // Asks the manager rather than m_shareObject, so a tap that arrives after EndShare, while the
    // popup is still closing, finds no card and does nothing.
    if (ShareObject* share = shares ? shares->CurrentShare() : nullptr) {
        share->OnClicked();
    }
}

void SocialProviderDetails::Describe(engine::Type<SocialProviderDetails>& type) {
    type.Field("unlocalizedName", &SocialProviderDetails::UnlocalizedName)
        .Field("localisationKey", &SocialProviderDetails::LocalisationKey)
        .Field("sprite", &SocialProviderDetails::Sprite);
}

void SocialShareButton::Describe(engine::Type<SocialShareButton>& type) {
    type.Base<engine::Component>()
        .Field("iconImage", &SocialShareButton::m_iconImage)
        .Field("providerLabels", &SocialShareButton::m_providerLabels)
        .Field("providerName", &SocialShareButton::m_providerName)
        .Action("OnClick", &SocialShareButton::OnClick);
}

void SocialShareButton::Initialise(const std::string& providerName, const SocialProviderDetails& providerDetails,
                                   std::function<void(const std::string&)> callback) {
    if (m_iconImage) {
        m_iconImage->SetSprite(providerDetails.Sprite);
    }
    m_providerName = providerName;
    m_callback = std::move(callback);
    // The provider's name is the last resort: with neither a key nor a plain name, "mail" is shown
    // as "MAIL". Capitals follow the invariant culture, so the device's language does not change
    // them.
    const std::string label = !providerDetails.LocalisationKey.empty()
                                  ? Vorlan::Localisation::Translate(providerDetails.LocalisationKey)
                              : !providerDetails.UnlocalizedName.empty() ? providerDetails.UnlocalizedName
                                                                         : Culture::Invariant().ToUpper(providerName);
    for (const engine::Ref<Vorlan::SmartText>& text : m_providerLabels) {
        if (text) {
            text->SetText(label);
        }
    }
}

void SocialShareButton::OnClick() {
    // A button that was set up in content without Initialise has no callback. It takes its name
    // from the providerName field and hands the press to the popup above it; with no such popup,
    // the press does nothing.
    if (m_callback) {
        m_callback(m_providerName);
    } else if (auto* popup = GetNode().GetComponentInParent<SocialSharePopup>()) {
        popup->ShareToPlatform(m_providerName);
    }
}

} // namespace vusk::game
