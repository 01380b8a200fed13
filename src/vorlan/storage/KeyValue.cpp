/*
 * Passes an entry's changes to its journal, if it has one, as a command under its key or as the
 * whole entry, and refuses null texts.
 */
#include "vorlan/storage/KeyValue.h"

#include "vorlan/storage/journal/Journal.h"

namespace vusk::Vorlan {

void KeyValue::Record(std::string_view command, std::initializer_list<Value> arguments) const {
    if (m_journal) {
        m_journal->AddCommand(command, m_key, arguments);
    }
}

void KeyValue::RecordWhole() const {
    if (m_journal) {
        WriteWhole(*m_journal);
    }
}

void KeyValue::RequireStorable(const Value& value) {
    if (value.IsNullText()) {
        throw std::invalid_argument("A null text cannot be stored");
    }
}

} // namespace vusk::Vorlan
