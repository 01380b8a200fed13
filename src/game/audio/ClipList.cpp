/*
 * Keeps the play counts by which a clip list takes turns, and reads such lists from content.
 */
#include "game/audio/ClipList.h"

#include "engine/Engine.h"
#include "engine/content/Codec.h"

namespace vusk::game {

/// Counts start again beyond this, long before they could overflow.
constexpr int PLAY_COUNT_THRESHOLD = 1000;

bool ClipList::Contains(const Clip& clip) const {
    return std::ranges::find(m_pairs, clip, &ClipPair::clip) != m_pairs.end();
}

// Counts the play on the chosen pair itself, so every call uses up a turn whether or not the clip
// is then played.
Clip ClipList::GetRandomSound() const {
    const ClipPair* chosen = Vorlan::WeightUtil::GetRandom(m_pairs, engine::CosmeticRandom());
    if (!chosen) {
        return nullptr;
    }
    // A count going from 1000 to 1001 sets all back to 0 together; resetting the chosen one alone
    // would leave it behind the others and due again and again.
    if (++chosen->playCount > PLAY_COUNT_THRESHOLD) {
        for (const ClipPair& pair : m_pairs) {
            pair.playCount = 0;
        }
    }
    return chosen->clip;
}

} // namespace vusk::game

void vusk::engine::Codec<vusk::game::ClipList>::Read(game::ClipList& list, const ContentValue& written,
                                                     const ReadContext&) {
    // Reading replaces what the list held. An item A beside `{clip: B, weight: 20}` gives A the
    // default weight of 10 and B 20.
    list = {};
    for (const ContentValue& item : written.Items()) {
        if (item.IsMap()) {
            list.Add(ReadValue<game::Clip>(item.At("clip")), ReadValue<std::uint16_t>(item.At("weight")));
        } else {
            list.Add(ReadValue<game::Clip>(item));
        }
    }
}
