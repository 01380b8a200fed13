/*
 * Turns written action text into a list of resolved calls when content is read, so that Invoke
 * only walks that list. After a copy, Remap redirects the targets and leaves the actions and
 * arguments as they were.
 */
#include "engine/scene/Action.h"

namespace vusk::engine {

void Action::Invoke(std::string_view value) const {
    for (const Call& call : m_calls) {
        if (call.target) {
            call.action->Invoke(call.target->Address(), call.argument ? *call.argument : value);
        }
    }
}

Action::Call Action::ReadCall(const ContentValue& written, const ReadContext& context) {
    std::string_view text = written.Text();
    std::optional<std::string> argument;
    // Cut off before the colon is sought, so a colon inside the argument does no harm:
    // "Menu:Show(a:b)" gives "Menu:Show" and "a:b". Empty brackets give an empty argument, which
    // still takes precedence over the value passed to Invoke.
    if (const std::size_t open = text.find('('); open != std::string_view::npos && text.ends_with(')')) {
        argument = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        written.Fail("an action is written as PATH:Name");
    }

    const Node& node = context.Resolve(text.substr(0, colon), written);
    const std::string_view name = text.substr(colon + 1);
    for (Component* component : node.Components()) {
        if (const ActionInfo* action = component->GetType().FindAction(name)) {
            // Checked while reading, so that a bad argument is reported against the written
            // content and not when the action is invoked.
            if (argument) {
                written.Blame([&] { action->checkArgument(*argument); });
            }
            return {component, action, argument};
        }
    }
    written.Fail(node.Path() + " has no action '" + std::string(name) + "'");
}

void Codec<Action>::Read(Action& value, const ContentValue& written, const ReadContext& context) {
    value.m_calls.clear();
    if (written.IsScalar()) {
        value.m_calls.push_back(Action::ReadCall(written, context));
        return;
    }
    for (const ContentValue& item : written.Items()) {
        value.m_calls.push_back(Action::ReadCall(item, context));
    }
}

void Codec<Action>::Remap(Action& value, const CopyMap& map) {
    for (Action::Call& call : value.m_calls) {
        Codec<Ref<Component>>::Remap(call.target, map);
    }
}

} // namespace vusk::engine
