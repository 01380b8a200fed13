#include "base/Format.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/profile/Profile.h"
#include "programs/drive/Failure.h"
#include "programs/drive/commands/AllCommands.h"
#include "vorlan/localisation/Localisation.h"

#include <cmath>
#include <limits>
#include <ostream>

// For setting up a player's state and reading it back, without playing the way there.
namespace vusk::drive {
namespace {

game::Profile& LoadedProfile(Driver& driver) {
    driver.WaitUntil(
        [] {
            const auto profile = game::Profile::Instance();
            return profile && profile->IsLoaded();
        },
        "the profile to load");
    return *game::Profile::Instance();
}

game::Currency CurrencyNamed(const std::string& name) {
    const auto currency = ParseEnum<game::Currency>(name);
    if (!currency || *currency == game::Currency::NumCurrencies) {
        throw Failure("there is no currency " + name);
    }
    return *currency;
}

/// Pays the amount into the wallet, or takes it out when it is negative, as the game's own debug tools would.
void Give(const Call& call) {
    const game::Currency currency = CurrencyNamed(call.Word(0));
    const double amount = call.Number(1);
    game::Wallet& wallet = LoadedProfile(call.driver).GetWallet(currency);
    if (amount >= 0) {
        wallet.Add(amount, game::EconomyTracking::Context::Debug);
    } else if (!wallet.Spend(-amount, game::EconomyTracking::Context::Debug)) {
        throw Failure(Format("the wallet holds only {0}", wallet.Value()));
    }
    call.driver.Frames();
}

void PrintWallets(const Call& call) {
    const game::Profile& profile = LoadedProfile(call.driver);
    for (const game::Currency currency : EnumValues<game::Currency>()) {
        if (currency != game::Currency::NumCurrencies) {
            call.out << Format("{0} {1}\n", ToString(currency), profile.GetWallet(currency).Value());
        }
    }
}

/// What the last return paid for the time away, which after a crash tells how much play the save had kept.
void PrintAwayEarnings(const Call& call) {
    const game::Profile::AwayEarnings& away = LoadedProfile(call.driver).LastAwayEarnings();
    call.out << Format("away {0:R} earned {1:R}\n", away.timeAway, away.earnings);
}

/// Switches as the settings do, so that the choice is stored, and lets the texts follow by the next frame.
void ChooseLanguage(const Call& call) {
    const std::string& name = call.Word(0);
    if (Vorlan::Localisation::IndexOfLanguage(name) < 0) {
        std::string known;
        for (const Vorlan::Language& language : Vorlan::Localisation::Languages()) {
            known += " " + language.ResourceName;
        }
        throw Failure("there is no language " + name + "; there are" + known);
    }
    Vorlan::Localisation::SetLanguage(name);
    if (Vorlan::Localisation::CurrentLanguage() != name) {
        throw Failure("the language " + name + " did not load");
    }
    call.driver.Frames();
}

/// Saves now and sends the save to the cloud, as the game does every few minutes, and gives the upload time to end.
/// Another data folder that is given this cloud then meets it as a second device would.
void CloudSave(const Call& call) {
    LoadedProfile(call.driver).ProcessSaveQueueNow(/*cloudSaveToo=*/true, /*flushStorage=*/true);
    call.driver.Wait(5);
}

/// Makes a monster, a trap or a pet the player's own, as a reward that grants it would.
void Adopt(const Call& call) {
    LoadedProfile(call.driver);
    const std::string& id = call.Word(0);
    const auto characters = game::ManagerCollection::Get<game::CharacterManager>();
    const auto traps = game::ManagerCollection::Get<game::TrapManager>();
    bool found = false;
    if (characters) {
        for (const auto& defender : characters->Defenders()) {
            if (defender->Id() == id) {
                defender->Unlock();
                defender->Adopt();
                found = true;
            }
        }
    }
    if (traps) {
        for (const auto& trap : traps->Traps()) {
            if (trap->Id() == id) {
                trap->Unlock();
                trap->Adopt();
                found = true;
            }
        }
    }
    const auto pets = game::ManagerCollection::Get<game::PetManager>();
    if (!found && pets && pets->GetPetDefinition(id)) {
        pets->UnlockPet(id);
        found = true;
    }
    if (!found) {
        throw Failure("there is no monster, trap or pet " + id);
    }
    call.driver.Frames();
}

/// Adds experience, as the end of an attack would. Experience only grows, so a negative amount is refused, and so is
/// one that the player's total could not hold.
void GainExperience(const Call& call) {
    LoadedProfile(call.driver);
    const double amount = call.Number(0);
    if (amount < 0 || amount != std::floor(amount)) {
        throw Failure(Format("experience comes in whole points, not {0}", amount));
    }
    const auto level = game::ManagerCollection::Get<game::PlayerLevel>();
    if (!level) {
        throw Failure("the game keeps no player level");
    }
    const int room = std::numeric_limits<int>::max() - level->TotalXP();
    if (amount > room) {
        throw Failure(Format("the player's experience takes at most {0} more points, not {1}", room, amount));
    }
    level->AddXP(static_cast<int>(amount));
    call.driver.Frames();
}

} // namespace

Commands ProfileCommands() {
    return {
        {"give CURRENCY AMOUNT", Give},       {"wallets", PrintWallets},         {"away-earnings", PrintAwayEarnings},
        {"adopt MONSTER-TRAP-OR-PET", Adopt}, {"language NAME", ChooseLanguage}, {"cloud-save", CloudSave},
        {"gain-xp AMOUNT", GainExperience},
    };
}

} // namespace vusk::drive
