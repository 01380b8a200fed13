#include "game/app/managers/ManagerCollection.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/profile/Profile.h"
#include "programs/drive/Failure.h"
#include "programs/drive/commands/AllCommands.h"

// For starting the offers that the game makes itself, as the first steps of play would: the first-time offer and the
// pet offer.
namespace vusk::drive {
namespace {

void StartOffer(const Call& call) {
    const std::string& which = call.Word(0);
    if (which != "first-time" && which != "pet") {
        throw Failure("there is no offer of the game's own called " + which + "; try first-time or pet");
    }
    call.driver.WaitUntil(
        [] {
            const auto profile = game::Profile::Instance();
            return profile && profile->IsLoaded() && game::ManagerCollection::Get<game::LimitedTimeOfferManager>();
        },
        "the offers to load");
    const auto offers = game::ManagerCollection::Get<game::LimitedTimeOfferManager>();
    which == "pet" ? offers->ActivatePetOffer() : offers->ActivateFirstTimeOffer();
    call.driver.Frames();
}

} // namespace

Commands OfferCommands() {
    return {
        {"start-offer first-time|pet", StartOffer},
    };
}

} // namespace vusk::drive
