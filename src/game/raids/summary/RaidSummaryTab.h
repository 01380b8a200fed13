#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/raids/summary/RaidSummaryResult.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Image;
}
namespace vusk::Vorlan {
class LocaliseText;
class SmartText;
} // namespace vusk::Vorlan

namespace vusk::game {

class Chest;

/// One side of the audit summary: how many heroes fell, and how far the location has come in its leg of five
/// audits, each audit's mark coloured by how hard its heroes are.
class RaidSummaryTab : public engine::Component {
public:
    static void Describe(engine::Type<RaidSummaryTab>& type);

    virtual void Populate(const RaidSummaryResult& result, std::shared_ptr<Chest> chest);

private:
    void PopulateRaidersDefeated(const RaidSummaryResult& result);
    void PopulateAuditProgress(const RaidSummaryResult& result);

    engine::Ref<Vorlan::LocaliseText> m_raidersDefeatedText;
    engine::Color m_killAmountColour;
    engine::Ref<engine::Node> m_auditProgressGroup;
    engine::Ref<engine::Node> m_firstAuditProgressGroup;
    engine::Ref<Vorlan::LocaliseText> m_auditProgressTitle;
    engine::Ref<Vorlan::LocaliseText> m_firstAuditProgressTitle;
    std::vector<engine::Ref<engine::Node>> m_progressIndicators;
    std::vector<engine::Ref<Vorlan::SmartText>> m_progressRaidNumbers;
    std::vector<engine::Ref<engine::Image>> m_progressIcons;
    /// By audit tier; a tier past the end takes the last.
    std::vector<engine::Color> m_progressColours;
};

/// The side shown when the dungeon held: the chest it earned and any prestige the audit paid.
class RaidSummaryVictoryMenu final : public RaidSummaryTab {
public:
    static void Describe(engine::Type<RaidSummaryVictoryMenu>& type);

    void Populate(const RaidSummaryResult& result, std::shared_ptr<Chest> chest) override;

private:
    void PopulatePrestige();
    void PopulateChest(const Chest* chest);

    engine::Ref<engine::Node> m_prestigeGroup;
    engine::Ref<Vorlan::SmartText> m_prestigeGainedText;
    engine::Ref<engine::Node> m_chestGroup;
    engine::Ref<engine::Image> m_chestImage;
    /// One for each kind of chest from the wooden one up, in the order of their values.
    std::vector<engine::Ref<engine::Node>> m_chestTextContainers;
};

/// The side shown when the heroes got through: the gold they carried off.
class RaidSummaryDefeatedMenu final : public RaidSummaryTab {
public:
    static void Describe(engine::Type<RaidSummaryDefeatedMenu>& type);

    void Populate(const RaidSummaryResult& result, std::shared_ptr<Chest> chest) override;

private:
    engine::Ref<Vorlan::SmartText> m_goldLostText;
};

} // namespace vusk::game
