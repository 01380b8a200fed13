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
    const std::size_t start = m_pending.size();
    ScopeExit dropPartialRecord([&] { m_pending.resize(start); });

    m_pending.push_back(RECORD_START);
    WriteCompressedInt32(m_pending, 2 + arguments.size());
    WriteText(m_pending, command);
    WriteText(m_pending, key);
    for (const Value& argument : arguments) {
        WriteValue(m_pending, argument);
    }
    m_pending.push_back(VALUES_END);
    const ByteView random = TakeRandomBytes();
    m_pending.insert(m_pending.end(), random.begin(), random.end());

    const Sha1Digest hash = HashRecord(m_hmac, ByteView(m_pending).subspan(start), m_commandNumber);
    m_pending.push_back(HASH_START);
    m_pending.insert(m_pending.end(), hash.begin(), hash.end());
    m_pending.push_back(RECORD_END);

    dropPartialRecord.Dismiss();
    ++m_commandNumber;
}

ByteView Journal::TakeRandomBytes() {
    if (m_randomBytesLeft < RANDOM_SIZE) {
        StrongRandomBytes(m_randomness);
        m_randomBytesLeft = m_randomness.size();
    }
    m_randomBytesLeft -= RANDOM_SIZE;
    return ByteView(m_randomness).subspan(m_randomBytesLeft, RANDOM_SIZE);
}

} // namespace vusk::Vorlan
