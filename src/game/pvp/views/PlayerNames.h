#pragma once

#include <string>
#include <string_view>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Names of players on the PvP screens. Other players choose their names, so a name is always shown as it is
/// written, never read for the text's markup.
namespace PlayerNames {

/// The key-value entry of the player's own PvP name.
inline constexpr std::string_view PVP_NAME_KEY = "vusk.pvp.name";

/// The player's stored PvP name, or the translation of `defaultKey` when there is none.
std::string OwnPvPName(std::string_view defaultKey);
/// Writes the name as plain text; nothing without a widget. A name too long for a one-line widget that shrinks to
/// fit is shrunk to the widget's smallest size and cut there, with an ellipsis.
void Show(Vorlan::SmartText* widget, const std::string& name);

} // namespace PlayerNames

} // namespace vusk::game
