/*
 * Builds records in memory for a journal file. AddCommand appends one whole record to the pending
 * bytes and hashes it together with its number, so a record verifies only at its own place in the
 * file. While copying is on, each record also goes into a second buffer under a second count, and
 * AdoptCopies then makes that buffer and count the main ones.
 */
#include "vorlan/storage/journal/Journal.h"

#include "base/ScopeExit.h"
#include "vorlan/storage/journal/JournalFormat.h"

#include <algorithm>

namespace vusk::Vorlan {

using namespace JournalFormat;

void Journal::StartFile() {
    m_pending.assign(HEADER.begin(), HEADER.end());
    m_commandNumber = 0;
}

void Journal::ContinueFrom(int commandNumber) {
    m_pending.clear();
    m_commandNumber = commandNumber;
}

void Journal::AddCommand(std::string_view command, std::string_view key, std::span<const Value> arguments) {
    if (std::ranges::any_of(arguments, &Value::IsNullText)) {
        throw std::invalid_argument("A null text cannot be stored under " + std::string(key));
    }
    // In order: start marker, value count, command, key, values' end marker, random bytes, hash
    // marker, hash and line break. This is an upper bound, and the unused rest is cut off once the
    // record is written.
    std::size_t bound = 1 + COMPRESSED_INT32_BOUND + TextBound(command) + TextBound(key) + 1 + RANDOM_SIZE + 1 +
                        std::tuple_size_v<Sha1Digest> + 1;
    for (const Value& argument : arguments) {
        bound += ValueBound(argument);
    }
    const std::size_t start = m_pending.size();
    m_pending.resize(start + bound);
    // If anything below throws, the half-written record is cut off again and the number is not
    // used up.
    ScopeExit dropPartialRecord([&] { m_pending.resize(start); });

    std::uint8_t* const record = m_pending.data() + start;
    std::uint8_t* at = record;
    *at++ = RECORD_START;
    // The command and the key are counted as values too, so a record with one argument says 3.
    at = WriteCompressedInt32(at, 2 + arguments.size());
    at = WriteText(at, command);
    at = WriteText(at, key);
    for (const Value& argument : arguments) {
        at = WriteValue(at, argument);
    }
    *at++ = VALUES_END;
    at = std::ranges::copy(TakeRandomBytes(), at).out;

    // The hash covers the start marker to the last random byte. The number is hashed but not
    // written, so a reader must count records itself.
    const ByteView body(record, at);
    const Sha1Digest hash = HashRecord(m_hmac, body, m_commandNumber);
    *at++ = HASH_START;
    at = std::ranges::copy(hash, at).out;
    *at++ = RECORD_END;
    m_pending.resize(static_cast<std::size_t>(at - m_pending.data()));

    if (m_isCopying) {
        // The same record, random bytes and all, with the hash of its place in the other file.
        const Sha1Digest copyHash = HashRecord(m_hmac, ByteView(m_pending).subspan(start, body.size()), m_copyNumber);
        m_copies.insert(m_copies.end(), m_pending.begin() + std::ptrdiff_t(start),
                        m_pending.begin() + std::ptrdiff_t(start + body.size()));
        m_copies.push_back(HASH_START);
        m_copies.insert(m_copies.end(), copyHash.begin(), copyHash.end());
        m_copies.push_back(RECORD_END);
        ++m_copyNumber;
    }

    dropPartialRecord.Dismiss();
    ++m_commandNumber;
}

void Journal::StartCopying(int commandNumber) {
    m_isCopying = true;
    m_copies.clear();
    m_copyNumber = commandNumber;
}

void Journal::AdoptCopies() {
    m_pending = std::exchange(m_copies, {});
    m_commandNumber = m_copyNumber;
    m_isCopying = false;
}

void Journal::StopCopying() {
    m_isCopying = false;
    m_copies.clear();
}

ByteView Journal::TakeRandomBytes() {
    if (m_randomBytesLeft < RANDOM_SIZE) {
        StrongRandomBytes(m_randomness);
        m_randomBytesLeft = m_randomness.size();
    }
    // Shares are handed out from the back of the pool, 256 to a draw (2048 / 8). The view points
    // into the pool, so it must be copied before a later call refills it.
    m_randomBytesLeft -= RANDOM_SIZE;
    return ByteView(m_randomness).subspan(m_randomBytesLeft, RANDOM_SIZE);
}

} // namespace vusk::Vorlan
