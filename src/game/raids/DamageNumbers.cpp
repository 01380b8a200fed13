/*
 * Fills a floating number's label, triggers its animation and reports the end through OnFinished.
 * The label is set by one of the Initialize overloads before StartAnimating; both the label and
 * the animator may be absent, and each use checks for that.
 */
#include "game/raids/DamageNumbers.h"

#include "engine/animation/Animator.h"
#include "game/app/format/NumberFormatter.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game::DamageNumberUI {

void DamageNumbers::Describe(engine::Type<DamageNumbers>& type) {
    type.Field("animator", &DamageNumbers::m_animator)
        .Field("text", &DamageNumbers::m_text)
        .Action("FinishedAnimating", &DamageNumbers::FinishedAnimating);
}

void DamageNumbers::Initialize(int amount) {
    if (m_text) {
        m_text->SetText(NumberFormatter::CurrencyToString(amount, 0, true, false));
    }
}

void DamageNumbers::Initialize(std::string_view specialText) {
    if (m_text) {
        m_text->SetText(specialText);
    }
}

void DamageNumbers::StartAnimating() {
    if (m_animator) {
        m_animator->SetTrigger("Play");
    }
}

void DamageNumbers::FinishedAnimating() {
    // Passes itself along, so one listener can serve many numbers and still know which one ended.
    OnFinished.Raise(*this);
}

std::string_view DamageNumbers::ShownText() const {
    return m_text ? std::string_view(m_text->GetText()) : std::string_view();
}

} // namespace vusk::game::DamageNumberUI
