#pragma once

#include "base/Event.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/scene/Action.h"

namespace vusk::engine {

/// At a click it calls the actions that content has bound, then raises OnClick.
class Button : public Selectable, public IClickHandler {
public:
    static void Describe(Type<Button>& type);

    void OnPointerClick(const PointerEvent& event) override;

    Event<> OnClick;

private:
    Action m_onClick;
};

} // namespace vusk::engine
