#pragma once

#include "base/DateTime.h"
#include "base/JsonValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix::Services::PollServiceModel {

// The questionnaires that the platform runs with its events. Each reads itself from a reply object and, when any
// member is missing or of another kind, is none as a whole.

class Question {
public:
    virtual ~Question() = default;

    static std::shared_ptr<Question> CreateFromDataTree(const JsonValue& dataTree);

    std::string Language;
    std::string Name;
    std::vector<std::string> Responses;

    virtual std::string ToString() const;
    /// Throws std::runtime_error with what is wrong.
    virtual void Initialise(const JsonValue& dataTree);
    std::string ResonsesString() const;
};

class QuestionAndResult final : public Question {
public:
    static std::shared_ptr<QuestionAndResult> CreateFromDataTree(const JsonValue& dataTree);

    std::vector<std::int32_t> Results;

    std::string ToString() const override;
    void Initialise(const JsonValue& dataTree) override;
};

struct Event {
    static std::shared_ptr<Event> CreateFromDataTree(const JsonValue& dataTree);
    void Initialise(const JsonValue& dataTree);
    std::string ToString() const;

    std::int32_t Id = 0;
    std::string Name;
    DateTime StartTime;
    DateTime EndTime;
    std::string Data;
    std::string Meta;
};

struct Poll {
    static std::shared_ptr<Poll> CreateFromDataTree(const JsonValue& dataTree);
    void Initialise(const JsonValue& dataTree);
    std::string ToString() const;

    std::int32_t Id = 0;
    std::string Name;
    std::vector<std::shared_ptr<Question>> Questions;
    std::optional<DateTime> CompletionDate;
};

struct PollAndEvent {
    static std::shared_ptr<PollAndEvent> CreateFromDataTree(const JsonValue& dataTree);
    void Initialise(const JsonValue& dataTree);
    std::string ToString() const;

    std::shared_ptr<PollServiceModel::Event> Event;
    std::shared_ptr<PollServiceModel::Poll> Poll;
};

} // namespace vusk::Vorlan::Tessix::Services::PollServiceModel
