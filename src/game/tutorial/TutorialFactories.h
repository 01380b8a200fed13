#pragma once

#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialData.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vusk::game {

/// Makes the step that a record of the content describes.
class TutorialActionFactory final {
public:
    /// None, with an error in the log, for a kind that has no step. Throws std::invalid_argument when the record lacks
    /// a parameter or holds one that does not read as its kind.
    static std::unique_ptr<TutorialAction> CreateCondition(const TutorialActionData& data);
    /// The track-progress steps made from now on are numbered from 1 again, as those of a content built anew.
    static void StartNumbering();
};

/// Makes the condition that a record of the content describes.
class TutorialConditionFactory final {
public:
    static std::unique_ptr<TutorialCondition> CreateCondition(const TutorialConditionData& data);
    /// None, with an error in the log, for a kind that has no condition; throws as the step factory does.
    static std::unique_ptr<TutorialCondition> CreateCondition(int type, std::span<const std::string> parameters);
};

/// The parameters of a condition that a wait for a condition names, written joined by "|". Empty pieces stay.
std::vector<std::string> SplitConditionParameters(std::string_view joined);

/// Reads a record's parameters by position, as their kinds are written.
class TutorialParameters final {
public:
    TutorialParameters(std::span<const std::string> parameters, std::string_view kind)
        : m_parameters(parameters), m_kind(kind) {}

    std::size_t Count() const { return m_parameters.size(); }
    const std::string& Text(std::size_t index) const;
    int Integer(std::size_t index) const;
    float Single(std::size_t index) const;
    double Double(std::size_t index) const;
    /// "True" or "False" in any letter case.
    bool Boolean(std::size_t index) const;
    /// An enumeration's value by its number, whatever that number is.
    template <class E>
    E Enum(std::size_t index) const {
        return static_cast<E>(Integer(index));
    }

private:
    [[noreturn]] void Fail(std::size_t index, std::string_view expected) const;

    std::span<const std::string> m_parameters;
    std::string m_kind;
};

} // namespace vusk::game
