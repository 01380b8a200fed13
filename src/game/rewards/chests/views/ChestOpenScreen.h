#pragma once

#include "game/events/LeaderboardDailyReward.h"
#include "game/rewards/chests/Chest.h"
#include "game/ui/Popup.h"

#include <functional>
#include <optional>

namespace vusk::engine {
class Animator;
class Node;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ChestOpenClips;
class ChestOpenMonster;
class ChestOpenPet;
class ChestOpenSpellCard;
class ChestOpenSummary;
class ChestOpenTrap;
class ICollectable;

/// What one step of a chest's reveal shows.
VUSK_ENUM(PendingRewardType, NewCharacter = 0, DuplicateCharacter = 1, PremiumCurrency = 2, SoftCurrency = 3,
          PrestigeCurrency = 4, RaidKeyCurrency = 5, PoisonCurrency = 6, NewTrap = 7, NewSpellCard = 8,
          DuplicateTrap = 9, DuplicateSpellCard = 10, NewPet = 11, NewArtifactShard = 12, DuplicateArtifactShard = 13);

/// One step of the reveal: a collectable, or an amount of a currency.
struct PendingReward {
    PendingRewardType Type = PendingRewardType::SoftCurrency;
    std::optional<game::CharacterReward> CharacterReward;
    /// -1 for a collectable.
    double CurrencyReward = -1;
};

/// The chest opening: the chest drops in, the player taps it open, the rewards come out one at a time (new finds by
/// falling rarity, then pets, duplicates, relic shards and currencies), a summary shows them all, and continuing
/// hands the chest to ChestRewardManager to be paid. Only that flow fills it, and it waits until the screen closes.
///
/// The chest's animator drives the sequence both ways: the screen sets its parameters, and the clips call back
/// through ChestAnimatorEvents when the chest has landed, when it stands open and when a reward has settled.
class ChestOpenScreen final : public Popup {
public:
    VUSK_NESTED_ENUM(State, Appear = 0, WaitForOpen = 1, Open = 2, ShowingReward = 3, FinalRewards = 4,
                     WaitForChoose = 5, Skip = 6);
    using GetICollectableFromID = std::function<std::shared_ptr<ICollectable>(const std::string&)>;

    /// How the reveal finds the collectables of each kind.
    struct CollectableLookups {
        GetICollectableFromID defender, trap, spellCard, artifact;

        /// Through the collectable managers.
        static CollectableLookups FromManagers();
    };

    static void Describe(engine::Type<ChestOpenScreen>& type);

    void Populate(std::shared_ptr<Chest> chest);
    void PopulateDailyRewards(std::vector<LeaderboardDailyReward> dailyRewards);
    void PopulateMultiple(std::vector<std::shared_ptr<Chest>> chests);
    engine::Routine PopulateMultipleCR(std::vector<std::shared_ptr<Chest>> chests);
    void PopulateMultipleInboxRewards(std::shared_ptr<Chest> chest,
                                      std::vector<std::shared_ptr<RewardContent>> monthlyRewards,
                                      std::shared_ptr<Chest> csChest);

    /// The order in which a content is revealed. An audit's chest adds the prestige that the audit itself earned.
    static std::vector<PendingReward> PopulateRewardsQueue(const RewardContent& combinedContent, bool isAuditRaidChest,
                                                           const CollectableLookups& lookups);
    /// Unknown ids first, then what is not owned yet, then by falling rarity.
    static void SortCollectables(RewardContent::List& rewards, const GetICollectableFromID& collectableGetter);

    void OnClicked();
    void OnButtonOpen(bool isAll);
    void OnContinue();
    bool BackPressed() override;

    void OnAppearFinished();
    void OnEnteredOpenState();
    void OnGlowTriggered();
    void OnShowingReward();

    State SequenceState() const { return m_state; }
    const std::vector<PendingReward>& RevealQueue() const { return m_pendingRewards; }
    int ShownRewardCount() const { return m_shownRewardIndex; }
    const std::shared_ptr<Chest>& CurrentChest() const { return m_chest; }

protected:
    void OnDestroy() override;

private:
    std::vector<PendingReward> BuildQueue(const Chest& chest) const;
    void SetChestLook(const Chest& chest);
    void SetChestNames(const std::string& name);
    void StartChestDrop();
    engine::Routine PlayChestSound();
    void ShowNextReward();
    void ShowFinalResults();
    void ShowCurrency(Vorlan::SmartText* line, std::string_view icon, double amount, int precision);
    void HideRevealCards();
    const LeaderboardDailyReward* CurrentDailyReward() const;
    bool AllShown() const { return m_shownRewardIndex >= static_cast<int>(m_pendingRewards.size()); }

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<ChestOpenClips> m_clips;
    engine::Ref<ChestOpenMonster> m_chestOpenMonster;
    engine::Ref<ChestOpenSpellCard> m_chestOpenSpellCard;
    engine::Ref<ChestOpenTrap> m_chestOpenTrap;
    engine::Ref<ChestOpenPet> m_chestOpenPet;
    engine::Ref<Vorlan::SmartText> m_softCurrencyText;
    engine::Ref<Vorlan::SmartText> m_premiumCurrencyText;
    engine::Ref<Vorlan::SmartText> m_prestigeCurrencyText;
    engine::Ref<Vorlan::SmartText> m_raidKeyCurrencyText;
    engine::Ref<Vorlan::SmartText> m_poisonCurrencyText;
    engine::Ref<Vorlan::SmartText> m_artifactShardText;
    engine::Ref<engine::Node> m_giftBoxName;
    engine::Ref<engine::Node> m_chooseButtons;
    engine::Ref<engine::Node> m_tapHint;
    engine::Ref<ChestOpenSummary> m_summary;
    std::vector<engine::Ref<Vorlan::SmartText>> m_chestNames;
    std::vector<float> m_skipSpeeds;

    std::vector<PendingReward> m_pendingRewards;
    int m_shownRewardIndex = 0;
    std::shared_ptr<Chest> m_chest;
    State m_state = State::Appear;
    PendingReward m_currentReward;
    std::optional<std::vector<LeaderboardDailyReward>> m_dailyRewards;
    int m_dailyRewardIndex = 0;
    std::optional<std::vector<std::shared_ptr<RewardContent>>> m_monthlyRewards;
    std::optional<std::vector<PendingReward>> m_csPendingRewards;
    std::optional<std::vector<std::shared_ptr<Chest>>> m_multipleChests;
    bool m_isEvent = false;
    bool m_openBtnPressed = false;
    /// In a run of several chests: the player has tapped past the current chest's last reward.
    bool m_chestFinished = false;
};

} // namespace vusk::game
