#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/profile/Profile.h"
#include "programs/drive/Failure.h"
#include "programs/drive/Targets.h"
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

/// Reads an amount as the game writes it in the current language, such as "1,234" or "4.00 T", back into a number.
std::optional<double> ReadAmount(std::string_view text) {
    // The marks of the language, from a number that has both.
    const std::string sample = game::NumberFormatter::LocaliseNumberMarkings("1,000.5");
    const std::string group = sample.substr(1, sample.find("000") - 1);
    const std::string point = sample.substr(sample.find("000") + 3, sample.size() - sample.find("000") - 4);
    const std::size_t space = text.find(' ');
    const std::string_view suffix = space == std::string_view::npos ? "" : text.substr(space + 1);
    const std::optional<double> number = ParseDouble(Replace(Replace(text.substr(0, space), group, ""), point, "."));
    if (!number) {
        return std::nullopt;
    }
    if (suffix.empty()) {
        return number;
    }
    for (int exponent = 6; exponent < 190; exponent += 3) {
        const double power = std::pow(10.0, exponent);
        for (const bool isShort : {true, false}) {
            if (game::NumberFormatter::GetNumberComponents(power, 2, isShort).Suffix == suffix) {
                return *number * power;
            }
        }
    }
    return std::nullopt;
}

/// The one amount that is written on the target or below it, such as a price on a button beside its caption.
double ShownAmount(const std::string& target) {
    std::optional<double> shown;
    for (const std::string& text : TextsOf(target)) {
        const std::optional<double> amount = ReadAmount(Trim(text));
        if (amount && shown && *amount != *shown) {
            throw Failure(target + " shows more than one amount");
        }
        shown = amount ? amount : shown;
    }
    if (!shown) {
        throw Failure(target + " shows no amount");
    }
    return *shown;
}

/// The amount that a line gives: a number, or a number times the amount that a target shows, such as 0.99 of a price,
/// so that a script holds whatever the tables ask.
double AmountOf(const Call& call) {
    return call.Has(2) ? call.Number(1) * ShownAmount(call.Word(2)) : call.Number(1);
}

/// Pays in or takes out what brings the wallet to the amount, as giving does.
void SetWallet(const Call& call) {
    const game::Currency currency = CurrencyNamed(call.Word(0));
    const double amount = AmountOf(call);
    if (amount < 0) {
        throw Failure(Format("a wallet cannot hold {0}", amount));
    }
    game::Wallet& wallet = LoadedProfile(call.driver).GetWallet(currency);
    if (amount > wallet.Value()) {
        wallet.Add(amount - wallet.Value(), game::EconomyTracking::Context::Debug);
    } else if (amount < wallet.Value()) {
        wallet.Spend(wallet.Value() - amount, game::EconomyTracking::Context::Debug);
    }
    call.driver.Frames();
}

/// The wallet holds the amount to a thousandth of it, which leaves room for what the rooms make meanwhile.
void ExpectWallet(const Call& call) {
    const double amount = AmountOf(call);
    const double held = LoadedProfile(call.driver).GetWallet(CurrencyNamed(call.Word(0))).Value();
    if (std::abs(held - amount) > 1e-3 * std::max(std::abs(amount), 1.0)) {
        throw Failure(Format("the wallet holds {0:R}, not {1:R}", held, amount));
    }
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
        {"give CURRENCY AMOUNT", Give},
        {"set-wallet CURRENCY AMOUNT [TARGET]", SetWallet},
        {"expect-wallet CURRENCY AMOUNT [TARGET]", ExpectWallet},
        {"wallets", PrintWallets},
        {"away-earnings", PrintAwayEarnings},
        {"adopt MONSTER-TRAP-OR-PET", Adopt},
        {"language NAME", ChooseLanguage},
        {"cloud-save", CloudSave},
        {"gain-xp AMOUNT", GainExperience},
    };
}

} // namespace vusk::drive
