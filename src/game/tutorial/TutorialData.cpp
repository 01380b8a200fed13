/*
 * Turns the written tutorial document into records that the game can look up. Load finds the
 * document and hands it to Read, which fills the structures through the field names bound in the
 * Describe functions. Steps and conditions are lists rather than named fields, so their codecs in
 * the header go through ReadTutorialRecord, which resolves the kind with TutorialKindNumber and
 * keeps the parameters as text.
 */
#include "game/tutorial/TutorialData.h"

#include "engine/content/Content.h"

#include <charconv>

namespace vusk::game {

void TutorialCharacterData::Describe(engine::Type<TutorialCharacterData>& type) {
    type.Field("id", &TutorialCharacterData::CharacterIdentifier)
        .Field("inEnvironment", &TutorialCharacterData::InEnvironment)
        .Field("showOutsideBox", &TutorialCharacterData::ShowOutsideBox)
        .Field("faces", &TutorialCharacterData::Faces)
        .Field("audioKey", &TutorialCharacterData::AudioKey);
}

void TutorialData::Describe(engine::Type<TutorialData>& type) {
    // The written keys differ from the member names: "startWhen" fills Conditions and "steps"
    // fills Actions.
    type.Field("id", &TutorialData::TutorialID)
        .Field("skipWhen", &TutorialData::SkipConditions)
        .Field("startWhen", &TutorialData::Conditions)
        .Field("steps", &TutorialData::Actions)
        .Field("saveWhenCompleted", &TutorialData::SaveWhenCompleted);
}

void TutorialDataSO::Describe(engine::Type<TutorialDataSO>& type) {
    type.Field("speakers", &TutorialDataSO::Characters).Field("tutorials", &TutorialDataSO::AllTutorials);
}

TutorialDataSO TutorialDataSO::Load() {
    const auto document = engine::Content::Locate("data", "Tutorials");
    // Without a document the result is empty, with no tutorials and no speakers, rather than an
    // error.
    return document ? Read(engine::Content::Document(*document)) : TutorialDataSO{};
}

TutorialDataSO TutorialDataSO::Read(const engine::ContentValue& written) {
    return engine::ReadValue<TutorialDataSO>(written);
}

const TutorialCharacterData* TutorialDataSO::GetCharacter(std::string_view character) const {
    for (const TutorialCharacterData& speaker : Characters) {
        if (speaker.CharacterIdentifier == character) {
            // Points into Characters, so it dangles once that vector reallocates or is destroyed.
            return &speaker;
        }
    }
    return nullptr;
}

std::optional<int> TutorialKindNumber(std::string_view text, bool isAction) {
    int number = 0;
    // The whole text must be the number: "12" gives 12, while "12x" stops early and is then tried
    // as a name. Numbers are not checked against the enumeration.
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        error == std::errc{} && end == text.data() + text.size()) {
        return number;
    }
    if (isAction) {
        if (const auto kind = ParseEnum<TutorialActionTypes>(text)) {
            return static_cast<int>(*kind);
        }
    } else if (const auto kind = ParseEnum<TutorialConditionTypes>(text)) {
        return static_cast<int>(*kind);
    }
    return std::nullopt;
}

void detail::ReadTutorialRecord(const engine::ContentValue& written, bool isAction, int& type, std::string& typeText,
                                std::vector<std::string>& parameters) {
    if (!written.IsList() || written.Items().empty()) {
        written.Fail(isAction ? "A tutorial step is a list: its kind, then its parameters"
                              : "A tutorial condition is a list: its kind, then its parameters");
    }
    const auto& items = written.Items();
    typeText = items.front().Text();
    // A kind that is no kind at all is kept as 0, so that the game passes over it and the content check names it.
    type = TutorialKindNumber(typeText, isAction).value_or(0);
    parameters.clear();
    for (std::size_t index = 1; index < items.size(); ++index) {
        // A null keeps its place as an empty string, since parameters are read by position: [kind,
        // null, 5] gives "" and "5".
        parameters.push_back(items[index].IsNull() ? std::string() : items[index].Text());
    }
}

} // namespace vusk::game
