#pragma once

#include "base/Hash.h"
#include "vorlan/storage/journal/Command.h"

namespace vusk::Vorlan {

VUSK_ENUM(JournalReadEndState, Unknown, Success, WrongVersion, FileNotFound, FailedAtMarker, FailedHashMarker,
          FailedNewLineMarker, FailedInvalidHash, EndBreak);

/// Reads and verifies the records of a journal file, whatever bytes it is given. They must outlive the reader.
class JournalReader {
public:
    JournalReader(ByteView file, std::string_view hashKey) : m_file(file), m_rest(file), m_hmac(AsBytes(hashKey)) {}

    /// Reads the next record into `command`, or returns false and sets the end state. Throws std::runtime_error for a
    /// record that breaks off or makes no sense.
    bool Next(Command& command);

    JournalReadEndState EndState() const { return m_endState; }

    /// Where the last good record ends.
    std::size_t BytesAccepted() const { return m_bytesAccepted; }

    /// Whether the file ended in the middle of a record, or of what was taken for one.
    bool RanOut() const { return m_ranOut; }

private:
    bool ReadHeader();
    bool ReadValues(std::vector<Value>& values);
    bool Verify(std::size_t recordStart);
    bool End(JournalReadEndState state);

    ByteView Take(std::size_t count);
    std::size_t Position() const { return m_file.size() - m_rest.size(); }

    ByteView m_file;
    ByteView m_rest;
    HmacSha1 m_hmac;
    int m_recordCount = 0;
    std::size_t m_bytesAccepted = 0;
    bool m_ranOut = false;
    JournalReadEndState m_endState = JournalReadEndState::Unknown;
};

} // namespace vusk::Vorlan
