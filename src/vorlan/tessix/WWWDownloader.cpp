/*
 * Brings payloads in from the disk cache or over HTTP, and watches transfers that were started
 * elsewhere. Both ways in make a PayloadDownload and queue it in m_pending, even when it has
 * already ended, so success and failure reach the callback by the same path. OnUpdate polls HTTP,
 * advances the unfinished downloads and calls back the finished ones one update later. A download
 * becomes done only in Fail or Finish, and both let go of its transfer.
 */
#include "vorlan/tessix/WWWDownloader.h"

#include "base/Format.h"
#include "base/Hash.h"
#include "base/Inflate.h"
#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "engine/device/IFileSystem.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/Request.h"

namespace vusk::Vorlan::Tessix {

void WWWDownloader::Describe(engine::Type<WWWDownloader>& type) {
    type.Base<engine::Component>().Field("stallTimeout", &WWWDownloader::m_stallTimeout);
}

bool WWWDownloader::IsBundleURL(std::string_view url) {
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    const std::string_view extension = BUNDLE_EXTENSION;
    // Without this test the subtraction below would wrap round for a short path, and substr would
    // throw.
    if (path.size() < extension.size()) {
        return false;
    }
    const std::string_view end = path.substr(path.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
        // tolower is undefined for a negative char, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string WWWDownloader::CachePath(const PayloadDescription& payload) {
    std::string_view path = payload.URL;
    path = path.substr(0, path.find_first_of("?#"));
    // The file's own name stays when the server moves, so a bundle fetched once loads again at any address.
    const std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    // The line breaks keep the parts distinct: version 1 with CRC 23 and version 12 with CRC 3
    // would otherwise give the same key.
    const std::string key = Format("{0}\n{1}\n{2}", name, payload.Version, payload.CRC);
    return Format("{0}/{1}{2}", CACHE_FOLDER, ToHex(Sha256(AsBytes(key))), BUNDLE_EXTENSION);
}

std::shared_ptr<PayloadDownload> WWWDownloader::DownloadPayload(const PayloadDescription& payload, Callback callback) {
    auto download = std::make_shared<PayloadDownload>();
    download->m_payload = payload;
    download->m_isBundle = IsBundleURL(payload.URL);
    download->m_lastProgress = RealTimeSinceStart();
    // The cache comes before the address check and the HTTP lookup, so a stored bundle loads even
    // where neither would let a download start.
    if (download->m_isBundle && LoadCached(*download)) {
        Finish(*download);
    } else if (!platform::IsAllowedAddress(payload.URL)) {
        Fail(*download, "Refused to download from an address that is neither https nor http to this machine");
    } else if (auto* http = engine::FindService<platform::IHttp>()) {
        download->m_transfer = http->Get(payload.URL, {}, m_stallTimeout);
    } else {
        Fail(*download, "This device has no HTTP");
    }
    m_pending.push_back({download, std::move(callback)});
    return download;
}

std::shared_ptr<PayloadDownload> WWWDownloader::DoOnComplete(std::shared_ptr<platform::IHttpTransfer> transfer,
                                                             Callback callback) {
    auto download = std::make_shared<PayloadDownload>();
    download->m_lastProgress = RealTimeSinceStart();
    download->m_transfer = std::move(transfer);
    if (!download->m_transfer) {
        Fail(*download, "There is no transfer to watch");
    }
    m_pending.push_back({download, std::move(callback)});
    return download;
}

// False means a miss, whatever the cause: no file system, no file, a wrong CRC or a failed read.
// The caller then turns to the network.
bool WWWDownloader::LoadCached(PayloadDownload& download) {
    auto* files = engine::FindService<engine::IFileSystem>();
    const std::string path = CachePath(download.m_payload);
    try {
        if (!files || !files->Exists(path)) {
            return false;
        }
        const std::vector<std::uint8_t> bytes = files->Read(path);
        if (Crc32(bytes) != download.m_payload.CRC) {
            // A damaged file goes at once, and the next good download writes it again.
            files->Remove(path);
            return false;
        }
        download.m_text.assign(bytes.begin(), bytes.end());
        download.m_fromCache = true;
        return true;
    } catch (const engine::FileError& error) {
        ZVKLog::Warning("A cached payload could not be read: {0}", error.what());
        return false;
    }
}

// The error is taken by value because it may be the transfer's own text, and the transfer is
// released here.
void WWWDownloader::Fail(PayloadDownload& download, std::string error) {
    download.m_error = std::move(error);
    download.m_done = true;
    if (download.m_transfer) {
        download.m_transfer->Abort();
        download.m_transfer = nullptr;
    }
}

void WWWDownloader::Finish(PayloadDownload& download) {
    download.m_done = true;
    download.m_transfer = nullptr;
}

void WWWDownloader::Advance(PayloadDownload& download) {
    platform::IHttpTransfer& transfer = *download.m_transfer;
    // Tested before IsDone, so that a transfer that ended in an error is not read as a complete
    // file.
    if (!transfer.Error().empty()) {
        Fail(download, transfer.Error());
        return;
    }
    if (!transfer.IsDone()) {
        const double now = RealTimeSinceStart();
        // The limit is on silence, not on the whole time. With 30 seconds allowed and the last
        // bytes seen at second 35, the download fails on the first update after second 65, however
        // long it has run.
        if (transfer.Text().size() != download.m_received) {
            download.m_received = transfer.Text().size();
            download.m_lastProgress = now;
        } else if (now - download.m_lastProgress > m_stallTimeout) {
            Fail(download, Format("Nothing arrived for {0} seconds", m_stallTimeout));
        }
        return;
    }
    download.m_text = transfer.Text();
    if (download.m_isBundle) {
        // Checked before the write, so bytes that fail the CRC never reach the cache.
        if (Crc32(AsBytes(download.m_text)) != download.m_payload.CRC) {
            Fail(download, "The bundle does not match its CRC");
            return;
        }
        if (auto* files = engine::FindService<engine::IFileSystem>()) {
            try {
                files->WriteAtomically(CachePath(download.m_payload), AsBytes(download.m_text));
            } catch (const engine::FileError& error) {
                // The bundle is good for this run all the same.
                ZVKLog::Warning("A payload could not be cached: {0}", error.what());
            }
        }
    }
    Finish(download);
}

void WWWDownloader::OnUpdate() {
    if (m_pending.empty()) {
        return;
    }
    if (auto* http = engine::FindService<platform::IHttp>()) {
        http->Poll();
    }
    // Callbacks may start more downloads, which join the list for the next frame.
    std::vector<Pending> visiting = std::exchange(m_pending, {});
    std::vector<Pending> staying;
    for (Pending& pending : visiting) {
        if (pending.finishedLastFrame) {
            if (pending.callback) {
                pending.callback(*pending.download);
            }
            continue;
        }
        if (!pending.download->m_done) {
            Advance(*pending.download);
        }
        // A cache hit or a refusal arrives here already done: this update marks it, and the next
        // one runs its callback and drops it.
        pending.finishedLastFrame = pending.download->m_done;
        staying.push_back(std::move(pending));
    }
    // Downloads that callbacks started go behind the older ones, which keeps the list in starting
    // order.
    staying.insert(staying.end(), std::make_move_iterator(m_pending.begin()), std::make_move_iterator(m_pending.end()));
    m_pending = std::move(staying);
}

} // namespace vusk::Vorlan::Tessix
