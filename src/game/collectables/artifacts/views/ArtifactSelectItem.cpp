/*
 * Fills one relic cell and opens the relic's detail through the menu when pressed. Initialise sets
 * only the menu, the relic and the icon, so Refresh has to follow it, and again whenever the level
 * or the shards change.
 */
#include "game/collectables/artifacts/views/ArtifactSelectItem.h"

#include "engine/canvas/Image.h"
#include "game/app/format/NumberFormatter.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void ArtifactSelectItem::Describe(engine::Type<ArtifactSelectItem>& type) {
    using V = ArtifactSelectItem;
    type.Field("image", &V::m_image)
        .Field("cost", &V::m_cost)
        .Field("costIcon", &V::m_costIcon)
        .Field("level", &V::m_level)
        .Field("maxLevelIndicator", &V::m_maxLevelIndicator)
        .Field("shardIcon", &V::m_shardIcon)
        .Field("prestigeMenu", &V::m_prestigeMenu)
        .Action("ArtifactPressed", &V::ArtifactPressed);
}

void ArtifactSelectItem::Initialise(PrestigeMenuScreen* menu, std::shared_ptr<Artifact> artifact) {
    m_prestigeMenu = menu;
    m_artifact = std::move(artifact);
    if (m_artifact) {
        UIExtensions::SetImage(m_image.Get(), m_artifact->Sprite());
    }
}

void ArtifactSelectItem::Refresh() {
    if (!m_artifact) {
        UIExtensions::Hide(&GetNode());
        return;
    }
    UIExtensions::Show(&GetNode());
    const Artifact& relic = *m_artifact;
    // A relic at level 0 with no duplicates gets no new texts here. A relic that is not bought but
    // has 2 duplicates does: if shard-based with a cost of 5, it shows 2/5 and level 0.
    if (relic.Level() > 0 || relic.Duplicates() > 0) {
        const std::string cost = NumberFormatter::CurrencyToString(relic.NextUpgradeCost(), 0, true, false);
        UIExtensions::SetText(m_cost.Get(), relic.IsShardBased() ? Format("{0}/{1}", relic.Duplicates(), cost) : cost);
        UIExtensions::SetText(m_level.Get(), std::to_string(relic.Level()));
        UIExtensions::Show(m_level);
    }
    const bool maxed = relic.IsLevelMaxed();
    // Below the highest level the cost shows with exactly one icon, chosen by how the relic is
    // paid for; at the highest level the marker replaces them all.
    UIExtensions::SetVisible(m_cost, !maxed);
    UIExtensions::SetVisible(m_costIcon, !maxed && !relic.IsShardBased());
    UIExtensions::SetVisible(m_shardIcon, !maxed && relic.IsShardBased());
    UIExtensions::SetVisible(m_maxLevelIndicator, maxed);
}

void ArtifactSelectItem::ArtifactPressed() {
    // A press on a cell without a menu or a relic does nothing.
    if (m_prestigeMenu && m_artifact) {
        m_prestigeMenu->OpenArtifactInfo(m_artifact);
    }
}

} // namespace vusk::game
