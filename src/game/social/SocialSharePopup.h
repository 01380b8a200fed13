#pragma once

#include "game/ui/Popup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vusk::engine {
class Image;
class RawImage;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ShareObject;
class ZVKShareManager;

/// Shows the share card as the share camera draws it, live, with the buttons that share it. A tap on the picture is
/// the card's to answer; closing the popup ends the share.
class SocialSharePopup final : public Popup {
public:
    static void Describe(engine::Type<SocialSharePopup>& type);

    /// Tints the mask by the card's rarity.
    void Initialize(ShareObject& share);
    void ShareToPlatform(std::string platform);
    void Close() override;
    void _OnShareImageClicked();

private:
    void OnCreate() override;

    engine::Ref<engine::RawImage> m_rawImage;
    engine::Ref<engine::Image> m_platformMask;
    engine::Ref<ShareObject> m_shareObject;
    engine::Ref<ZVKShareManager> m_shareManager;
};

/// How a share provider's button looks: its name as it stands or by a text key, and its icon.
struct SocialProviderDetails {
    static void Describe(engine::Type<SocialProviderDetails>& type);

    std::string UnlocalizedName;
    std::string LocalisationKey;
    std::shared_ptr<const engine::Sprite> Sprite;
};

/// One of the share popup's buttons, for one provider. Every provider reaches the same share sheet.
class SocialShareButton final : public engine::Component {
public:
    static void Describe(engine::Type<SocialShareButton>& type);

    /// Labels it with the translation of the key, else the name as it stands, else the provider's name in capitals.
    void Initialise(const std::string& providerName, const SocialProviderDetails& providerDetails,
                    std::function<void(const std::string&)> callback);
    /// The callback hears the provider; without one, the popup around the button shares.
    void OnClick();

private:
    engine::Ref<engine::Image> m_iconImage;
    std::vector<engine::Ref<Vorlan::SmartText>> m_providerLabels;
    std::string m_providerName;
    std::function<void(const std::string&)> m_callback;
};

} // namespace vusk::game
