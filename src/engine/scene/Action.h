#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {

/// A field that content binds to the actions of components, such as what a button does.
///
/// Written as "PATH:Name", "PATH:Name(argument)" or a list of those. The first component at the path that describes
/// an action of that name is called.
class Action {
public:
    bool IsEmpty() const { return m_calls.empty(); }

    /// Targets that have been destroyed are passed over. An exception reaches the caller.
    void Invoke() const { Invoke({}); }

    /// `value` goes to the calls that were written without an argument, such as the new value of a slider.
    void Invoke(std::string_view value) const;

private:
    friend struct Codec<Action>;

    struct Call {
        Ref<Component> target;
        const ActionInfo* action;
        std::optional<std::string> argument;
    };

    static Call ReadCall(const ContentValue& written, const ReadContext& context);

    std::vector<Call> m_calls;
};

template <>
struct Codec<Action> {
    static void Read(Action& value, const ContentValue& written, const ReadContext& context);
    static void Remap(Action& value, const CopyMap& map);
};

} // namespace vusk::engine
