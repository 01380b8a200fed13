#pragma once

#include "game/ui/Popup.h"

namespace vusk::game {

/// The settings, on two tabs: the player's own settings and the inbox. It always opens on the first, and the back key
/// leads from the inbox back to it before it closes the popup. However the popup goes, the sound settings are saved.
class SettingsPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(TabType, Settings = 0, Inbox = 1);

    /// One tab: its button as it looks when chosen and when not, what it shows, and a background of its own if any.
    struct Tab {
        static void Describe(engine::Type<Tab>& type);

        TabType type = TabType::Settings;
        engine::Ref<engine::Node> inactiveButton;
        engine::Ref<engine::Node> activeButton;
        engine::Ref<engine::Node> tabContent;
        engine::Ref<engine::Node> paperContent;
    };

    static void Describe(engine::Type<SettingsPopup>& type);

    void ShowTab(int tabIndex);
    int CurrentTab() const { return m_currentTab; }

    void Close() override;
    bool BackPressed() override;

protected:
    void OnCreate() override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void SaveSoundSettings() const;

    std::vector<Tab> m_tabs;
    int m_currentTab = 0;
};

} // namespace vusk::game
