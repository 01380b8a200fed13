/*
 * Turns a share card's picture and message into one call to the platform's sharing code, with the
 * same text for both networks and the game's short link added.
 */
#include "game/social/SocialShareManager.h"

#include "game/social/Links.h"
#include "vorlan/social/SocialSharing.h"

namespace vusk::game {

void SocialShareManager::DoShare(const engine::Bitmap& texture, const std::string& /*provider*/,
                                 const std::string& /*subject*/, const std::string& message) {
    Vorlan::SocialSharing::ScreenshotShareInfo info;
    info.FacebookShareText = message;
    info.TwitterShareText = message;
    info.ShareLink = Links::ShortLink();
    Vorlan::SocialSharing::ShareTexture(info, texture);
}

} // namespace vusk::game
