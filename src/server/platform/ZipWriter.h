#pragma once

#include "base/Bytes.h"

#include <string>

namespace vusk::server {

/// Writes a ZIP archive in memory: one disk, no ZIP64, each entry deflated unless that would make it larger.
///
/// Every entry carries the same fixed date, so that the same files always give the same bytes.
class ZipWriter {
public:
    /// `name` is a relative path with forward slashes. Archives over 4 GiB are refused with std::length_error.
    void Add(const std::string& name, ByteView data);

    /// The whole archive; the writer is empty again afterwards.
    Bytes Finish();

private:
    Bytes m_archive;
    Bytes m_directory;
    std::uint16_t m_count = 0;
};

} // namespace vusk::server
