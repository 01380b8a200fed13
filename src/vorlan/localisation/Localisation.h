#pragma once

#include "base/Event.h"
#include "base/Format.h"
#include "vorlan/core/Singleton.h"
#include "vorlan/localisation/Language.h"

namespace vusk::engine {
class IContentSource;
}

namespace vusk::Vorlan {

/// Turns keys into the player's language, and remembers which that is. What it holds lasts for the run and is reached
/// without an instance; the component only starts it and checks the texts.
///
/// A key without a text comes back behind a "#", so that it shows on screen, and is an error in the device log.
class Localisation final : public Singleton<Localisation> {
public:
    using Language = Vorlan::Language;

    /// Loads the stored language, or else the device's. When that fails, English is shown without becoming current.
    static void Initialise();

    /// Starts again with downloaded tables, named like "strings_German.yaml". Each takes the place of the whole
    /// built-in table of its language. Null is ignored.
    static void InitaliseRemoteData(std::shared_ptr<const engine::IContentSource> bundle);

    static bool StringsLoaded();
    static std::string Translate(std::string_view id);

    /// Fills the translation as a Format pattern. One that does not suit the parameters comes back unfilled.
    static std::string TranslateWithParameter(std::string_view id, const std::vector<FormatArg>& parameters);

    /// For a key that may rightly be missing, such as one that a server sent.
    static bool HasKey(std::string_view id);
    static std::vector<std::string> GetKeys();

    static const std::vector<Language>& Languages() { return Language::All(); }
    /// -1 when there is none.
    static int IndexOfLanguage(std::string_view resourceName);

    /// A resource name. Empty until a language has been made current.
    static const std::string& CurrentLanguage();
    static std::string GetCurrentSupportedSystemLanguageName();

    /// These store the choice. A language that does not load changes nothing.
    static void SetLanguage(std::string_view language);
    static void LoadNextLanguage() { StepLanguage(1); }
    static void LoadPreviousLanguage() { StepLanguage(-1); }

    /// By the time that it is raised, texts and number formats are the new language's.
    static Event<>& OnLanguageChangedEvent();

    void OnEnable() override { Initialise(); }
    void CheckContent() const override;

private:
    static bool LoadLanguage(std::string_view language);
    static bool Choose(std::string_view language);
    static void MakeCurrent(std::string_view language);
    static void StepLanguage(int direction);
};

} // namespace vusk::Vorlan
