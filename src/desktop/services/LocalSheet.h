#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::desktop {

/// A sheet of one of the local stand-ins, drawn in the game's window over everything else: a title, a text, and a
/// button or two. It takes every touch and the back key while it is up, and its template says that it stands in.
class LocalSheet final : public engine::Component {
public:
    static void Describe(engine::Type<LocalSheet>& type);

    /// Opens the template in front of everything. `onEnd` hears once whether the player confirmed, and the sheet then
    /// goes; a sheet taken away with its scene counts as cancelled.
    static LocalSheet& Open(std::string_view templateName, const std::string& title, const std::string& body,
                            std::function<void(bool confirmed)> onEnd);

    void Confirm() { End(true); }
    void Cancel() { End(false); }

    /// A stand-in's screen belongs to a service outside the game, whose own reasons to block input do not reach it:
    /// while one is up it takes the input, and afterwards the game's own setting holds again.
    static void TakeInput(bool take);

private:
    void OnUpdate() override;
    void OnDestroy() override;
    void End(bool confirmed);

    engine::Ref<Vorlan::SmartText> m_titleText;
    engine::Ref<Vorlan::SmartText> m_bodyText;
    std::function<void(bool)> m_onEnd;
    bool m_isOpen = false;
};

} // namespace vusk::desktop
