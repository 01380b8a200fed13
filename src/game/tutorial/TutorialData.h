#pragma once

#include "engine/content/Codec.h"
#include "engine/content/Type.h"
#include "game/audio/SFXAudioKey.h"
#include "game/tutorial/TutorialTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

/// One step of a tutorial: its kind and its parameters, read by position. Written in content as a list whose first
/// item names the kind (or gives its number) and whose others are the parameters: `[OpenPopup, 3]`.
struct TutorialActionData {
    /// A number that names no kind is kept as it stands, so that it can be reported and passed over.
    int ActionType = 0;
    std::vector<std::string> Parameters;
    /// How the content wrote the kind, for messages.
    std::string TypeText;
};

/// One condition of a tutorial, written as a step is: `[GoldAmount, 250]`.
struct TutorialConditionData {
    int ConditionType = 0;
    std::vector<std::string> Parameters;
    std::string TypeText;
};

/// One speaker of the tutorial's speech popup.
struct TutorialCharacterData {
    static void Describe(engine::Type<TutorialCharacterData>& type);

    std::string CharacterIdentifier;
    /// Stands in the dungeon itself: no portrait and no darkening behind the words.
    bool InEnvironment = false;
    /// Drawn whole beside the box rather than in it.
    bool ShowOutsideBox = false;
    /// The faces that lines may name; each has a portrait "id:face" in the popup.
    std::vector<std::string> Faces;
    SFXAudioKey AudioKey = SFXAudioKey::None;
};

/// One tutorial: what skips it, what starts it and its steps.
struct TutorialData {
    static void Describe(engine::Type<TutorialData>& type);

    std::string TutorialID;
    std::vector<TutorialConditionData> SkipConditions;
    std::vector<TutorialConditionData> Conditions;
    std::vector<TutorialActionData> Actions;
    /// False: finishing lasts only until the next start of the game, and it may run again then.
    bool SaveWhenCompleted = true;
};

/// Every tutorial of the game in the order in which they are tried, and the speakers that they use.
struct TutorialDataSO {
    static void Describe(engine::Type<TutorialDataSO>& type);

    /// The game's own tutorials, from the document Tutorials. Throws ContentError when it is broken.
    static TutorialDataSO Load();
    /// Reads tutorials written as the document is, such as a test's.
    static TutorialDataSO Read(const engine::ContentValue& written);

    /// The first speaker with that identifier, or none.
    const TutorialCharacterData* GetCharacter(std::string_view character) const;

    std::vector<TutorialData> AllTutorials;
    std::vector<TutorialCharacterData> Characters;
};

/// The number of a kind of step (or of condition) written by name or by number; nullopt when it is neither.
std::optional<int> TutorialKindNumber(std::string_view text, bool isAction);

namespace detail {
void ReadTutorialRecord(const engine::ContentValue& written, bool isAction, int& type, std::string& typeText,
                        std::vector<std::string>& parameters);
} // namespace detail

} // namespace vusk::game

namespace vusk::engine {

template <>
struct Codec<game::TutorialActionData> {
    static void Read(game::TutorialActionData& value, const ContentValue& written, const ReadContext&) {
        game::detail::ReadTutorialRecord(written, true, value.ActionType, value.TypeText, value.Parameters);
    }
};

template <>
struct Codec<game::TutorialConditionData> {
    static void Read(game::TutorialConditionData& value, const ContentValue& written, const ReadContext&) {
        game::detail::ReadTutorialRecord(written, false, value.ConditionType, value.TypeText, value.Parameters);
    }
};

} // namespace vusk::engine
