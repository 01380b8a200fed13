/*
 * Binds the location table's columns to row fields and finds a location by its identifier.
 */
#include "game/economy/generators/CurrencyGeneratorGroupDefinition.h"

namespace vusk::game {

void CurrencyGeneratorGroupDefinition::Describe(engine::Type<CurrencyGeneratorGroupDefinition>& type) {
    using Row = CurrencyGeneratorGroupDefinition;
    type.Field("id", &Row::m_locationId).Field("index", &Row::m_id).Field("basePrice", &Row::m_basePrice);
}

int CurrencyGeneratorGroupDatabase::GetIndexForId(std::string_view locationId) const {
    for (const Row& row : *this) {
        if (row->ID() == locationId) {
            // The answer is the row's "index" column, not its position in the table.
            return row->Index();
        }
    }
    return -1;
}

} // namespace vusk::game
