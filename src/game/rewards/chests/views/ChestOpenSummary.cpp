/*
 * Builds the closing summary from a reward queue: one card per collectable up to a limit, and one
 * line per kind of currency. Initialise first removes what an earlier call left behind, so it can
 * be called again for each daily reward. While it walks the queue it counts cards and lines, which
 * decide the visibility of the two sections, and it tracks the highest sound level, so that one
 * sound stands for the whole summary.
 */
#include "game/rewards/chests/views/ChestOpenSummary.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/format/NumberFormatter.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/rewards/chests/views/ChestOpenCards.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

// The limit, the parents, the templates and the text lines are registered, while the list of
// created cards is not, as Initialise fills it at run time.
void ChestOpenSummary::Describe(engine::Type<ChestOpenSummary>& type) {
    using Summary = ChestOpenSummary;
    type.Field("maxDisplayCards", &Summary::m_maxDisplayCards)
        .Field("collectionParent", &Summary::m_collectionParent)
        .Field("collectionGridParent", &Summary::m_collectionGridParent)
        .Field("spellCardTemplate", &Summary::m_spellCardTemplate)
        .Field("monsterTemplate", &Summary::m_monsterTemplate)
        .Field("trapTemplate", &Summary::m_trapTemplate)
        .Field("petTemplate", &Summary::m_petTemplate)
        .Field("currencyParent", &Summary::m_currencyParent)
        .Field("premiumContainer", &Summary::m_premiumContainer)
        .Field("premiumText", &Summary::m_premiumText)
        .Field("softContainer", &Summary::m_softContainer)
        .Field("softText", &Summary::m_softText)
        .Field("prestigeContainer", &Summary::m_prestigeContainer)
        .Field("prestigeText", &Summary::m_prestigeText)
        .Field("raidKeyContainer", &Summary::m_raidKeyContainer)
        .Field("raidKeyText", &Summary::m_raidKeyText)
        .Field("artifactContainer", &Summary::m_artifactContainer)
        .Field("artifactText", &Summary::m_artifactText);
}

// Shows the shared parent as well as the line's own container, so a line becomes visible whichever
// currency comes first. A soft currency line reads as a plus sign, the icon tag and then the
// amount formatted with the given precision.
void ChestOpenSummary::ShowLine(engine::Ref<engine::Node>& container, Vorlan::SmartText* line, std::string_view icon,
                                double amount, int precision) {
    Show(m_currencyParent);
    Show(container);
    SetText(line, "+" + std::string(icon) + NumberFormatter::CurrencyToString(amount, precision, false, false));
}

void ChestOpenSummary::Initialise(const std::vector<PendingReward>& rewards,
                                  const LeaderboardDailyReward* dailyReward) {
    // These containers are reused between calls, so a currency missing from the new queue would
    // otherwise keep its old amount on screen.
    for (auto* container :
         {&m_artifactContainer, &m_raidKeyContainer, &m_prestigeContainer, &m_premiumContainer, &m_softContainer}) {
        Hide(*container);
    }
    Hide(m_collectionGridParent);
    // The exchange empties m_cards before any card is destroyed, so the loop runs over the old
    // list while the member is ready for new entries.
    for (const auto& card : std::exchange(m_cards, {})) {
        if (card) {
            card->Destroy();
        }
    }
    m_cardCount = 0;
    int lines = 0;
    SoundType sound = SoundType::None;
    // Raises the level and never lowers it, so the order of SoundType's values decides which
    // reward is heard, not the order of the queue.
    const auto atLeast = [&sound](SoundType level) { sound = std::max(sound, level); };
    engine::Node* grid = m_collectionGridParent.Get();

    for (const PendingReward& reward : rewards) {
        if (reward.CharacterReward) {
            // Continues instead of stopping, because the currencies come after the collectables in
            // the queue. With a limit of 10 and 12 cards, the first 10 in reveal order are shown
            // and the currency lines still follow.
            if (m_cardCount >= m_maxDisplayCards) {
                continue;
            }
            const CharacterReward& entry = *reward.CharacterReward;
            // Fetched anew because the queue carries ids and amounts, not the collectables
            // themselves.
            const auto lookups = ChestOpenScreen::CollectableLookups::FromManagers();
            switch (reward.Type) {
            case PendingRewardType::NewCharacter:
            case PendingRewardType::DuplicateCharacter: {
                Show(grid);
                auto& card = engine::Instantiate(*m_monsterTemplate, grid);
                // The node is remembered so that the next Initialise can destroy the card.
                m_cards.emplace_back(&card.GetNode());
                Show(&card);
                // The cast gives null if the id is unknown, and the card is then filled from the
                // reward entry without a character.
                card.ShowMonster(entry, reward.Type == PendingRewardType::NewCharacter,
                                 std::dynamic_pointer_cast<Character>(lookups.defender(entry.ID)));
                ++m_cardCount;
                atLeast(SoundType::Character);
                break;
            }
            case PendingRewardType::NewTrap:
            case PendingRewardType::DuplicateTrap: {
                Show(grid);
                auto& card = engine::Instantiate(*m_trapTemplate, grid);
                m_cards.emplace_back(&card.GetNode());
                Show(&card);
                card.ShowTrap(entry, reward.Type == PendingRewardType::NewTrap,
                              std::dynamic_pointer_cast<Trap>(lookups.trap(entry.ID)));
                ++m_cardCount;
                atLeast(SoundType::Trap);
                break;
            }
            case PendingRewardType::NewSpellCard:
            case PendingRewardType::DuplicateSpellCard: {
                Show(grid);
                auto& card = engine::Instantiate(*m_spellCardTemplate, grid);
                m_cards.emplace_back(&card.GetNode());
                Show(&card);
                card.ShowSpellCard(entry, reward.Type == PendingRewardType::NewSpellCard,
                                   std::dynamic_pointer_cast<SpellCard>(lookups.spellCard(entry.ID)));
                ++m_cardCount;
                atLeast(SoundType::SpellCard);
                break;
            }
            case PendingRewardType::NewPet:
                Show(grid);
                // A pet card is a plain copy of the template: unlike the other cards, it receives
                // nothing from the entry. It counts towards the limit and shares the character
                // sound level.
                m_cards.emplace_back(&engine::Instantiate(*m_petTemplate, grid));
                Show(m_cards.back());
                ++m_cardCount;
                atLeast(SoundType::Character);
                break;
            // Shards appear among the currency lines, so they raise the line count and not the
            // card count. The amount shown is the entry's Duplicates.
            case PendingRewardType::DuplicateArtifactShard:
                Show(m_currencyParent);
                Show(m_artifactContainer);
                SetText(m_artifactText.Get(), "+<img=event_relic/>" + std::to_string(entry.Duplicates));
                ++lines;
                atLeast(SoundType::RaidKey);
                break;
            default: break;
            }
            continue;
        }
        switch (reward.Type) {
        case PendingRewardType::PremiumCurrency:
            ShowLine(m_premiumContainer, m_premiumText.Get(), "<img=premium/>", reward.CurrencyReward, 0);
            ++lines;
            atLeast(SoundType::Premium);
            break;
        case PendingRewardType::SoftCurrency:
            // Two decimals, as in the reveal, while the other currencies are shown with none.
            ShowLine(m_softContainer, m_softText.Get(), "<img=soft/>", reward.CurrencyReward, 2);
            ++lines;
            atLeast(SoundType::Soft);
            break;
        case PendingRewardType::PrestigeCurrency:
            ShowLine(m_prestigeContainer, m_prestigeText.Get(), "<img=prestige/>", reward.CurrencyReward, 0);
            ++lines;
            atLeast(SoundType::Prestige);
            break;
        case PendingRewardType::RaidKeyCurrency:
            // Without a text no line is counted, so a missing raid key text does not by itself
            // make the currency section visible.
            if (m_raidKeyText) {
                ShowLine(m_raidKeyContainer, m_raidKeyText.Get(), "<img=attack_key/>", reward.CurrencyReward, 0);
                ++lines;
                atLeast(SoundType::RaidKey);
            }
            break;
        default: break;
        }
    }
    // Decided after the loop, when both counts are final. This also hides a section left visible
    // by an earlier call: a chest with nothing but currencies shows no collection area.
    SetVisible(m_collectionParent, m_cardCount > 0);
    SetVisible(m_currencyParent, lines > 0);
    if (dailyReward) {
        Vorlan::ZVKLog::Warning("WARN: Daily reward of Chest Open Summary is not null. This feature is not yet "
                                "implemented. Doing nothing.");
    }
    PlayRewardSound(sound);
}

// Called once per Initialise with the highest level reached. Premium, prestige and raid keys share
// one sound, and so do relic shards, which are ranked as RaidKey. An empty queue leaves the level
// at None and stays silent.
void ChestOpenSummary::PlayRewardSound(SoundType soundType) {
    switch (soundType) {
    case SoundType::Character: PlaySound(SFXAudioKey::ChestFlow_MonsterCard); break;
    case SoundType::Soft: PlaySound(SFXAudioKey::ChestFlow_SoftCurrency); break;
    case SoundType::Premium:
    case SoundType::Prestige:
    case SoundType::RaidKey: PlaySound(SFXAudioKey::ChestFlow_PremiumCurrency); break;
    case SoundType::None:
    case SoundType::SpellCard:
    case SoundType::Trap:
    case SoundType::Pet: break;
    }
}

} // namespace vusk::game
