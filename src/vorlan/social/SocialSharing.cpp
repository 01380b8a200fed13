/*
 * Sends texts and screenshots to the device's share sheet and reports posts that went out. A
 * screenshot passes from DoSocialScreenshot through the capture callback to ShareTexture, which
 * starts the PNG encoding on another thread, and then to HandOver, which gives the bytes to the
 * sheet. The content id is kept in shared state from the start of a screenshot share, so that
 * OnPostSent can raise it with the channel.
 */
#include "vorlan/social/SocialSharing.h"

#include "base/Guid.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/content/Type.h"
#include "platform/ISocialSharing.h"
#include "vorlan/core/Screenshot.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::Vorlan {
namespace {

struct SharedState {
    Event<const std::string&, const std::string&> shared;
    std::string content;
};

platform::ISocialSharing* Sheet() {
    return engine::FindService<platform::ISocialSharing>();
}

} // namespace

// The strings are the names the handlers are registered under; renaming a method does not change
// them.
void SocialSharing::Describe(engine::Type<SocialSharing>& type) {
    type.Base<engine::Component>()
        .Action("OnPostSent", &SocialSharing::OnPostSent)
        .Action("OnPostFailed", &SocialSharing::OnPostFailed);
}

Event<const std::string&, const std::string&>& SocialSharing::OnSocialShared() {
    return engine::Global<SharedState>().shared;
}

std::string& SocialSharing::Content() {
    return engine::Global<SharedState>().content;
}

void SocialSharing::ShareMessage(const std::string& /*generic_message*/, const std::string& twitter_message,
                                 const std::string& app_url) {
    if (auto* sheet = Sheet()) {
        sheet->ShareText(twitter_message + " " + app_url);
    }
}

void SocialSharing::DoSocialScreenshot(engine::Camera* camera, engine::Rect area, float constrainAspectRatio,
                                       const std::string& facebookText, const std::string& twitterText,
                                       const std::string& shareLink, const std::optional<std::string>& localStorageName,
                                       const std::string& contentId) {
    // There is one id for all shares, so a later screenshot share replaces it.
    Content() = contentId;
    ScreenshotShareInfo info{.TheCamera = camera,
                             .ScreenshotAreaZeroToOne = area,
                             .ConstrainAspectRatio = constrainAspectRatio,
                             .FacebookShareText = facebookText,
                             .TwitterShareText = twitterText,
                             .ShareLink = shareLink,
                             .LocalStorageName = localStorageName};
    Instance();
    // The callback keeps its own copy of info, because this function's locals are gone by the time
    // a later capture arrives. A null picture ends the share.
    Screenshot::GetScreenShot(area, constrainAspectRatio, [info](std::shared_ptr<engine::Bitmap> picture) {
        if (picture) {
            ShareTexture(info, *picture);
        }
    });
}

// Each call makes a new name, so call it once per picture. The prefix "party" gives
// "party_ScreenShot_", then the GUID and ".png".
std::string SocialSharing::NewFileName(const std::optional<std::string>& localStorageName) {
    return localStorageName.value_or("") + "_ScreenShot_" + Guid::NewGuid().ToString() + ".png";
}

// Checks for a sheet first, so nothing is encoded in vain. The encoding task copies the bitmap
// because the caller's reference may end before the task does.
void SocialSharing::ShareTexture(const ScreenshotShareInfo& info, const engine::Bitmap& texture) {
    if (!Sheet()) {
        return;
    }
    // Encoding takes longer than a frame may: it runs beside the frames, and the sheet gets the picture once it is
    // done.
    std::future<std::vector<std::uint8_t>> png =
        std::async(std::launch::async, [picture = texture] { return picture.ToPng(); });
    SocialSharing& self = *Instance();
    self.StartRoutine(self.HandOver(std::move(png), NewFileName(info.LocalStorageName),
                                    info.TwitterShareText + " " + info.ShareLink));
}

// The parameters are taken by value because the routine is suspended and outlives the call that
// started it.
engine::Routine SocialSharing::HandOver(std::future<std::vector<std::uint8_t>> png, std::string fileName,
                                        std::string text) {
    // Always the next frame, whatever the machine's speed, so that a scripted run goes the same way every time; that
    // frame waits for whatever of the encoding is left.
    co_await engine::NextFrame();
    // Blocks until the encoding ends and rethrows any exception from it. The future can be read
    // only once.
    std::vector<std::uint8_t> bytes = png.get();
    if (auto* sheet = Sheet()) {
        sheet->ShareImage(bytes, fileName, text);
    }
}

void ScreenRecorder::Describe(engine::Type<ScreenRecorder>& type) {
    type.Base<engine::Component>();
}

void SocialSharing::OnPostSent(std::string channel) {
    ZVKLog::Debug("SocialShareManager: OnPostSent(): channel={0}\n", channel);
    OnSocialShared().Raise(channel, Content());
}

// A failure is only logged: no event is raised and Content stays as it was.
void SocialSharing::OnPostFailed(std::string error) {
    ZVKLog::Debug("SocialShareManager: OnPostFailed(): error={0}\n", error);
}

} // namespace vusk::Vorlan
