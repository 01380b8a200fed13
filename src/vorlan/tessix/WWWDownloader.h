#pragma once

#include "engine/scene/Component.h"
#include "platform/IHttp.h"
#include "vorlan/tessix/services/PayloadDescription.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix {

/// One download of a payload. A bundle is checked against its CRC and kept on disk, so that the same version loads
/// later without the network.
class PayloadDownload {
public:
    /// Finished, in success or failure.
    bool IsDone() const { return m_done; }
    /// Empty unless it failed.
    const std::string& Error() const { return m_error; }
    /// The file's bytes, once done without error.
    const std::string& Text() const { return m_text; }
    bool IsBundle() const { return m_isBundle; }
    /// Whether the bytes came from the disk rather than the network.
    bool FromCache() const { return m_fromCache; }

private:
    friend class WWWDownloader;

    PayloadDescription m_payload;
    std::shared_ptr<platform::IHttpTransfer> m_transfer;
    std::string m_error;
    std::string m_text;
    std::size_t m_received = 0;
    double m_lastProgress = 0;
    bool m_isBundle = false;
    bool m_fromCache = false;
    bool m_done = false;
};

/// Fetches the files that platform payloads name. A URL that ends in the bundle extension is a bundle: it is served
/// from the disk when that version is there, checked against its CRC, and kept for the next time; anything else is a
/// plain GET. A download that receives nothing for StallTimeout seconds fails, so that nobody waits on it for ever.
class WWWDownloader final : public engine::Component {
public:
    static constexpr const char* BUNDLE_EXTENSION = ".bundle";
    static constexpr const char* CACHE_FOLDER = "payloads";

    using Callback = std::function<void(PayloadDownload&)>;

    static void Describe(engine::Type<WWWDownloader>& type);

    /// Starts at once; the callback runs on the frame after the download ends.
    std::shared_ptr<PayloadDownload> DownloadPayload(const PayloadDescription& payload, Callback callback = nullptr);
    /// Watches a transfer that was started elsewhere as it would a plain download: the callback runs on the frame
    /// after it ends, and one that receives nothing for StallTimeout seconds fails.
    std::shared_ptr<PayloadDownload> DoOnComplete(std::shared_ptr<platform::IHttpTransfer> transfer,
                                                  Callback callback = nullptr);

    /// The file in the cache that holds a payload: named by a hash of its file name, version and CRC, never by
    /// anything the server wrote.
    static std::string CachePath(const PayloadDescription& payload);
    static bool IsBundleURL(std::string_view url);

    double StallTimeout() const { return m_stallTimeout; }
    void SetStallTimeout(double seconds) { m_stallTimeout = seconds; }

    void OnUpdate() override;

private:
    struct Pending {
        std::shared_ptr<PayloadDownload> download;
        Callback callback;
        /// The frame on which it was seen done; the callback runs on the next.
        bool finishedLastFrame = false;
    };

    void Advance(PayloadDownload& download);
    void Fail(PayloadDownload& download, std::string error);
    void Finish(PayloadDownload& download);
    /// Reads a bundle from the cache, when the CRC still matches.
    static bool LoadCached(PayloadDownload& download);

    double m_stallTimeout = 30;
    std::vector<Pending> m_pending;
};

} // namespace vusk::Vorlan::Tessix
