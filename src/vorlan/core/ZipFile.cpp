/*
 * Finds a ZIP archive's directory from its tail, lists it once in the constructor, and unpacks
 * single entries on demand. Positions taken from the archive go through Skip or Last, which clamp
 * them, and Record::Starts then checks what is found there. A wrong offset therefore gives an
 * empty view that fails the next check, and nothing is read past the end.
 */
#include "vorlan/core/ZipFile.h"

#include "base/Inflate.h"

#include <algorithm>

namespace vusk::Vorlan {
namespace {

/// A kind of record: the signature that it starts with and the size of its fixed part.
struct Record {
    std::string_view signature;
    std::size_t size;

    // Serves as the bounds check too: once it holds, offsets within the fixed part can be read
    // without another test.
    bool Starts(ByteView bytes) const { return bytes.size() >= size && AsText(bytes).starts_with(signature); }
};

constexpr Record END_RECORD{"PK\5\6", 22};
constexpr Record DIRECTORY_HEADER{"PK\1\2", 46};
constexpr Record FILE_HEADER{"PK\3\4", 30};
constexpr std::size_t MAX_COMMENT_SIZE = 0xFFFF;

// Little-endian, so the bytes 34 12 give 0x1234. The caller must have checked the size.
std::uint16_t Read16(ByteView bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t Read32(ByteView bytes, std::size_t offset) {
    return Read16(bytes, offset) | std::uint32_t{Read16(bytes, offset + 2)} << 16;
}

ByteView Skip(ByteView bytes, std::size_t count) {
    return bytes.subspan(std::min(count, bytes.size()));
}

ByteView Last(ByteView bytes, std::size_t count) {
    return bytes.last(std::min(count, bytes.size()));
}

/// The end record closes the archive, unless a comment follows it.
ByteView FindEndRecord(ByteView archive) {
    if (const ByteView tail = Last(archive, END_RECORD.size); END_RECORD.Starts(tail)) {
        return tail;
    }
    // A comment's length is a 16-bit field, so the record starts within the last 22 + 65535 =
    // 65557 bytes. When the signature is absent, find gives npos, and Skip turns that into an
    // empty view.
    const ByteView window = Last(archive, END_RECORD.size + MAX_COMMENT_SIZE);
    return Skip(window, AsText(window).find(END_RECORD.signature));
}

ZipFile::Compression ModeOf(std::uint16_t method) {
    using enum ZipFile::Compression;
    const auto mode = static_cast<ZipFile::Compression>(method);
    // An entry with another method is still listed, but Extract refuses it.
    return mode == Store || mode == Deflate ? mode : Invalid;
}

std::vector<ZipFile::Entry> ReadDirectory(ByteView rest, std::size_t size) {
    std::vector<ZipFile::Entry> entries;
    // Each round advances by at least the 46 fixed bytes, so the loop ends whatever the sizes say.
    for (std::size_t read = 0; read < size && DIRECTORY_HEADER.Starts(rest);) {
        const std::size_t nameSize = Read16(rest, 28);
        const std::size_t extraSize = Read16(rest, 30);
        const std::size_t commentSize = Read16(rest, 32);
        const int disk = Read16(rest, 34);
        // The name must be there in full before subspan takes it. Leaving the loop keeps the
        // entries read so far.
        if (disk != 0 || rest.size() < DIRECTORY_HEADER.size + nameSize) {
            break;
        }
        entries.push_back({.Mode = ModeOf(Read16(rest, 10)),
                           .Offset = Read32(rest, 42),
                           .CompressedSize = Read32(rest, 20),
                           .UncompressedSize = Read32(rest, 24),
                           .FileName = std::string(AsText(rest.subspan(DIRECTORY_HEADER.size, nameSize)))});
        const std::size_t entrySize = DIRECTORY_HEADER.size + nameSize + extraSize + commentSize;
        rest = Skip(rest, entrySize);
        read += entrySize;
    }
    return entries;
}

} // namespace

ZipFile::ZipFile(Bytes archive) : m_archive(std::move(archive)) {
    if (const ByteView end = FindEndRecord(m_archive); END_RECORD.Starts(end)) {
        const std::uint32_t directorySize = Read32(end, 12);
        const std::uint32_t directoryOffset = Read32(end, 16);
        m_entries = ReadDirectory(Skip(m_archive, directoryOffset), directorySize);
    }
}

std::optional<Bytes> ZipFile::Extract(const Entry& entry) const {
    const ByteView header = Skip(m_archive, entry.Offset);
    const std::size_t size = entry.UncompressedSize;
    // The size limit comes before unpacking, so that a claimed size cannot cause a huge
    // allocation.
    if (!FILE_HEADER.Starts(header) || size > MAX_EXTRACTED_SIZE) {
        return std::nullopt;
    }
    // These two may differ from the sizes in the directory.
    const std::size_t nameSize = Read16(header, 26);
    const std::size_t extraSize = Read16(header, 28);
    // This view runs on to the end of the archive: a stored entry takes its first bytes, and a
    // deflate stream marks its own end.
    const ByteView data = Skip(header, FILE_HEADER.size + nameSize + extraSize);

    if (entry.Mode == Compression::Store && data.size() >= size) {
        return Bytes(data.data(), data.data() + size);
    }
    // A stored entry that is cut short also arrives here, and ends as nothing.
    std::optional<Bytes> unpacked = entry.Mode == Compression::Deflate ? Inflate(data, size) : std::nullopt;
    return unpacked && unpacked->size() == size ? std::move(unpacked) : std::nullopt;
}

} // namespace vusk::Vorlan
