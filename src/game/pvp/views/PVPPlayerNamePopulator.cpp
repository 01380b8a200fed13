/*
 * Keeps a label showing the player's raid name, or a localised text while none has been chosen.
 * While enabled, it refreshes when the name entry popup closes and when the user service reports a
 * change; a click on the label opens that popup. Whether a name was chosen comes from local
 * storage, but the name displayed is the platform's alias.
 */
#include "game/pvp/views/PVPPlayerNamePopulator.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/views/PVPNameEntryPopup.h"
#include "game/pvp/views/PlayerNames.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/tessix/services/UserService.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

using Vorlan::Tessix::Services::UserService;

UserService* Users() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetTessixService<UserService>() : nullptr;
}

} // namespace

void PVPPlayerNamePopulator::Describe(engine::Type<PVPPlayerNamePopulator>& type) {
    type.Field("nameText", &PVPPlayerNamePopulator::m_nameText)
        .Action("RefreshName", &PVPPlayerNamePopulator::RefreshName)
        .Action("OnNameClicked", &PVPPlayerNamePopulator::OnNameClicked);
}

void PVPPlayerNamePopulator::OnEnable() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->OnPopupClosed.Add(this, &PVPPlayerNamePopulator::OnPopupClosed);
    }
    // Changes made while the component was disabled were not heard, so the label is brought up to
    // date here.
    RefreshName();
    if (UserService* users = Users()) {
        users->UserModified.Add(this, &PVPPlayerNamePopulator::OnUserModified);
    }
}

// Removes both subscriptions, so a disabled component gets no calls and enabling it again does not
// register it twice.
void PVPPlayerNamePopulator::OnDisable() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->OnPopupClosed.RemoveAll(this);
    }
    if (UserService* users = Users()) {
        users->UserModified.RemoveAll(this);
    }
}

void PVPPlayerNamePopulator::OnPopupClosed(PopupType type) {
    // The name entry popup stores a confirmed name before it closes, so HasName already reflects
    // it here. Other popups cannot change the name and are ignored.
    if (type == PopupType::PVPNameEntry) {
        RefreshName();
    }
}

void PVPPlayerNamePopulator::OnUserModified(const Vorlan::Tessix::UserRef& /*user*/) {
    RefreshName();
}

void PVPPlayerNamePopulator::RefreshName() {
    const UserService* users = Users();
    // Until a user with an alias is available, the label keeps its present text.
    if (!users || !users->CurrentUser() || users->CurrentUser()->Alias().empty() || !m_nameText) {
        return;
    }
    auto* localiser = m_nameText->GetComponent<Vorlan::LocaliseText>();
    // An alias alone is not enough: a user whose alias was never confirmed through the popup still
    // gets the NAME_MANAGER text. Localisation and rich text are switched back on for it, since
    // the branch for a real name turns the localiser off.
    if (!PVPNameEntryPopup::HasName()) {
        if (localiser) {
            localiser->SetEnabled(true);
        }
        m_nameText->SetRichText(true);
        UIExtensions::SetLocalisedText(m_nameText.Get(), "NAME_MANAGER");
        return;
    }
    // The name is not a text of the game: a change of language leaves it alone, and it is never read as tags.
    if (localiser) {
        localiser->SetEnabled(false);
    }
    PlayerNames::Show(m_nameText.Get(), users->CurrentUser()->Alias());
}

void PVPPlayerNamePopulator::OnNameClicked() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::PVPNameEntry);
    }
}

} // namespace vusk::game
