#pragma once

#include "engine/scene/Ref.h"
#include "game/pvp/views/PlayerNames.h"
#include "game/ui/Popup.h"

#include <string>
#include <string_view>

namespace vusk::engine {
class InputField;
}

namespace vusk::game {

class ZVKButton;

/// Where the player chooses the name that other players see in raids. The name goes to the platform, which may
/// refuse it or change it; only the name that the platform confirms is kept. A player without a name cannot leave
/// with the close button.
class PVPNameEntryPopup final : public Popup {
public:
    /// Where the chosen name is kept; empty while the player has none.
    static constexpr std::string_view NAME_KEY = PlayerNames::PVP_NAME_KEY;
    static constexpr int NAME_LENGTH = 16;

    static void Describe(engine::Type<PVPNameEntryPopup>& type);

    /// The stored name, empty when none was chosen.
    static std::string StoredName();
    static bool HasName() { return !StoredName().empty(); }

    /// What the field accepts at `charIndex`: letters and digits of any script, ! ' - _, and a space that does not
    /// follow a space. The character to insert, or 0 to refuse it.
    static char32_t ValidateInput(std::u32string_view text, int charIndex, char32_t addedChar);

    void OnConfirm();
    void HandleEndEdit(const std::string& newValue);
    void OnClose() { Close(); }

private:
    void OnCreate() override;
    engine::Routine ChangeAlias(std::string text);

    engine::Ref<ZVKButton> m_confimButton;
    engine::Ref<engine::Node> m_closeButton;
    engine::Ref<engine::Node> m_nameSpinner;
    engine::Ref<engine::InputField> m_nameInput;
    bool m_hasName = false;
};

} // namespace vusk::game
