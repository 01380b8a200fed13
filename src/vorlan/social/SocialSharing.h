#pragma once

#include "base/Event.h"
#include "engine/math/Rect.h"
#include "engine/render/Bitmap.h"
#include "engine/routine/Routine.h"
#include "vorlan/core/Singleton.h"

#include <future>
#include <optional>
#include <string>

namespace vusk::engine {
class Camera;
}

namespace vusk::Vorlan {

/// Shares a text, or a picture with a text, through the device's share sheet, where the player picks the app that
/// takes it. Every picture is kept as a file of its own. Without a share sheet on the device nothing is shared.
class SocialSharing final : public Singleton<SocialSharing> {
public:
    /// What a screenshot share takes.
    struct ScreenshotShareInfo {
        /// Carried along; the capture reads the screen.
        engine::Camera* TheCamera = nullptr;
        engine::Rect ScreenshotAreaZeroToOne;
        /// Width over height; 0 for none.
        float ConstrainAspectRatio = 0;
        /// Carried along; the other text is the one sent.
        std::string FacebookShareText;
        std::string TwitterShareText;
        /// Follows the text, after a blank.
        std::string ShareLink;
        /// Begins the picture's file name; none for no prefix.
        std::optional<std::string> LocalStorageName;
    };

    static void Describe(engine::Type<SocialSharing>& type);

    /// Raised with the channel and Content when the device says that a post went out.
    static Event<const std::string&, const std::string&>& OnSocialShared();
    /// What is being shared, as DoSocialScreenshot was told.
    static std::string& Content();

    /// `generic_message` is not sent; the other goes with the address after it.
    static void ShareMessage(const std::string& generic_message, const std::string& twitter_message,
                             const std::string& app_url);
    /// Captures the area at the end of the frame and shares it.
    static void DoSocialScreenshot(engine::Camera* camera, engine::Rect area, float constrainAspectRatio,
                                   const std::string& facebookText, const std::string& twitterText,
                                   const std::string& shareLink, const std::optional<std::string>& localStorageName,
                                   const std::string& contentId);
    /// The picture reaches the share sheet on a later frame.
    static void ShareTexture(const ScreenshotShareInfo& info, const engine::Bitmap& texture);

    /// The picture's file name: the prefix, "_ScreenShot_", a new GUID and ".png".
    static std::string NewFileName(const std::optional<std::string>& localStorageName);

    /// The device's word on a post.
    void OnPostSent(std::string channel);
    void OnPostFailed(std::string error);

private:
    engine::Routine HandOver(std::future<std::vector<std::uint8_t>> png, std::string fileName, std::string text);
};

/// Recording the screen, which this device does not offer: every call does nothing, and no preview comes.
class ScreenRecorder final : public Singleton<ScreenRecorder> {
public:
    static void Describe(engine::Type<ScreenRecorder>& type);

    void StartRecording() {}
    void StopRecording() {}
    void DisplayRecording() {}
    void ToggleRecordingEnabled(bool /*enabled*/) {}
    void OnStartRecordingError() {}
    void OnStopRecordingError() {}
    bool ReplayKitEnabled() const { return true; }
    bool ReplayKitAvailable() const { return true; }
    void DiscardRecording() { PreviewAvailable = false; }
    void OnPreviewFinished() { PreviewAvailable = false; }
    void OnPreviewAvailable() { PreviewAvailable = true; }

    bool PreviewAvailable = false;
};

} // namespace vusk::Vorlan
