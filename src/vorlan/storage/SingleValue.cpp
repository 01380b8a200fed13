/*
 * Holds one Value, checks it before storing it, and hands it to the journal as a span of one
 * element.
 */
#include "vorlan/storage/SingleValue.h"

#include "vorlan/storage/journal/Command.h"
#include "vorlan/storage/journal/Journal.h"

namespace vusk::Vorlan {

void SingleValue::Set(Value value) {
    RequireStorable(value);
    m_value = std::move(value);
    RecordWhole();
}

void SingleValue::WriteWhole(Journal& journal) const {
    journal.AddCommand(Command::Single::SET, Key(), std::span(&m_value, 1));
}

// Moves without a record; false for another kind.
bool SingleValue::TakeContents(KeyValue& other) {
    auto* same = dynamic_cast<SingleValue*>(&other);
    if (same) {
        m_value = std::move(same->m_value);
    }
    return same;
}

} // namespace vusk::Vorlan
