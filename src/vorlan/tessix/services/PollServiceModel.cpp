/*
 * Builds poll objects from JSON replies and prints them for logs. Each CreateFromDataTree goes
 * through Create, which makes an empty object and runs its Initialise; the small readers at the
 * top throw std::runtime_error on bad data, and Create turns that into a log line and a null
 * result. A parent that needs a child throws again when the child is null, so one bad question is
 * logged for the question, then for its poll, then for the pair of poll and event.
 */
#include "vorlan/tessix/services/PollServiceModel.h"

#include "base/Format.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "vorlan/core/ZVKLog.h"

#include <stdexcept>

namespace vusk::Vorlan::Tessix::Services::PollServiceModel {
namespace {

// The returned reference points into `dataTree`, which must stay alive while it is used.
const JsonObject& Require(const JsonValue& dataTree) {
    const JsonObject* object = dataTree.AsObject();
    return object ? *object : throw std::runtime_error("Data not given.");
}

// Only an absent key throws here. A member that is present but null is returned, and the reader
// applied to it decides what null means.
const JsonValue& Member(const JsonObject& object, std::string_view key) {
    const JsonValue* value = object.Find(std::string(key));
    return value ? *value : throw std::runtime_error(Format("The member {0} is missing.", key));
}

/// Null reads as the empty text; numbers and flags as they are written.
std::string ToText(const JsonValue& value) {
    if (value.IsNull()) {
        return {};
    }
    if (const auto text = value.AsString()) {
        return *text;
    }
    // Refused before the serialising below, which would otherwise turn a whole list or object into
    // text.
    if (value.AsArray() || value.AsObject()) {
        throw std::runtime_error("A list or an object is not a text.");
    }
    // What is left is a number or a flag: 7 gives "7" and true gives "true".
    return JSON::Serialise(value);
}

// Null counts as 0, and a number written as text is accepted, so 12 and "12" both give 12, while
// "abc" throws.
std::int32_t ToInt(const JsonValue& value) {
    if (value.IsNull()) {
        return 0;
    }
    if (const auto number = value.AsInt()) {
        return *number;
    }
    if (const auto text = value.AsString()) {
        if (const auto parsed = ParseInt(*text)) {
            return static_cast<std::int32_t>(*parsed);
        }
    }
    throw std::runtime_error("Not a whole number.");
}

// Null becomes the smallest date rather than an error; a caller that must tell "no date" apart has
// to test for null first, as Poll does.
DateTime ToDate(const JsonValue& value) {
    if (value.IsNull()) {
        return DateTime::MinValue();
    }
    if (const auto text = value.AsString()) {
        if (const std::optional<DateTime> date = DateTime::Parse(*text)) {
            return *date;
        }
    }
    throw std::runtime_error("Not a date.");
}

const JsonArray& ToArray(const JsonValue& value) {
    const JsonArray* array = value.AsArray();
    return array ? *array : throw std::runtime_error("Not a list.");
}

// T needs a default constructor and an Initialise method. An object that fails midway is
// discarded, so callers never see a half-read one. Only std::runtime_error and its subclasses are
// caught; other exceptions pass through.
template <class T>
std::shared_ptr<T> Create(const JsonValue& dataTree) {
    auto made = std::make_shared<T>();
    try {
        made->Initialise(dataTree);
        return made;
    } catch (const std::runtime_error& error) {
        ZVKLog::Debug("{0} {1}", error.what(), JSON::Serialise(dataTree));
        return nullptr;
    }
}

// `show` turns one item into text, which lets the same loop serve strings, numbers and shared
// pointers.
template <class T, class Show>
std::string Join(const std::vector<T>& items, Show show) {
    std::string joined;
    for (const T& item : items) {
        joined += (joined.empty() ? "" : ", ") + show(item);
    }
    return joined;
}

} // namespace

std::shared_ptr<Question> Question::CreateFromDataTree(const JsonValue& dataTree) {
    return Create<Question>(dataTree);
}

void Question::Initialise(const JsonValue& dataTree) {
    const JsonObject& tree = Require(dataTree);
    Language = ToText(Member(tree, "language"));
    Name = ToText(Member(tree, "name"));
    // Emptied first, since Initialise is public and a second call would otherwise append to the
    // earlier answers.
    Responses.clear();
    for (const JsonValue& response : ToArray(Member(tree, "responses"))) {
        Responses.push_back(ToText(response));
    }
}

std::string Question::ResonsesString() const {
    return Join(Responses, [](const std::string& response) { return response; });
}

std::string Question::ToString() const {
    return Format("[Question: Language={0}, Name={1}, Responses=[{2}]]", Language, Name, ResonsesString());
}

// Hides the base's function of the same name; calling it through Question would build a plain
// Question without results.
std::shared_ptr<QuestionAndResult> QuestionAndResult::CreateFromDataTree(const JsonValue& dataTree) {
    return Create<QuestionAndResult>(dataTree);
}

void QuestionAndResult::Initialise(const JsonValue& dataTree) {
    // The base part is read first and throws on its own missing members, so the results are
    // reached only when language, name and responses are good.
    Question::Initialise(dataTree);
    Results.clear();
    // The number of results is not compared with the number of responses, so code that pairs them
    // by index must check both sizes.
    for (const JsonValue& result : ToArray(Member(Require(dataTree), "results"))) {
        Results.push_back(ToInt(result));
    }
}

std::string QuestionAndResult::ToString() const {
    return Format("[QuestionAndResult: Language={0}, Name={1}, Responses=[{2}], Results=[{3}]]", Language, Name,
                  ResonsesString(), Join(Results, [](std::int32_t result) { return std::to_string(result); }));
}

std::shared_ptr<Event> Event::CreateFromDataTree(const JsonValue& dataTree) {
    return Create<Event>(dataTree);
}

void Event::Initialise(const JsonValue& dataTree) {
    const JsonObject& tree = Require(dataTree);
    Id = ToInt(Member(tree, "id"));
    Name = ToText(Member(tree, "name"));
    // Both time members must be present, but either may be null and then reads as the smallest
    // date.
    StartTime = ToDate(Member(tree, "start_time"));
    EndTime = ToDate(Member(tree, "end_time"));
    // Must be plain text, a number, a flag or null; a nested object here makes the whole event
    // unreadable.
    Data = ToText(Member(tree, "data"));
    Meta = ToText(Member(tree, "meta"));
}

std::string Event::ToString() const {
    return Format("[Event: Id={0}, Name={1}, StartTime={2}, EndTime={3}, Data={4}, Meta={5}]", Id, Name,
                  StartTime.ToString(), EndTime.ToString(), Data, Meta);
}

std::shared_ptr<Poll> Poll::CreateFromDataTree(const JsonValue& dataTree) {
    return Create<Poll>(dataTree);
}

void Poll::Initialise(const JsonValue& dataTree) {
    const JsonObject& tree = Require(dataTree);
    Id = ToInt(Member(tree, "id"));
    Name = ToText(Member(tree, "name"));
    Questions.clear();
    for (const JsonValue& question : ToArray(Member(tree, "data"))) {
        std::shared_ptr<Question> read = Question::CreateFromDataTree(question);
        // One unreadable question rejects the whole poll, so Questions holds no null entries after
        // a good read; ToString relies on that when it dereferences each one.
        Questions.push_back(read ? read : throw std::runtime_error("Question initiation failed."));
    }
    // The key itself is required, and its null means that there is no completion date. Passing
    // null to ToDate would give the smallest date instead.
    const JsonValue& completion = Member(tree, "completion_date");
    CompletionDate = completion.IsNull() ? std::nullopt : std::optional(ToDate(completion));
}

std::string Poll::ToString() const {
    return Format("[Poll: Id={0}, Name={1}, Questions={2}, CompletionDate={3}]", Id, Name,
                  Join(Questions, [](const auto& question) { return question->ToString(); }),
                  CompletionDate ? CompletionDate->ToString() : std::string());
}

std::shared_ptr<PollAndEvent> PollAndEvent::CreateFromDataTree(const JsonValue& dataTree) {
    return Create<PollAndEvent>(dataTree);
}

void PollAndEvent::Initialise(const JsonValue& dataTree) {
    const JsonObject& tree = Require(dataTree);
    // The qualified name is needed because the member `Event` hides the type of that name inside
    // this struct.
    Event = PollServiceModel::Event::CreateFromDataTree(MemberOf(tree, "event"));
    if (!Event) {
        throw std::runtime_error("Event initiation failed.");
    }
    Poll = PollServiceModel::Poll::CreateFromDataTree(MemberOf(tree, "poll"));
    if (!Poll) {
        throw std::runtime_error("Poll initiation failed.");
    }
}

// A default-made object has neither part yet, hence the tests before each is printed.
std::string PollAndEvent::ToString() const {
    return Format("[PollAndEvent: Event={0}, Poll={1}]", Event ? Event->ToString() : std::string(),
                  Poll ? Poll->ToString() : std::string());
}

} // namespace vusk::Vorlan::Tessix::Services::PollServiceModel
