#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace vusk::engine {
class Animator;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game::DamageNumberUI {

/// One floating number over a unit that was hurt or healed: the amount, or a text in its place. Its animation
/// calls FinishedAnimating at its last frame, which hands it back to its pool.
class DamageNumbers final : public engine::Component {
public:
    static void Describe(engine::Type<DamageNumbers>& type);

    /// The amount as currency, with short suffixes. A number without a text shows its animation alone.
    void Initialize(int amount);
    void Initialize(std::string_view specialText);
    void StartAnimating();
    void FinishedAnimating();
    /// What it shows, for tests and tools.
    std::string_view ShownText() const;

    Event<DamageNumbers&> OnFinished;

private:
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<Vorlan::SmartText> m_text;
};

/// Marks the node under which a floor's damage numbers float.
class DamageNumbersContainer final : public engine::Component {};

} // namespace vusk::game::DamageNumberUI
