#pragma once

#include "game/app/data/Database.h"
#include "game/profile/Currency.h"

namespace vusk::game {

/// One room's prices and production. The rows lie in location order: room r of location l is row l * rooms + r.
///
/// Level n costs BasePrice * Inflation^n, and each level bought adds BaseOutput to every cycle.
class CurrencyGeneratorDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<CurrencyGeneratorDefinition>& type);

    std::string ID() const override { return m_currencyGeneratorId; }
    double BasePrice() const { return m_basePrice; }
    double Inflation() const { return m_inflationPrice; }
    double BaseOutput() const { return m_baseOutput; }
    double InflationOutput() const { return m_inflationOutput; }
    /// The cycle in seconds at level 0.
    double BaseTime() const { return m_baseTime; }
    Currency GetCurrency() const { return m_currency; }

private:
    std::string m_currencyGeneratorId;
    int m_id = 0;
    double m_basePrice = 0;
    double m_inflationPrice = 1;
    double m_baseOutput = 0;
    double m_inflationOutput = 0;
    double m_baseTime = 1;
    Currency m_currency = Currency::SoftCurrency;
};

using CurrencyGeneratorDatabase = SerializableDatabase<CurrencyGeneratorDefinition>;

} // namespace vusk::game
