#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// One location: what it costs to open. Row i is location i.
class CurrencyGeneratorGroupDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<CurrencyGeneratorGroupDefinition>& type);

    std::string ID() const override { return m_locationId; }
    int Index() const { return m_id; }
    double BasePrice() const { return m_basePrice; }

private:
    std::string m_locationId;
    int m_id = 0;
    double m_basePrice = 0;
};

class CurrencyGeneratorGroupDatabase final : public SerializableDatabase<CurrencyGeneratorGroupDefinition> {
public:
    /// The Index of the first row with exactly this identifier, or -1.
    int GetIndexForId(std::string_view locationId) const;
};

} // namespace vusk::game
