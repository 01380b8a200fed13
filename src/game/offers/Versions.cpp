/*
 * Turns a Versions value into its text by using it as an index into a table, so the texts must
 * keep the enum's order.
 */
#include "game/offers/Versions.h"

#include <array>

namespace vusk::game::VersionsExtensions {

std::string ToDescriptionString(Versions val) {
    static constexpr std::array<const char*, 24> TEXTS = {
        "All", "1.0",   "1.1", "1.2",  "1.2.2", "1.3",  "1.4",  "1.5",  "1.5.1", "1.5.2", "1.6",  "1.7",
        "1.8", "1.8.1", "1.9", "1.10", "1.11",  "1.12", "1.13", "1.14", "1.15",  "1.16",  "1.17", "1.18"};
    const auto index = static_cast<std::size_t>(val);
    // VERSION_1_2_2 is 4 and gives "1.2.2"; 24 or more gives "".
    return index < TEXTS.size() ? TEXTS[index] : "";
}

} // namespace vusk::game::VersionsExtensions
