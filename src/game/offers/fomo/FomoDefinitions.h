#pragma once

#include "base/DateTime.h"
#include "engine/content/Type.h"
#include "game/app/data/Database.h"
#include "game/collectables/CollectableTypes.h"

#include <optional>
#include <string>

namespace vusk::game {

/// What a daily store slot sells.
VUSK_ENUM(FomoOfferType, None = 0, Character = 1, Trap = 2, SpellCard = 3, MAX = 4);

/// One day of the daily store's week: for each kind of collectable and rarity, what its slot may offer. A slot text
/// that is empty or "false" offers nothing of that kind, "true" a random one, and anything else names the collectable
/// to try first.
class FomoCycleDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<FomoCycleDefinition>& type);

    std::string ID() const override { return m_fomoCycleId; }
    /// The day that the row is for; an empty name is Monday, and a name that is no day gives none.
    std::optional<DayOfWeek> DayId() const;

    const std::string& TrapCommonSlot() const { return m_trapCommonSlot; }
    const std::string& TrapRareSlot() const { return m_trapRareSlot; }
    const std::string& TrapEpicSlot() const { return m_trapEpicSlot; }
    const std::string& SpellCardCommonSlot() const { return m_spellCardCommonSlot; }
    const std::string& SpellCardRareSlot() const { return m_spellCardRareSlot; }
    const std::string& SpellCardEpicSlot() const { return m_spellCardEpicSlot; }
    const std::string& CharacterCommonSlot() const { return m_monsterCommonSlot; }
    const std::string& CharacterRareSlot() const { return m_monsterRareSlot; }
    const std::string& CharacterEpicSlot() const { return m_monsterEpicSlot; }

    /// The slot text of one kind and rarity; empty for anything else.
    const std::string& SlotText(FomoOfferType type, Rarity rarity) const;

    std::string m_fomoCycleId;
    std::string m_trapCommonSlot;
    std::string m_trapRareSlot;
    std::string m_trapEpicSlot;
    std::string m_spellCardCommonSlot;
    std::string m_spellCardRareSlot;
    std::string m_spellCardEpicSlot;
    std::string m_monsterCommonSlot;
    std::string m_monsterRareSlot;
    std::string m_monsterEpicSlot;
};

class FomoCycleDatabase final : public SerializableDatabase<FomoCycleDefinition> {
public:
    /// The first row for that day, or null.
    std::shared_ptr<const FomoCycleDefinition> GetOffersForDayOfWeek(DayOfWeek day) const;
};

/// The daily store's prices in raid keys, and how many of each rarity may be bought before the offers change.
class FomoValues {
public:
    static void Describe(engine::Type<FomoValues>& type);

    int CostCommon() const { return m_keyFomoCostCommon; }
    int CostRare() const { return m_keyFomoCostRare; }
    int CostEpic() const { return m_keyFomoCostEpic; }
    int MaxCommon() const { return m_keyFomoMaxDupsCommon; }
    int MaxRare() const { return m_keyFomoMaxDupsRare; }
    int MaxEpic() const { return m_keyFomoMaxDupsEpic; }

    int m_keyFomoCostCommon = 0;
    int m_keyFomoCostRare = 0;
    int m_keyFomoCostEpic = 0;
    int m_keyFomoMaxDupsCommon = 0;
    int m_keyFomoMaxDupsRare = 0;
    int m_keyFomoMaxDupsEpic = 0;
};

} // namespace vusk::game
