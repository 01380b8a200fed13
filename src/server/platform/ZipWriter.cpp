/*
 * Builds a ZIP archive in two buffers that grow together. Add appends an entry's header, name and
 * data to m_archive, and a record pointing back at that header to m_directory; Finish puts the
 * directory behind the entries and closes with the end record. Sizes and offsets must fit 32 bits
 * and the entry count 16, or std::length_error is thrown.
 */
#include "server/platform/ZipWriter.h"

#include "base/Inflate.h"

#include <limits>
#include <stdexcept>

namespace vusk::server {
namespace {

constexpr std::uint16_t VERSION_NEEDED = 20;
/// The names are UTF-8.
constexpr std::uint16_t FLAGS = 1 << 11;
constexpr std::uint16_t STORE = 0;
constexpr std::uint16_t DEFLATE = 8;
/// 1 January 1980, the first day that the format can hold.
constexpr std::uint16_t DOS_DATE = (1 << 5) | 1;

// Low byte first, as the format demands: 0x1234 is written as 34 12.
void Put16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Also called with its result ignored, purely to check that the archive has not outgrown the
// limit.
std::uint32_t Size32(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("A ZIP archive without ZIP64 holds at most 4 GiB");
    }
    return static_cast<std::uint32_t>(size);
}

} // namespace

void ZipWriter::Add(const std::string& name, ByteView data) {
    // The 65535th entry is still accepted and the next refused, before m_count could wrap to zero.
    if (m_count == std::numeric_limits<std::uint16_t>::max() ||
        name.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw std::length_error("Too many entries or too long a name for a ZIP archive");
    }
    Bytes packed = Deflate(data);
    // On a tie the data is stored as it is, and so is an empty file.
    const bool deflated = packed.size() < data.size();
    const ByteView stored = deflated ? ByteView(packed) : data;
    // The checksum covers the original data, not the packed bytes.
    const std::uint32_t crc = Crc32(data);
    // Taken before the header is appended, so it is where this entry begins.
    const std::uint32_t offset = Size32(m_archive.size());

    // The local header and the directory's record repeat the same fields.
    const auto common = [&](Bytes& out) {
        Put16(out, VERSION_NEEDED);
        Put16(out, FLAGS);
        Put16(out, deflated ? DEFLATE : STORE);
        Put16(out, 0);
        Put16(out, DOS_DATE);
        Put32(out, crc);
        Put32(out, Size32(stored.size()));
        Put32(out, Size32(data.size()));
        Put16(out, static_cast<std::uint16_t>(name.size()));
        Put16(out, 0);
    };

    PutText(m_archive, "PK\3\4");
    common(m_archive);
    PutText(m_archive, name);
    m_archive.insert(m_archive.end(), stored.begin(), stored.end());
    Size32(m_archive.size());

    PutText(m_directory, "PK\1\2");
    // The directory's record has one version field more than the local header: the version made
    // by, ahead of the version needed.
    Put16(m_directory, VERSION_NEEDED);
    common(m_directory);
    Put16(m_directory, 0); // comment
    Put16(m_directory, 0); // disk
    Put16(m_directory, 0); // internal attributes
    Put32(m_directory, 0); // external attributes
    Put32(m_directory, offset);
    PutText(m_directory, name);
    ++m_count;
}

Bytes ZipWriter::Finish() {
    // Measured before the directory is appended, when the end of the entries is still the
    // directory's start.
    const std::uint32_t directoryOffset = Size32(m_archive.size());
    const std::uint32_t directorySize = Size32(m_directory.size());
    m_archive.insert(m_archive.end(), m_directory.begin(), m_directory.end());
    PutText(m_archive, "PK\5\6");
    Put16(m_archive, 0);
    Put16(m_archive, 0);
    // Entries on this disk, then entries in total: equal, as there is one disk.
    Put16(m_archive, m_count);
    Put16(m_archive, m_count);
    Put32(m_archive, directorySize);
    Put32(m_archive, directoryOffset);
    Put16(m_archive, 0);
    Size32(m_archive.size());

    Bytes archive = std::move(m_archive);
    *this = ZipWriter();
    return archive;
}

} // namespace vusk::server
