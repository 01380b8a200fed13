/*
 * Walks through a journal file record by record, handing out each one that verifies. Next finds a
 * start marker, ReadValues collects the values, and Verify checks the markers and the hash against
 * the count of records accepted so far. All reading goes through m_rest, which shrinks from the
 * front, so the position follows from its size. A failed check ends with a state, while a read
 * past the end throws.
 */
#include "vorlan/storage/journal/JournalReader.h"

#include "vorlan/storage/journal/JournalFormat.h"

#include <algorithm>

namespace vusk::Vorlan {

using namespace JournalFormat;

bool JournalReader::Next(Command& command) {
    // Position is 0 only before anything has been read, so the header is checked once. A file
    // shorter than the header throws from Take.
    if (Position() == 0 && !ReadHeader()) {
        return End(JournalReadEndState::WrongVersion);
    }
    std::vector<Value>& values = command.arguments;
    while (!m_rest.empty()) {
        // Whatever is not a record is passed over. If it was one, the next fails its hash for having the wrong number.
        const std::size_t start = Position();
        if (Take(1)[0] != RECORD_START || !ReadValues(values)) {
            continue;
        }
        if (!Verify(start)) {
            return false;
        }
        if (values.size() < 2) {
            throw std::runtime_error("A record has no command or no key");
        }
        command.name = values[0].As<std::string>();
        command.key = values[1].As<std::string>();
        values.erase(values.begin(), values.begin() + 2);
        // The count and the accepted length move on only for a record that has passed every check,
        // so BytesAccepted stays behind the last good one.
        ++m_recordCount;
        m_bytesAccepted = Position();
        return true;
    }
    return End(JournalReadEndState::Success);
}

bool JournalReader::ReadHeader() {
    const bool matches = std::ranges::equal(Take(HEADER.size()), HEADER);
    m_bytesAccepted = matches ? Position() : 0;
    return matches;
}

// No length is trusted: nothing is allocated for bytes that the file does not hold.
bool JournalReader::ReadValues(std::vector<Value>& values) {
    values.clear();
    // A count of zero or less reads no values and still returns true; Verify then decides.
    for (int left = ReadCompressedInt32(m_rest); left > 0; --left) {
        const std::uint8_t marker = Take(1)[0];
        if (marker != TEXT_VALUE && marker != TYPED_VALUE) {
            return false;
        }
        const std::int32_t size = ReadCompressedInt32(m_rest);
        if (size < 0) {
            throw std::runtime_error("A value has a negative length");
        }
        if (size > std::ssize(m_rest)) {
            // Dropping the rest makes Next end with Success. That bytes were left over shows only
            // in BytesAccepted being less than the file's size.
            m_rest = {};
            return false;
        }
        const ByteView bytes = Take(size);
        values.push_back(marker == TEXT_VALUE ? Value(AsText(bytes)) : ReadTypedValue(bytes));
    }
    return true;
}

bool JournalReader::Verify(std::size_t recordStart) {
    if (Take(1)[0] != VALUES_END) {
        return End(JournalReadEndState::FailedAtMarker);
    }
    Take(RANDOM_SIZE);
    const Sha1Digest hash = HashRecord(m_hmac, m_file.subspan(recordStart, Position() - recordStart), m_recordCount);
    if (Take(1)[0] != HASH_START) {
        return End(JournalReadEndState::FailedHashMarker);
    }
    // The line break is checked before this result is used, so a record that fails both reports
    // the missing line break.
    const bool isValid = std::ranges::equal(Take(hash.size()), hash);
    if (Take(1)[0] != RECORD_END) {
        return End(JournalReadEndState::FailedNewLineMarker);
    }
    return isValid || End(JournalReadEndState::FailedInvalidHash);
}

bool JournalReader::End(JournalReadEndState state) {
    m_endState = state;
    return false;
}

ByteView JournalReader::Take(std::size_t count) {
    if (count > m_rest.size()) {
        m_ranOut = true;
        throw std::runtime_error("The journal ends in the middle of a record");
    }
    return std::exchange(m_rest, m_rest.subspan(count)).first(count);
}

} // namespace vusk::Vorlan
