// The steps that open features and grant: free spins, chests, currencies, offers, and the tutorial's own saves and
// counter.
#include "game/tutorial/TutorialStepKinds.h"

#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/profile/Currency.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "vorlan/core/ZVKLog.h"

#include <cstdint>

namespace vusk::game {

namespace {

using tutorial::CallAction;
using tutorial::Make;
using tutorial::Manager;
using tutorial::Offers;
using Vorlan::ZVKLog;

// One class serves four step kinds, told apart by a number that MakeRewardStep fixes: 0 unlocks, 1
// locks, 2 turns the area's CTA on and 3 turns it off. The number never comes from the content;
// only the area does.
class UnlockGameAreaAction final : public InstantTutorialAction {
public:
    UnlockGameAreaAction(GameAreas area, int kind) : m_gameArea(area), m_kind(kind) {}

private:
    void PerformInstant() override {
        GameAreaManager* areas = Manager<GameAreaManager>();
        if (!areas) {
            return;
        }
        switch (m_kind) {
        case 0: areas->UnlockArea(m_gameArea); break;
        case 1: areas->LockArea(m_gameArea); break;
        case 2: areas->CTAArea(m_gameArea, true); break;
        // Kind 3 lands here, and so would any number other than 0, 1 or 2, so a new kind needs its
        // own case above this one.
        default: areas->CTAArea(m_gameArea, false); break;
        }
    }

    GameAreas m_gameArea;
    int m_kind;
};

// Features are numbered in sixteen bits: a larger number is read in that width, as the start's re-unlock and the
// content check read it, so that all three mean the same feature.
GameAreas AreaOf(const TutorialParameters& p) {
    // The narrowing keeps the low sixteen bits: 65537 is read as 1, and 40000 as -25536. A direct
    // cast from int to GameAreas would skip that step and could name a different feature.
    return static_cast<GameAreas>(static_cast<std::int16_t>(p.Integer(0)));
}

// The call is kept in a std::function, so this one class serves each offer step whatever its
// lambda's type. The offer manager is looked up when the step is performed, and without one the
// call is not made.
class OfferAction final : public InstantTutorialAction {
public:
    explicit OfferAction(std::function<void(LimitedTimeOfferManager&)> call) : m_call(std::move(call)) {}

private:
    void PerformInstant() override {
        if (LimitedTimeOfferManager* offers = Offers()) {
            m_call(*offers);
        }
    }

    std::function<void(LimitedTimeOfferManager&)> m_call;
};

// Goes from the chest's definition to its reward ID, builds the contents for that ID and applies
// them under the NUF tracking context. A missing manager, an unknown chest or empty-handed
// creation each end the work early, and the step still finishes.
class GiveChestRewardAction final : public InstantTutorialAction {
public:
    explicit GiveChestRewardAction(std::string chest) : m_chestID(std::move(chest)) {}

private:
    // The chest's row is only read: making the chest would throw away what it holds for the player.
    void PerformInstant() override {
        ChestManager* chests = Manager<ChestManager>();
        RewardManager* rewards = Manager<RewardManager>();
        if (!chests || !rewards) {
            return;
        }
        const auto definition = chests->GetChestDefinition(m_chestID);
        if (!definition) {
            // What making an unknown chest reports.
            ZVKLog::Error("Chest doesn't exist! {0}", m_chestID);
            return;
        }
        // The contents can come back null, so they are tested before being dereferenced.
        if (const auto contents =
                rewards->CreateRewardContents(definition->RewardID(), MultiplierTypes::All, nullptr)) {
            rewards->ApplyRewardContents(*contents, EconomyTracking::Context::NUF);
        }
    }

    std::string m_chestID;
};

// Tops a wallet up to a floor and never lowers it. With a minimum of 100, a wallet holding 40 is
// set to 100 and one holding 150 is left alone, so repeating the step does not add up.
class SetMinimumCurrencyAction final : public InstantTutorialAction {
public:
    SetMinimumCurrencyAction(int currency, double amount) : m_currencyType(currency), m_minimumAmount(amount) {}

private:
    void PerformInstant() override {
        // The number comes straight from the content, so it is checked before it is used to pick a
        // wallet. A 6 or a -1 is logged and grants nothing, while 0 and 5 are both accepted.
        if (m_currencyType < 0 || m_currencyType > 5) {
            ZVKLog::Error("Can not get wallet for type {0}", ToString(static_cast<Currency>(m_currencyType)));
            return;
        }
        if (const auto profile = Profile::Instance()) {
            Wallet& wallet = profile->GetWallet(static_cast<Currency>(m_currencyType));
            if (m_minimumAmount > wallet.Value()) {
                wallet.Set(m_minimumAmount);
            }
        }
    }

    int m_currencyType;
    double m_minimumAmount;
};

// Makes sure the player can pay for the next relic. The price is asked for when the step is
// performed, not when it is built, so it reflects the relics at that moment.
class GiveMinimumCurrencyForNextRelic final : public InstantTutorialAction {
    void PerformInstant() override {
        ArtifactManager* relics = Manager<ArtifactManager>();
        const auto profile = Profile::Instance();
        if (!relics || !profile) {
            return;
        }
        Wallet& wallet = profile->GetWallet(Currency::PrestigeCurrency);
        const double price = relics->NextArtifactCost();
        // Only a shortfall is filled: at a price of 30, a wallet of 12 becomes 30, and a wallet of
        // 30 or more is untouched.
        if (wallet.Value() < price) {
            wallet.Set(price);
        }
    }
};

// The ID is a parameter of the step, so it may name a tutorial other than the one that is running.
class ManualSaveAction final : public InstantTutorialAction {
public:
    explicit ManualSaveAction(std::string id) : m_tutorialId(std::move(id)) {}

private:
    void PerformInstant() override {
        if (TutorialManager* manager = Manager<TutorialManager>()) {
            manager->MarkAndSaveCompleted(m_tutorialId);
        }
    }

    std::string m_tutorialId;
};

} // namespace

std::unique_ptr<TutorialAction> MakeRewardStep(TutorialActionTypes type, const TutorialParameters& p) {
    using T = TutorialActionTypes;
    switch (type) {
    // The last argument is the kind that UnlockGameAreaAction switches on, and it must stay in
    // step with the cases there.
    case T::UnlockGameArea: return Make<UnlockGameAreaAction>(AreaOf(p), 0);
    case T::LockGameArea: return Make<UnlockGameAreaAction>(AreaOf(p), 1);
    case T::CTAGameArea: return Make<UnlockGameAreaAction>(AreaOf(p), 2);
    case T::ClearCTAGameArea: return Make<UnlockGameAreaAction>(AreaOf(p), 3);
    case T::AwardFreeSpin:
        return Make<CallAction<SuperChargerManager>>([](SuperChargerManager& wheel) { wheel.AwardFreeSpin(); });
    case T::MarkAndSaveTutorial: return Make<ManualSaveAction>(p.Text(0));
    case T::ForceNextFreeChest: {
        // A copy goes into the lambda, since the step is performed after this function has
        // returned.
        std::string chest = p.Text(0);
        return Make<CallAction<FreeChestManager>>([chest](FreeChestManager& free) {
            // The chest is chosen before one is made available, so that the free chest does not
            // become available with the choice still to be made.
            free.ForceNextFreeChest(chest);
            free.SetChestAvailable();
        });
    }
    case T::ForceNextIVISpinMultiplier: {
        const int multiplier = p.Integer(0);
        return Make<CallAction<SuperChargerManager>>(
            [multiplier](SuperChargerManager& wheel) { wheel.ForceNextMultiplierValue(multiplier); });
    }
    case T::StartFirstTimeOffer:
        return Make<OfferAction>([](LimitedTimeOfferManager& offers) { offers.ActivateFirstTimeOffer(); });
    case T::ResetUpgradeCounter:
        return Make<CallAction<TutorialManager>>([](TutorialManager& manager) { manager.Stats().ResetCount(); });
    case T::GiveChestReward: return Make<GiveChestRewardAction>(p.Text(0));
    // Parameter 0 is the currency's number and parameter 1 the floor: 2 and 50 bring the wallet of
    // currency 2 up to at least 50.
    case T::SetMinimumCurrency: return Make<SetMinimumCurrencyAction>(p.Integer(0), p.Double(1));
    case T::GiveMinimumCurrencyForNextRelic: return Make<GiveMinimumCurrencyForNextRelic>();
    case T::StartPetOffer: return Make<OfferAction>([](LimitedTimeOfferManager& offers) { offers.ActivatePetOffer(); });
    // Null means that the kind is not one of the reward steps.
    default: return nullptr;
    }
}

} // namespace vusk::game
