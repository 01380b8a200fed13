#pragma once

#include "base/Hash.h"
#include "vorlan/storage/Value.h"

#include <initializer_list>

namespace vusk::Vorlan {

/// Turns commands into numbered, hashed records. They wait here until its owner has put them into a file.
class Journal {
public:
    explicit Journal(std::string_view hashKey) : m_hmac(AsBytes(hashKey)) {}

    /// Begins again with a file's header.
    void StartFile();

    /// Begins again behind a file that holds this many records.
    void ContinueFrom(int commandNumber);

    /// Throws std::invalid_argument for a null text, and then adds nothing.
    void AddCommand(std::string_view command, std::string_view key, std::span<const Value> arguments = {});
    void AddCommand(std::string_view command, std::string_view key, std::initializer_list<Value> arguments) {
        AddCommand(command, key, std::span(arguments));
    }

    /// The number that the next record gets.
    int CommandNumber() const { return m_commandNumber; }

    const Bytes& Pending() const { return m_pending; }
    void ForgetPending() { m_pending.clear(); }

private:
    ByteView TakeRandomBytes();

    HmacSha1 m_hmac;
    Bytes m_pending;
    int m_commandNumber = 0;

    /// Drawn in bulk: asking for each record's share would cost more than hashing it.
    std::array<std::uint8_t, 2048> m_randomness{};
    std::size_t m_randomBytesLeft = 0;
};

} // namespace vusk::Vorlan
