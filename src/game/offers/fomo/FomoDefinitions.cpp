/*
 * Binds the daily store's tables to their data columns and finds what a given day offers.
 * FomoCycleDatabase picks the row through DayId, and SlotText then gives that row's text for one
 * kind and rarity. FomoStoreManager uses both, along with the prices and limits of FomoValues.
 */
#include "game/offers/fomo/FomoDefinitions.h"

#include "base/Strings.h"

namespace vusk::game {

// The columns say "monster" where the code says Character. The strings must match the table,
// whatever the fields are called.
void FomoCycleDefinition::Describe(engine::Type<FomoCycleDefinition>& type) {
    type.Field("id", &FomoCycleDefinition::m_fomoCycleId)
        .Field("trapCommon", &FomoCycleDefinition::m_trapCommonSlot)
        .Field("trapRare", &FomoCycleDefinition::m_trapRareSlot)
        .Field("trapEpic", &FomoCycleDefinition::m_trapEpicSlot)
        .Field("spellCardCommon", &FomoCycleDefinition::m_spellCardCommonSlot)
        .Field("spellCardRare", &FomoCycleDefinition::m_spellCardRareSlot)
        .Field("spellCardEpic", &FomoCycleDefinition::m_spellCardEpicSlot)
        .Field("monsterCommon", &FomoCycleDefinition::m_monsterCommonSlot)
        .Field("monsterRare", &FomoCycleDefinition::m_monsterRareSlot)
        .Field("monsterEpic", &FomoCycleDefinition::m_monsterEpicSlot);
}

std::optional<DayOfWeek> FomoCycleDefinition::DayId() const {
    if (m_fomoCycleId.empty()) {
        return DayOfWeek::Monday;
    }
    for (const DayOfWeek day : EnumValues<DayOfWeek>()) {
        if (EqualsIgnoreCase(m_fomoCycleId, ToString(day))) {
            return day;
        }
    }
    return std::nullopt;
}

// The column is the distance from Common, so Common, Rare and Epic must be consecutive values in
// that order. The empty text is static because a reference to it is returned.
const std::string& FomoCycleDefinition::SlotText(FomoOfferType type, Rarity rarity) const {
    static const std::string none;
    const int column = static_cast<int>(rarity) - static_cast<int>(Rarity::Common);
    if (column < 0 || column > 2) {
        return none;
    }
    switch (type) {
    case FomoOfferType::Character:
        return column == 0 ? m_monsterCommonSlot : column == 1 ? m_monsterRareSlot : m_monsterEpicSlot;
    case FomoOfferType::Trap: return column == 0 ? m_trapCommonSlot : column == 1 ? m_trapRareSlot : m_trapEpicSlot;
    case FomoOfferType::SpellCard:
        return column == 0 ? m_spellCardCommonSlot : column == 1 ? m_spellCardRareSlot : m_spellCardEpicSlot;
    default: return none;
    }
}

// A row whose name is no day has an empty DayId, which equals no day, so it is passed over.
std::shared_ptr<const FomoCycleDefinition> FomoCycleDatabase::GetOffersForDayOfWeek(DayOfWeek day) const {
    for (const auto& row : *this) {
        if (row->DayId() == day) {
            return row;
        }
    }
    return nullptr;
}

void FomoValues::Describe(engine::Type<FomoValues>& type) {
    type.Field("costCommon", &FomoValues::m_keyFomoCostCommon)
        .Field("costRare", &FomoValues::m_keyFomoCostRare)
        .Field("costEpic", &FomoValues::m_keyFomoCostEpic)
        .Field("maxCommon", &FomoValues::m_keyFomoMaxDupsCommon)
        .Field("maxRare", &FomoValues::m_keyFomoMaxDupsRare)
        .Field("maxEpic", &FomoValues::m_keyFomoMaxDupsEpic);
}

} // namespace vusk::game
