#include "game/economy/multipliers/MultiplierCollection.h"

#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "vorlan/core/MathsUtils.h"

namespace vusk::game {
namespace {

void Notify() {
    if (const auto manager = CurrencyGeneratorManager::Instance()) {
        manager->NotifyMultipliersHaveChanged();
    }
}

} // namespace

MultiplierCollection::Multiplier MultiplierCollection::AddTimed(MultiplierTypes type, MultiplierAppState state,
                                                                double value, DateTime start, double seconds) {
    if (std::abs(value - 1) <= Vorlan::MathsUtils::DOUBLE_APPROX_THRESHOLD) {
        return nullptr;
    }
    const auto focus = static_cast<MultiplierTypes>(state);
    const MultiplierTypes stored = focus | (type & ~(MultiplierTypes::OnlyOffline | MultiplierTypes::OnlyOnline));
    const double startTime = ZVKTime::ToTimestamp(start);
    auto multiplier =
        std::make_shared<const CurrencyGeneratorMultiplier>(stored, value, startTime, startTime + seconds);
    m_timedMultipliers.push_back(multiplier);
    Notify();
    return multiplier;
}

void MultiplierCollection::Remove(const Multiplier& multiplier) {
    std::erase(m_timedMultipliers, multiplier);
    Notify();
}

double MultiplierCollection::GetMultiplier(double timestamp, MultiplierTypes filter) const {
    double product = 1;
    for (const Multiplier& multiplier : m_timedMultipliers) {
        if (multiplier->CountsUnder(filter)) {
            product *= multiplier->GetValue(timestamp);
        }
    }
    return product;
}

void MultiplierCollection::ClearFinishedMultipliers(double timestamp, MultiplierTypes filter) {
    const auto removed = std::erase_if(m_timedMultipliers, [&](const Multiplier& multiplier) {
        return multiplier->CountsUnder(filter) && multiplier->IsDone(timestamp);
    });
    if (removed > 0) {
        Notify();
    }
}

} // namespace vusk::game
