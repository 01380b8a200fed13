#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/PopupType.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Animator;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ISpell;
class Popup;

/// The top bar's banner of the courier spells at work: what each does and how long it has left, one after the other
/// when there are several. It hides on the prestige screen.
///
/// It lies among the bars, which a section's page covers; while a section is in front its own canvas sorts just above
/// that page, and so still under every popup.
class CourierSpellDisplay final : public engine::Component {
public:
    static constexpr std::string_view ACTIVE = "CourierEffectActive";

    static void Describe(engine::Type<CourierSpellDisplay>& type);

    void Initialise();
    void Shutdown();

    void UpdatePresentBanner();
    void RefreshPresentBannerUI();
    void ShowCourierSpellBanner(bool show);
    bool IsShowingBanner() const { return m_isShowingBanner; }

private:
    void OnUpdate() override;
    void OnDestroy() override;
    void OnSectionEntered(PopupType section);
    /// The back key leaves a section without a word to OnSectionEntered.
    void OnSectionExited(PopupType section);
    /// The prestige screen opens as a popup, which OnSectionEntered does not hear of.
    void OnPopupShown(PopupType popup);
    void OnPopupClosed(PopupType popup);
    /// Shows the banner's content while a spell runs, unless it is not allowed.
    void ShowContent(bool isAllowed);
    void SortAbove(const Popup* section);
    void AnimateIn(bool active);

    engine::Ref<engine::Node> m_contentContainer;
    engine::Ref<Vorlan::SmartText> m_spellText;
    float m_rotationDelay = 2;
    engine::Ref<engine::Animator> m_animator;
    const std::vector<std::shared_ptr<ISpell>>* m_bannerActiveSpells = nullptr;
    int m_bannerSpellIndex = 0;
    float m_visibleDeltaTime = 0;
    bool m_isShowingBanner = false;
    bool m_subscribed = false;
};

} // namespace vusk::game
