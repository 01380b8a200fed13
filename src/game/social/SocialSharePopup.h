#pragma once

#include "game/ui/Popup.h"

#include <string>

namespace vusk::engine {
class Image;
class RawImage;
} // namespace vusk::engine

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
};

/// One of the share popup's buttons, for one provider. Every provider reaches the same share sheet.
class SocialShareButton final : public engine::Component {
public:
    static void Describe(engine::Type<SocialShareButton>& type);

    void OnClick();

private:
    std::string m_providerName;
};

} // namespace vusk::game
