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

    /// From now on also numbers each record as if it followed a file of `commandNumber` records, and keeps those
    /// copies apart: for a file that is written beside the one that the records go to now, and takes its place later.
    void StartCopying(int commandNumber);
    /// The copies made since the last call.
    Bytes TakeCopies() { return std::exchange(m_copies, {}); }
    /// Goes on as the copies do: they become what is pending, and the numbers follow them.
    void AdoptCopies();
    void StopCopying();

private:
    ByteView TakeRandomBytes();

    HmacSha1 m_hmac;
    Bytes m_pending;
    int m_commandNumber = 0;

    bool m_isCopying = false;
    Bytes m_copies;
    int m_copyNumber = 0;

    /// Drawn in bulk: asking for each record's share would cost more than hashing it.
    std::array<std::uint8_t, 2048> m_randomness{};
    std::size_t m_randomBytesLeft = 0;
};

} // namespace vusk::Vorlan
