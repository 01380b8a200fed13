/*
 * Merges rolled rewards and converts them to and from JSON. AddContents sums the currencies and
 * passes each pair of lists to AddCharacterRewards, which matches entries by id. ToJson and
 * FromJson walk the same table of list names and member pointers, so both directions agree on the
 * keys. A new list needs a row in that table and a line in AddContents, and a new currency a line
 * in all three methods.
 */
#include "game/rewards/chests/RewardContent.h"

#include "base/JsonValue.h"

namespace vusk::game {

// The four int currencies stand side by side, so the compiler does not notice two swapped
// arguments. The identifier stays at -1.
RewardContent::RewardContent(double soft, int premium, int prestige, int raidKeys, int poison, List characters,
                             List traps, List spells, List pets, List artifacts)
    : SoftCurrency(soft),
      PremiumCurrency(premium),
      PrestigeCurrency(prestige),
      RaidKeysCurrency(raidKeys),
      PoisonCurrency(poison),
      Characters(std::move(characters)),
      Traps(std::move(traps)),
      Spells(std::move(spells)),
      Pets(std::move(pets)),
      Artifacts(std::move(artifacts)) {}

// The identifier of this content is left alone.
void RewardContent::AddContents(RewardContent& other) {
    SoftCurrency += other.SoftCurrency;
    PremiumCurrency += other.PremiumCurrency;
    PrestigeCurrency += other.PrestigeCurrency;
    RaidKeysCurrency += other.RaidKeysCurrency;
    PoisonCurrency += other.PoisonCurrency;
    AddCharacterRewards(Characters, other.Characters);
    AddCharacterRewards(Traps, other.Traps);
    AddCharacterRewards(Spells, other.Spells);
    AddCharacterRewards(Pets, other.Pets);
    AddCharacterRewards(Artifacts, other.Artifacts);
}

void RewardContent::AddCharacterRewards(List& current, List& other) {
    using Type = CharacterReward::RewardType;
    // The search also sees entries appended earlier in this loop, so two Add entries of one id in
    // `other` become one: the first is appended and the second is added to it.
    for (CharacterReward& entry : other) {
        const auto found =
            std::ranges::find_if(current, [&](const CharacterReward& mine) { return mine.ID == entry.ID; });
        if (found == current.end()) {
            // Duplicates come before levels in this constructor; both are ints, so a swap would
            // still compile.
            current.emplace_back(entry.ID, RewardDefinition::RewardOrigin::Appended, entry.Duplicates, entry.Levels,
                                 entry.Type);
        } else if (found->Type != Type::Set || entry.Type != Type::Set) {
            found->Levels += entry.Levels;
            found->Duplicates += entry.Duplicates;
            // Set is 1 and Add is 0, so the larger value makes Set win. A Set to level 5 merged
            // with an Add of 2 levels becomes a Set to level 7.
            found->Type = std::max(found->Type, entry.Type);
        } else if (found->Levels > entry.Levels ||
                   (found->Levels == entry.Levels && found->Duplicates > entry.Duplicates)) {
            // Two settings of one collectable: the higher one stands for both.
            entry.Levels = found->Levels;
            entry.Duplicates = found->Duplicates;
        }
    }
}

namespace {

// The names are keys of the stored form: after a rename, content stored under the old key would
// read as an empty list.
constexpr std::array<std::pair<std::string_view, RewardContent::List RewardContent::*>, 5> LISTS{{
    {"Characters", &RewardContent::Characters},
    {"Traps", &RewardContent::Traps},
    {"Spells", &RewardContent::Spells},
    {"Pets", &RewardContent::Pets},
    {"Artifacts", &RewardContent::Artifacts},
}};

JsonValue EntryToJson(const CharacterReward& entry) {
    JsonObject members;
    members.insert_or_assign("ID", entry.ID);
    members.insert_or_assign("Duplicates", entry.Duplicates);
    members.insert_or_assign("Levels", entry.Levels);
    // Both enums are stored as numbers, so renumbering their values would change the meaning of
    // stored content.
    members.insert_or_assign("Type", static_cast<int>(entry.Type));
    members.insert_or_assign("Origin", static_cast<int>(entry.Origin));
    return members;
}

CharacterReward EntryFromJson(const JsonValue& json) {
    CharacterReward entry(json["ID"].AsString().value_or(""));
    entry.Duplicates = json["Duplicates"].AsInt().value_or(0);
    entry.Levels = json["Levels"].AsInt().value_or(0);
    const int type = json["Type"].AsInt().value_or(0);
    // Any number other than 1 reads as Add, including a missing one.
    entry.Type = type == 1 ? CharacterReward::RewardType::Set : CharacterReward::RewardType::Add;
    const int origin = json["Origin"].AsInt().value_or(0);
    // Checked before the cast, so that a stored number outside 0 to 2 becomes Definition. A
    // further origin needs a wider range here.
    entry.Origin = origin >= 0 && origin <= 2 ? static_cast<RewardDefinition::RewardOrigin>(origin)
                                              : RewardDefinition::RewardOrigin::Definition;
    return entry;
}

} // namespace

JsonValue RewardContent::ToJson() const {
    JsonObject members;
    members.insert_or_assign("SoftCurrency", SoftCurrency);
    members.insert_or_assign("PremiumCurrency", PremiumCurrency);
    members.insert_or_assign("PrestigeCurrency", PrestigeCurrency);
    members.insert_or_assign("RaidKeysCurrency", RaidKeysCurrency);
    members.insert_or_assign("PoisonCurrency", PoisonCurrency);
    for (const auto& [name, list] : LISTS) {
        JsonArray entries;
        for (const CharacterReward& entry : this->*list) {
            entries.push_back(EntryToJson(entry));
        }
        // An empty list is written too, as an empty array.
        members.insert_or_assign(std::string(name), std::move(entries));
    }
    return members;
}

RewardContent RewardContent::FromJson(const JsonValue& json) {
    RewardContent content;
    // Soft currency is the one amount read as a double, matching its field; the others are whole
    // numbers.
    content.SoftCurrency = json["SoftCurrency"].AsDouble().value_or(0);
    content.PremiumCurrency = json["PremiumCurrency"].AsInt().value_or(0);
    content.PrestigeCurrency = json["PrestigeCurrency"].AsInt().value_or(0);
    content.RaidKeysCurrency = json["RaidKeysCurrency"].AsInt().value_or(0);
    content.PoisonCurrency = json["PoisonCurrency"].AsInt().value_or(0);
    for (const auto& [name, list] : LISTS) {
        if (const auto* entries = json[name].AsArray()) {
            for (const JsonValue& entry : *entries) {
                (content.*list).push_back(EntryFromJson(entry));
            }
        }
    }
    return content;
}

} // namespace vusk::game
