/*
 * Lets the player enter a raid name and has the user service confirm it. Opening the popup
 * prepares the field and offers the close button only if a name is already stored. The confirm
 * button and the end of editing both lead to ChangeAlias, which blocks input, sends the trimmed
 * upper-case name and waits for the answer. Only after a successful answer is the user's current
 * alias stored and the popup closed, so whoever reads the stored name never sees a request still
 * pending.
 */
#include "game/pvp/views/PVPNameEntryPopup.h"

#include "base/Culture.h"
#include "base/ScopeExit.h"
#include "base/Strings.h"
#include "base/Utf8.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::game {
namespace {

using Vorlan::Tessix::Services::UserService;

UserService* Users() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetTessixService<UserService>() : nullptr;
}

} // namespace

void PVPNameEntryPopup::Describe(engine::Type<PVPNameEntryPopup>& type) {
    type.Base<Popup>()
        .Field("confimButton", &PVPNameEntryPopup::m_confimButton)
        .Field("closeButton", &PVPNameEntryPopup::m_closeButton)
        .Field("nameSpinner", &PVPNameEntryPopup::m_nameSpinner)
        .Field("nameInput", &PVPNameEntryPopup::m_nameInput)
        .Action("OnConfirm", &PVPNameEntryPopup::OnConfirm)
        .Action("HandleEndEdit", &PVPNameEntryPopup::HandleEndEdit)
        .Action("OnClose", &PVPNameEntryPopup::OnClose);
}

std::string PVPNameEntryPopup::StoredName() {
    return Vorlan::KeyValueStorage::GetValue<std::string>(NAME_KEY, "");
}

void PVPNameEntryPopup::OnCreate() {
    Popup::OnCreate();
    m_hasName = HasName();
    // The field starts empty and is filled with the platform's alias only when a name is also
    // stored locally. An alias that the player did not choose here is therefore not offered as
    // their name.
    if (engine::InputField* field = m_nameInput.Get()) {
        field->SetText("");
        const UserService* users = Users();
        if (users && users->CurrentUser() && m_hasName) {
            field->SetText(users->CurrentUser()->Alias());
        }
        field->SetCharacterLimit(NAME_LENGTH);
        field->SetValidator(&PVPNameEntryPopup::ValidateInput);
        field->Focus();
    }
    UIExtensions::SetVisible(m_nameSpinner, false);
    UIExtensions::SetVisible(m_closeButton, m_hasName);
}

char32_t PVPNameEntryPopup::ValidateInput(std::u32string_view text, int charIndex, char32_t addedChar) {
    // Starting from a space makes an empty field refuse a leading space.
    char32_t previous = U' ';
    if (!text.empty()) {
        const int last = static_cast<int>(text.size()) - 1;
        // At the end of the text the index equals its length and is clamped to the last character:
        // typing a space after "AB" at index 2 compares it with "B" and accepts it, while after
        // "AB " it is refused.
        previous = text[static_cast<std::size_t>(std::clamp(charIndex, 0, last))];
    }
    if (IsLetterOrDigit(addedChar) || addedChar == U'!' || addedChar == U'\'' || addedChar == U'-' ||
        addedChar == U'_') {
        return addedChar;
    }
    if (addedChar == U' ' && previous != U' ') {
        return addedChar;
    }
    return 0;
}

void PVPNameEntryPopup::OnConfirm() {
    if (m_nameInput) {
        StartRoutine(ChangeAlias(m_nameInput->GetText()));
    }
}

void PVPNameEntryPopup::HandleEndEdit(const std::string& newValue) {
    StartRoutine(ChangeAlias(newValue));
}

engine::Routine PVPNameEntryPopup::ChangeAlias(std::string text) {
    UserService* users = Users();
    // With no service or no current user nothing is sent, and input has not been blocked yet, so
    // there is nothing to undo.
    if (!users || !users->CurrentUser()) {
        co_return;
    }
    const auto input = ManagerCollection::Get<InputManager>();
    if (input) {
        input->DisableSystem(InputBlockFlags::NameEntryProcessing);
    }
    // The popup may go while the platform answers, which ends this routine at its wait.
    ScopeExit unblock([input] {
        if (input) {
            input->EnableSystem(InputBlockFlags::NameEntryProcessing);
        }
    });
    // Trimming and upper-casing happen before sending, so " bob " is requested as "BOB". The
    // invariant culture keeps the result the same whatever the device's language.
    const std::string alias = Culture::Invariant().ToUpper(Trim(text));
    const auto operation = users->ChangeCurrentUserAlias(alias);
    UIExtensions::SetVisible(m_nameSpinner, true);
    co_await engine::Until([operation] { return operation->IsComplete(); });
    UIExtensions::SetVisible(m_nameSpinner, false);
    // From here the block is lifted by hand, so the guard must be dismissed or input would be
    // enabled twice. Leaving it to the guard would also keep input blocked until after the last
    // wait.
    unblock.Dismiss();
    if (input) {
        input->EnableSystem(InputBlockFlags::NameEntryProcessing);
    }
    // The request may arrive and still be refused, or carry no name: only a result that holds the confirmed name
    // counts, and that name (which the platform may have changed) is the one kept.
    const UserService* after = Users();
    if (operation->Data().Success && after && after->CurrentUser()) {
        // The name is stored before closing, so code that reacts to the closed popup already finds
        // it.
        Vorlan::KeyValueStorage::SetValue(NAME_KEY, after->CurrentUser()->Alias());
        Close();
    }
    if (m_nameInput && m_nameInput->GetText().empty()) {
        UIExtensions::SetVisible(m_closeButton, false);
    }
    co_await engine::NextFrame();
}

} // namespace vusk::game
