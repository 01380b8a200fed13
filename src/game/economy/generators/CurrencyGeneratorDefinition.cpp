/*
 * Maps the room table's column names to the private fields of a row, where "id" fills the text
 * that ID() returns and "number" fills the integer m_id.
 */
#include "game/economy/generators/CurrencyGeneratorDefinition.h"

namespace vusk::game {

void CurrencyGeneratorDefinition::Describe(engine::Type<CurrencyGeneratorDefinition>& type) {
    using Row = CurrencyGeneratorDefinition;
    type.Field("id", &Row::m_currencyGeneratorId)
        .Field("number", &Row::m_id)
        .Field("basePrice", &Row::m_basePrice)
        .Field("inflation", &Row::m_inflationPrice)
        .Field("baseOutput", &Row::m_baseOutput)
        .Field("inflationOutput", &Row::m_inflationOutput)
        .Field("baseTime", &Row::m_baseTime)
        .Field("currency", &Row::m_currency);
}

} // namespace vusk::game
