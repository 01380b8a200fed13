/*
 * Rolls rows of the reward table into contents and pays those contents out. A roll finds its row,
 * draws the currencies, then builds a list of options for each kind of collectable and turns them
 * into entries, with a limited-time offer able to add one option of its own. Paying is a separate
 * step that fills the wallets, hands each entry to its kind and saves last. Both steps reach
 * monsters, traps and spells through sources of callbacks, so a table and the sources must be set
 * before a roll can draw from a pool.
 */
#include "game/rewards/chests/RewardManager.h"

#include "base/Format.h"
#include "engine/Engine.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/profile/Profile.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using Vorlan::ZVKLog;

// The cast keeps the low 32 bits of the tick count, the part that changes fastest, so managers
// made at different moments normally start with different seeds.
RewardManager::RewardManager() : m_random(static_cast<std::uint32_t>(ZVKTime::UtcNow().Ticks())) {}

// A load that leaves the pointer null still ends with an empty table, because UseTable
// dereferences what it is given.
void RewardManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<RewardDatabase> table;
    loader.Load(RewardDatabase::ResourcesDataFile, table);
    UseTable(table ? table : std::make_shared<RewardDatabase>());
}

// The table must not be null. Lookup and fallback are both rebuilt here, so nothing from an
// earlier table can still be found; a row that a caller holds stays alive through its own shared
// pointer.
void RewardManager::UseTable(std::shared_ptr<const RewardDatabase> table) {
    m_database = std::move(table);
    m_rewardLookup.clear();
    for (const auto& row : *m_database) {
        // When two rows share an id, the first one stays and later ones can't be found by id.
        m_rewardLookup.try_emplace(row->ID(), row);
    }
    // An empty table has to reset the fallback to null, or FindReward would go on handing out a
    // row of the table before it.
    m_defaultReward = m_database->Count() > 0 ? (*m_database)[0] : nullptr;
}

namespace {

// Wraps a manager and its lookup method as the three callbacks of a source. Each callback holds
// its own copy of the reference and tests it on every call, so a null manager reads as a kind with
// no collectables instead of a crash.
template <class Manager, class Lookup>
RewardManager::CollectableSource SourceOf(engine::Ref<Manager> manager, Lookup lookup) {
    return {
        [manager] {
            return manager ? manager->GetUnmaxedCollectables() : std::vector<std::shared_ptr<ICollectable>>();
        },
        [manager, lookup](std::string_view id) -> std::shared_ptr<ICollectable> {
            return manager ? ((*manager).*lookup)(id) : nullptr;
        },
        [manager] { return manager ? manager->Collectables() : std::vector<std::shared_ptr<ICollectable>>(); },
    };
}

} // namespace

// The references are captured here and not fetched again, so the managers must be available by
// this point. Pets need no source: their options are never drawn from a pool, and paying them goes
// straight to PetManager.
void RewardManager::Initialise() {
    m_monsters = SourceOf(ManagerCollection::Get<CharacterManager>(), &CharacterManager::GetDefenderByStringId);
    m_traps = SourceOf(ManagerCollection::Get<TrapManager>(), &TrapManager::GetTrapByStringId);
    m_spells = SourceOf(ManagerCollection::Get<SpellCardManager>(), &SpellCardManager::GetSpellCardByStringId);
    m_artifacts = SourceOf(ManagerCollection::Get<ArtifactManager>(), &ArtifactManager::GetArtifactByID);
}

// Any callback may be left empty, since each use tests it first. The artifact source serves only
// the rolling; ApplyArtifactReward asks ArtifactManager itself, so replacing the source doesn't
// redirect the paying.
void RewardManager::UseSources(CollectableSource monsters, CollectableSource traps, CollectableSource spells,
                               CollectableSource artifacts) {
    m_monsters = std::move(monsters);
    m_traps = std::move(traps);
    m_spells = std::move(spells);
    m_artifacts = std::move(artifacts);
}

// The fallback is returned like any other row and noted only in the debug log. A caller that must
// know whether its id was found has to compare it with the row's own ID().
std::shared_ptr<const RewardDefinition> RewardManager::FindReward(const std::string& rewardId) const {
    if (const auto found = m_rewardLookup.find(rewardId); found != m_rewardLookup.end()) {
        return found->second;
    }
    if (m_defaultReward) {
        ZVKLog::Debug("Could not find reward {0}. A fallback one was used.", rewardId);
        return m_defaultReward;
    }
    ZVKLog::Debug("Could not find chest {0}. And no fallbacks were available!", rewardId);
    return nullptr;
}

// The result is never null, so callers can read it without a test, even when the table is empty.
std::shared_ptr<RewardContent> RewardManager::CreateRewardContents(const std::string& rewardId,
                                                                   MultiplierTypes multiplierFilter,
                                                                   const LimitedTimeOffer* offer) {
    const auto row = FindReward(rewardId);
    return row ? CreateRewardContents(*row, multiplierFilter, offer) : std::make_shared<RewardContent>();
}

namespace {

/// Both ends included.
int DrawBetween(int min, int max) {
    // The upper end of Range is exclusive, hence the 1 added: 3 to 5 becomes Range(3, 6), which
    // gives 3, 4 or 5. The maximum must stay below the largest int, or the sum overflows.
    return engine::GameRandom().Range(min, max + 1);
}

/// Whether some collectable of the rarity can be won, and every such one is at its highest level.
bool RarityCompleted(const std::vector<std::shared_ptr<ICollectable>>& collection, Rarity rarity) {
    // Without this flag, a rarity with nothing unlocked would pass as completed, and an empty pool
    // there would go unreported.
    bool any = false;
    for (const auto& collectable : collection) {
        // Locked collectables don't count against completion: two unlocked rares at their highest
        // level and a third still locked give true.
        if (collectable->IsUnlocked() && collectable->Rarity() == rarity) {
            if (!collectable->IsLevelMaxed()) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

} // namespace

// The row is only read, and nothing is paid here. The collectables are rolled against the
// collection as it stands now, so a content kept for later may be paid into a collection that has
// since changed.
std::shared_ptr<RewardContent> RewardManager::CreateRewardContents(const RewardDefinition& def,
                                                                   MultiplierTypes multiplierFilter,
                                                                   const LimitedTimeOffer* offer) {
    const double r1 = m_random.NextDouble();
    const double r2 = m_random.NextDouble();
    const auto rooms = CurrencyGeneratorManager::Instance();
    // Without a generator manager the rate is 0, so the minutes part of the gold is worth nothing
    // and only the fixed part remains.
    const double goldPerSecond = rooms ? rooms->CalculateTotalMultipliedOutputPerSecond(multiplierFilter) : 0.0;
    // Gold is a fixed amount plus some minutes of production. With 100 to 300 gold, 10 to 20
    // minutes, both draws at 0.5 and a rate of 2 per second, that is 200 + 15 * 2 * 60 = 2000.
    const double gold =
        def.SoftCurrencyMin() + r1 * (def.SoftCurrencyMax() - def.SoftCurrencyMin()) +
        (def.SoftCurrencyMinutesMin() + r2 * (def.SoftCurrencyMinutesMax() - def.SoftCurrencyMinutesMin())) *
            goldPerSecond * 60;
    const int premium = DrawBetween(def.PremiumCurrencyMin(), def.PremiumCurrencyMax());
    const int prestige = DrawBetween(def.PrestigeCurrencyMin(), def.PrestigeCurrencyMax());
    const int keys = DrawBetween(def.RaidKeysCurrencyMin(), def.RaidKeysCurrencyMax());
    const int poison = DrawBetween(def.PoisonCurrencyMin(), def.PoisonCurrencyMax());

    using namespace std::placeholders;
    // The bound function keeps a plain pointer to the row. That is enough because
    // GetCharacterRewards calls it before returning and doesn't store it.
    auto monsters =
        GetCharacterRewards(def.CreateListOfCharacterRewardOptions(), offer, LimitedTimeOfferType::Monster,
                            std::bind(&RewardDefinition::GetEventCharacterRewardOption, &def, _1, _2), m_monsters, def);
    auto traps =
        GetCharacterRewards(def.CreateListOfTrapRewardOptions(), offer, LimitedTimeOfferType::Trap,
                            std::bind(&RewardDefinition::GetEventTrapRewardOption, &def, _1, _2), m_traps, def);
    auto spells =
        GetCharacterRewards(def.CreateListOfSpellRewardOptions(), offer, LimitedTimeOfferType::SpellCard,
                            std::bind(&RewardDefinition::GetEventSpellRewardOption, &def, _1, _2), m_spells, def);
    // Pets take no offer, so a featured collectable can't add to this list.
    auto pets = GetPetCharacterRewards(def.CreateListOfPetRewardOptions());
    // Artifacts are matched to offers of type Random; the featured id must then also be found in
    // the artifact source to add anything.
    auto artifacts =
        GetCharacterRewards(def.CreateListOfArtifactOptions(), offer, LimitedTimeOfferType::Random,
                            std::bind(&RewardDefinition::GetEventArtifactOption, &def, _1, _2), m_artifacts, def);

    auto content =
        std::make_shared<RewardContent>(gold, premium, prestige, keys, poison, std::move(monsters), std::move(traps),
                                        std::move(spells), std::move(pets), std::move(artifacts));
    // Minimums are not enforced; a roll that falls short is only reported.
    WarnIfTooFew(content->Characters, def.MinimumMonsterCollectableRewards(), def.CreateListOfCharacterRewardOptions(),
                 m_monsters, "CreateChestContentsMonsterWarning", "characters", def);
    // The options are built afresh from the row, so one that an offer added isn't among them. Pets
    // and artifacts have no such check.
    WarnIfTooFew(content->Spells, def.MinimumSpellCardCollectableRewards(), def.CreateListOfSpellRewardOptions(),
                 m_spells, "CreateChestContentsSpellsWarning", "spells", def);
    WarnIfTooFew(content->Traps, def.MinimumTrapCollectableRewards(), def.CreateListOfTrapRewardOptions(), m_traps,
                 "CreateChestContentsTrapsWarning", "traps", def);
    return content;
}

// The test is for an empty list, so a single entry keeps this quiet whatever the minimum. It also
// stays quiet when the kind has nothing left to level, since no slot could then have drawn
// anything.
void RewardManager::WarnIfTooFew(const RewardContent::List& rolled, int minimum, const std::vector<Option>& options,
                                 const CollectableSource& source, std::string_view exception, std::string_view what,
                                 const RewardDefinition& def) const {
    if (!rolled.empty() || minimum < 1 || !source.unmaxed || source.unmaxed().empty()) {
        return;
    }
    // As with a single slot: when every rarity that the row's slots draw from has been raised to its highest level,
    // nothing could have come, and that is no fault.
    const auto collection = source.all ? source.all() : std::vector<std::shared_ptr<ICollectable>>();
    // A named option rules out completion, because it would have come even at the highest level.
    // With no options at all, all_of is true and nothing is reported.
    const bool completed = std::ranges::all_of(options, [&](const Option& option) {
        return !option.HasSpecifiedCharacter() && RarityCompleted(collection, option.Rarity);
    });
    if (completed) {
        return;
    }
    CrashlyticsCustomExceptionLogging::Report(
        exception, Format("Too few {0} added to reward contents. RewardID: {1}", what, def.ID()));
}

// The options are taken by value so that the offer's option can be appended without touching the
// caller's list.
RewardContent::List RewardManager::GetCharacterRewards(std::vector<Option> rewardOptions, const LimitedTimeOffer* offer,
                                                       LimitedTimeOfferType characterType,
                                                       const GetOfferRewardsFunction& offerRewardsFunc,
                                                       const CollectableSource& source, const RewardDefinition& def) {
    if (offer && offer->EventData() && offer->EventData()->RewardType == characterType && source.find) {
        if (const auto featured = source.find(offer->EventData()->RewardID)) {
            if (auto option = offerRewardsFunc(offer->EventData()->RewardID, featured->Rarity())) {
                // Going last lets the row's own slots draw first. If the row has already given the
                // same id, the two amounts merge into one entry that keeps the earlier origin.
                rewardOptions.push_back(std::move(*option));
            }
        }
    }
    RewardContent::List rewards;
    // One snapshot serves the whole roll. Duplicates won here reach the collection only when the
    // content is paid, so an early slot can't push a collectable out of the pool for a later one.
    const auto available = source.unmaxed ? source.unmaxed() : std::vector<std::shared_ptr<ICollectable>>();
    const auto collection = source.all ? source.all() : std::vector<std::shared_ptr<ICollectable>>();
    GenerateCollectableRewards(rewardOptions, available, collection, def, rewards);
    return rewards;
}

// Every option yields its pet: the chance isn't consulted here.
RewardContent::List RewardManager::GetPetCharacterRewards(const std::vector<Option>& rewardOptions) {
    RewardContent::List rewards;
    for (const Option& option : rewardOptions) {
        const int duplicates = DrawBetween(option.MinDuplicates, option.MaxDuplicates);
        AppendCharacterRewardToList(rewards,
                                    {option.ID, option.Origin, duplicates, 0, CharacterReward::RewardType::Add});
    }
    return rewards;
}

namespace {

std::string IdsOf(const std::vector<std::shared_ptr<ICollectable>>& collectables) {
    // The opening bracket makes the length 1, so a longer string means an id is already in and a
    // comma is due: "[]", "[a]", "[a, b]".
    std::string ids = "[";
    for (const auto& collectable : collectables) {
        ids += (ids.size() > 1 ? ", " : "") + collectable->Id();
    }
    return ids + "]";
}

} // namespace

// Options are handled in order, and the order matters, since each draw narrows what later slots
// prefer. An option passes its chance, then either names its collectable or draws one from the
// unlocked, unmaxed ones of its rarity.
void RewardManager::GenerateCollectableRewards(const std::vector<Option>& rewardOptions,
                                               const std::vector<std::shared_ptr<ICollectable>>& availableCollectables,
                                               const std::vector<std::shared_ptr<ICollectable>>& collection,
                                               const RewardDefinition& def, RewardContent::List& characterRewards) {
    // Only drawn collectables are recorded. A named one isn't, so a later slot may still draw it,
    // and its duplicates then merge into the same entry.
    std::set<const ICollectable*> chosen;
    for (const Option& option : rewardOptions) {
        // A chance of 0.25 misses when the draw is above 0.25. At 1 or more the draw is skipped
        // altogether, so such an option can't miss.
        if (option.Chance < 1 && engine::GameRandom().Value() > option.Chance) {
            ZVKLog::Debug("Missed Chance");
            continue;
        }
        if (option.HasSpecifiedCharacter()) {
            // A named collectable comes whatever its state, even locked or at its maximum level.
            const int duplicates = DrawBetween(option.MinDuplicates, option.MaxDuplicates);
            AppendCharacterRewardToList(characterRewards,
                                        {option.ID, option.Origin, duplicates, 0, CharacterReward::RewardType::Add});
            continue;
        }
        std::vector<std::shared_ptr<ICollectable>> unchosenPool;
        std::vector<std::shared_ptr<ICollectable>> alreadyChosenPool;
        for (const auto& collectable : availableCollectables) {
            if (collectable->IsUnlocked() && collectable->Rarity() == option.Rarity) {
                (chosen.contains(collectable.get()) ? alreadyChosenPool : unchosenPool).push_back(collectable);
            }
        }
        // Drawn before the pool is checked, so a slot that ends up giving nothing still uses up
        // one number of the engine's random sequence.
        const int duplicates = DrawBetween(option.MinDuplicates, option.MaxDuplicates);
        // Repeats are allowed only once the fresh ones run out. If A is the only epic left to
        // level, the first epic slot takes A with 3 duplicates, the second falls back to A with 2,
        // and the list holds one entry of 5.
        const auto& pool = unchosenPool.empty() ? alreadyChosenPool : unchosenPool;
        // A lambda, so that the long message is built only when something is reported.
        const auto problem = [&] {
            return Format("Could not get a collectable from pool for reward {0} with {1} items in unchosenPool and {2} "
                          "in alreadyChosenPool of rarity {3} and availableCollectables {4}",
                          def.ID(), unchosenPool.size(), alreadyChosenPool.size(), ToString(option.Rarity),
                          IdsOf(availableCollectables));
        };
        if (pool.empty()) {
            // Once a player has raised every collectable of a rarity to its highest level, a copy of one would
            // bring nothing, so the slot gives nothing; every long game comes to this, and it is no fault. A
            // rarity with nothing to be won at all is one: the table asks for what the player cannot have.
            if (RarityCompleted(collection, option.Rarity)) {
                ZVKLog::Debug("Every {0} collectable is at its highest level, so a slot of reward {1} gives nothing",
                              ToString(option.Rarity), def.ID());
            } else {
                CrashlyticsCustomExceptionLogging::Report("NoCollectablesAvailableToReward", problem());
            }
            continue;
        }
        const auto picked = ICollectableUtils::GetRandom(pool, engine::GameRandom());
        if (!picked) {
            CrashlyticsCustomExceptionLogging::Report("FailedToPickCollectableFromPool", problem());
            continue;
        }
        AppendCharacterRewardToList(characterRewards,
                                    {picked->Id(), option.Origin, duplicates, 0, CharacterReward::RewardType::Add});
        // Marked only after a successful pick, so the next slot of this rarity prefers another.
        // The plain pointer stays valid because availableCollectables owns the object throughout
        // the call.
        chosen.insert(picked.get());
    }
}

// Merging adds duplicates and levels but keeps the origin and type of the first entry, so an Add
// and a Set for the same id shouldn't meet in one list.
void RewardManager::AppendCharacterRewardToList(RewardContent::List& characterRewards, const CharacterReward& reward) {
    const auto found =
        std::ranges::find_if(characterRewards, [&](const CharacterReward& entry) { return entry.ID == reward.ID; });
    if (found == characterRewards.end()) {
        characterRewards.push_back(reward);
        return;
    }
    found->Duplicates += reward.Duplicates;
    found->Levels += reward.Levels;
}

// Paying twice adds everything twice, as nothing marks a content as paid. Without a profile the
// wallets and the save are skipped, but the collectables are still applied.
void RewardManager::ApplyRewardContents(const RewardContent& contents, EconomyTracking::Context context) {
    if (const auto profile = Profile::Instance()) {
        profile->GetWallet(Currency::SoftCurrency).Add(contents.SoftCurrency, context);
        profile->GetWallet(Currency::PremiumCurrency).Add(contents.PremiumCurrency, context);
        profile->GetWallet(Currency::PrestigeCurrency).Add(contents.PrestigeCurrency, context);
        profile->GetWallet(Currency::RaidKeyCurrency).Add(contents.RaidKeysCurrency, context);
    }
    for (const CharacterReward& reward : contents.Characters) {
        ApplyCharacterReward(reward);
    }
    for (const CharacterReward& reward : contents.Traps) {
        ApplyTrapReward(reward);
    }
    for (const CharacterReward& reward : contents.Spells) {
        ApplySpellReward(reward);
    }
    for (const CharacterReward& reward : contents.Pets) {
        ApplyPetReward(reward);
    }
    for (const CharacterReward& reward : contents.Artifacts) {
        ApplyArtifactReward(reward);
    }
    // The save has to come after all the lists, so that it takes in the collectables as well as
    // the wallets.
    if (const auto profile = Profile::Instance()) {
        profile->ProcessSaveQueueNow(true, false);
    }
}

// An id that found nothing arrives as null and is ignored. Unlocking comes first, so a named
// reward can bring a collectable that the player didn't have yet.
void RewardManager::ApplyCollectableReward(ICollectable* collectable, const CharacterReward& reward) {
    if (!collectable) {
        return;
    }
    if (!collectable->IsUnlocked()) {
        collectable->Unlock();
    }
    switch (reward.Type) {
    // Add works on top of what is there: level 3 with 2 levels becomes 5. Rolled entries are of
    // this type with 0 levels, so they bring duplicates only.
    case CharacterReward::RewardType::Add:
        if (reward.Duplicates > 0) {
            collectable->AddDuplicates(reward.Duplicates);
        }
        if (reward.Levels >= 1) {
            collectable->SetLevel(collectable->Level() + reward.Levels);
        }
        break;
    case CharacterReward::RewardType::Set:
        if (reward.Duplicates > 0) {
            // AddDuplicates takes a difference, so the current count is subtracted: holding 10
            // with a reward of 4 passes -6. A reward of 0 leaves the count alone and doesn't clear
            // it.
            collectable->AddDuplicates(reward.Duplicates - collectable->Duplicates());
        }
        if (reward.Levels >= 1) {
            collectable->SetLevel(reward.Levels);
        }
        break;
    }
}

// The shared pointer that the lookup returns lives until the end of the whole statement, so the
// collectable can't vanish while the plain pointer is in use.
void RewardManager::ApplyCharacterReward(const CharacterReward& reward) {
    ApplyCollectableReward(m_monsters.find ? m_monsters.find(reward.ID).get() : nullptr, reward);
}

void RewardManager::ApplyTrapReward(const CharacterReward& reward) {
    ApplyCollectableReward(m_traps.find ? m_traps.find(reward.ID).get() : nullptr, reward);
}

void RewardManager::ApplySpellReward(const CharacterReward& reward) {
    ApplyCollectableReward(m_spells.find ? m_spells.find(reward.ID).get() : nullptr, reward);
}

// Only the id matters here; the duplicates rolled for a pet aren't used.
void RewardManager::ApplyPetReward(const CharacterReward& reward) {
    if (PetManager* pets = PetManager::Get()) {
        pets->UnlockPet(reward.ID);
    }
}

// Artifacts bypass ApplyCollectableReward: the manager acquires the shard first, then the
// duplicates are added. The reward's type and levels play no part.
void RewardManager::ApplyArtifactReward(const CharacterReward& reward) {
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    const auto relic = relics ? relics->GetArtifactByID(reward.ID) : nullptr;
    if (!relic) {
        return;
    }
    relics->AcquireArtifactShard(*relic);
    relic->AddDuplicates(reward.Duplicates);
}

// Rolls without an offer and pays at once, and the content is then gone. To show the player what
// came, roll with CreateRewardContents and pass the result to ApplyRewardContents.
void RewardManager::ApplyReward(const RewardDefinition& reward, MultiplierTypes multiplierFilter,
                                EconomyTracking::Context context) {
    ApplyRewardContents(*CreateRewardContents(reward, multiplierFilter, nullptr), context);
}

} // namespace vusk::game
