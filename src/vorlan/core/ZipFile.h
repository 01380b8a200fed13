#pragma once

#include "base/Bytes.h"

namespace vusk::Vorlan {

/// Reads a ZIP archive held in memory: one disk, no ZIP64, stored or deflated entries. Checksums are not verified.
///
/// A malformed archive never throws. It lists the entries that come before the damage.
class ZipFile {
public:
    /// A few bytes can claim to unpack to gigabytes, so larger entries are refused.
    static constexpr std::uint32_t MAX_EXTRACTED_SIZE = 256 << 20;

    enum class Compression : std::uint16_t { Store = 0, Deflate = 8, Invalid = 0xFFFF };

    struct Entry {
        Compression Mode = Compression::Invalid;
        /// Of the entry's own header, from the start of the archive.
        std::uint32_t Offset = 0;
        std::uint32_t CompressedSize = 0;
        std::uint32_t UncompressedSize = 0;
        /// As the archive has it, ".." and all: check it before using it as a path.
        std::string FileName;
    };

    explicit ZipFile(Bytes archive);

    const std::vector<Entry>& Entries() const { return m_entries; }

    /// The entry's data. Nothing when it is damaged, packed in another way or not of the size that the entry gives.
    std::optional<Bytes> Extract(const Entry& entry) const;

private:
    Bytes m_archive;
    std::vector<Entry> m_entries;
};

} // namespace vusk::Vorlan
