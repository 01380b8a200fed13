#pragma once

#include "engine/scene/Component.h"

#include <map>

namespace vusk::game {

class EnvironmentConstructor;
class RoomUI;

/// Puts the shown location's roof on the top room. Each location's roof is built the first time it is shown and
/// kept; afterwards only which one shows changes. In the player's own dungeon the bought roof shows once the top room
/// is bought, the boarded one before, and neither over a location that is not unlocked.
class RoofInstantiator final : public engine::Component {
public:
    /// Where the event dungeon keeps its roof among the locations'.
    static constexpr int EVENT_ROOF_KEY = -5;

    struct RoofData {
        engine::Ref<engine::Node> roomTemplateUnpurchased;
        engine::Ref<engine::Node> roomTemplate;
        engine::Ref<engine::Node> facadeTemplate;
    };

    void Initialize(EnvironmentConstructor& constructor, engine::Node* facadeParent, engine::Node* facadeObj,
                    RoomUI* roomUI, bool isPVEEvent);
    void InstantiateRoof(int index, engine::Node* facadeObj, bool isPVEEvent);
    void OnEnvironmentIndexChanged();

    /// Whether at least `index` locations are unlocked.
    static bool IsGeneratorGroupUnlockedForIndex(int index);

    std::size_t BuiltRoofs() const { return m_roofDataDict.size(); }

private:
    void OnDestroy() override;

    engine::Ref<EnvironmentConstructor> m_environmentConstructor;
    std::map<int, RoofData> m_roofDataDict;
    engine::Ref<engine::Node> m_facadeParent;
    engine::Ref<RoomUI> m_roomUI;
    bool m_hasInitialized = false;
};

} // namespace vusk::game
