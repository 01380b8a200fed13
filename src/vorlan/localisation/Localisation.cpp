/*
 * Holds the string table in use, the language's name and any downloaded bundle in one engine
 * global, on which the static methods work. LoadLanguage chooses a table, the bundle's before the
 * built-in one, and MakeCurrent then records the name, updates the culture and raises the event.
 * Choose stores the player's choice between those two steps. Lookups read whichever table is in
 * place and fall back to the marked key.
 */
#include "vorlan/localisation/Localisation.h"

#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/device/IPreferences.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/LocalisationCultureInfo.h"
#include "vorlan/localisation/StringCheck.h"
#include "vorlan/localisation/StringTable.h"

namespace vusk::Vorlan {
namespace {

// Players' choices are stored under this name, so changing it would lose them.
constexpr std::string_view SELECTED_LANGUAGE_KEY = "Localisation_SelectedLanguage";

// The table can be English while currentLanguage is still empty, because Initialise's fallback
// loads a table without making it current.
struct LocalisationState {
    std::string currentLanguage;
    std::shared_ptr<const StringTable> table;
    std::shared_ptr<const engine::IContentSource> remoteData;
    /// A label may ask for its text in every frame, and once is enough for the log.
    std::set<std::string, std::less<>> reportedMissing;
    Event<> onLanguageChanged;
};

LocalisationState& State() {
    return engine::Global<LocalisationState>();
}

/// A texts bundle is laid out as content/strings is: strings/FEATURE/CODE.yaml. Its texts of a language replace the
/// built-in ones as a whole, so a bundle carries every feature's file.
std::shared_ptr<const StringTable> FindRemoteTable(std::string_view language) {
    const int index = Localisation::IndexOfLanguage(language);
    if (!State().remoteData || index < 0) {
        return nullptr;
    }
    // For the code "de" this is "/de.yaml", which matches "strings/menu/de.yaml". The slash makes
    // the whole file name count, not just its ending.
    const std::string suffix = Format("/{0}.yaml", Language::All()[index].Code);
    const auto table = std::make_shared<StringTable>();
    try {
        for (const std::string& file : State().remoteData->List("strings")) {
            if (const std::optional<std::string> yaml =
                    file.ends_with(suffix) ? State().remoteData->Read(file) : std::nullopt) {
                table->Add(engine::ContentValue::Parse(*yaml, file));
            }
        }
    } catch (const engine::ContentError& error) {
        // One broken file drops the bundle's whole table for this language, so LoadLanguage takes
        // the built-in one instead of a half-filled mixture.
        ZVKLog::Exception(error);
        return nullptr;
    }
    return table;
}

std::shared_ptr<const StringTable> FindBuiltInTable(std::string_view language) {
    const int index = Localisation::IndexOfLanguage(language);
    return index < 0 ? nullptr : StringTable::BuiltIn(Language::All()[index]);
}

// An empty table counts as none, so a bundle without files for a language leaves the built-in
// texts in use.
bool HasTexts(const std::shared_ptr<const StringTable>& table) {
    return table && !table->Entries().empty();
}

const StringTableEntry* FindEntry(std::string_view id) {
    return State().table ? State().table->Find(id) : nullptr;
}

} // namespace

void Localisation::Initialise() {
    const auto* preferences = engine::FindService<engine::IPreferences>();
    const bool hasChosen = preferences && preferences->HasKey(SELECTED_LANGUAGE_KEY);
    // The device's language is not stored as a choice, so it is worked out again at each start
    // until the player picks one.
    const std::string candidate =
        hasChosen ? preferences->GetString(SELECTED_LANGUAGE_KEY) : GetCurrentSupportedSystemLanguageName();
    if (LoadLanguage(candidate)) {
        MakeCurrent(candidate);
    } else {
        // No event is raised on this path and currentLanguage stays as it was, so the culture has
        // to be updated here.
        LoadLanguage(FindDefaultResourceForSystemLanguage(Languages(), ENGLISH_SYSTEM_LANGUAGE));
        LocalisationCultureInfo::UpdateCultureInfo();
    }
}

void Localisation::InitaliseRemoteData(std::shared_ptr<const engine::IContentSource> bundle) {
    if (bundle) {
        // The bundle must be in place before Initialise, because LoadLanguage looks there first.
        // Loading the same language again raises the event, so listeners can fetch the new texts.
        State().remoteData = std::move(bundle);
        Initialise();
    }
}

bool Localisation::StringsLoaded() {
    return State().table != nullptr;
}

std::string Localisation::Translate(std::string_view id) {
    if (const StringTableEntry* entry = FindEntry(id)) {
        return entry->Value;
    }
    // The order of the tests matters: a key asked for before any table is loaded is not noted, and
    // can still be reported later. emplace succeeds only the first time for a key.
    if (StringsLoaded() && !id.empty() && State().reportedMissing.emplace(id).second) {
        engine::LogError(Format("There is no text for the key {0}", id));
    }
    return "#" + std::string(id);
}

std::string Localisation::TranslateWithParameter(std::string_view id, const std::vector<FormatArg>& parameters) {
    const std::string pattern = Translate(id);
    try {
        // Numbers in a text are written as its language writes them.
        return FormatList(LocalisationCultureInfo::CultureInfo(), pattern, parameters);
    } catch (const FormatError&) {
        ZVKLog::Warning("Exception while formatting string id: {0}, format string: {1}", id, pattern);
        return pattern;
    }
}

bool Localisation::HasKey(std::string_view id) {
    // Unlike Translate, this logs nothing when the key is missing.
    return FindEntry(id) != nullptr;
}

std::vector<std::string> Localisation::GetKeys() {
    std::vector<std::string> keys;
    if (StringsLoaded()) {
        std::ranges::transform(State().table->Entries(), std::back_inserter(keys), &StringTableEntry::Key);
    }
    return keys;
}

int Localisation::IndexOfLanguage(std::string_view resourceName) {
    // Matches the resource name exactly, so an empty name or a different case gives -1.
    const auto found = std::ranges::find(Languages(), resourceName, &Language::ResourceName);
    return found == Languages().end() ? -1 : static_cast<int>(found - Languages().begin());
}

const std::string& Localisation::CurrentLanguage() {
    return State().currentLanguage;
}

std::string Localisation::GetCurrentSupportedSystemLanguageName() {
    const std::vector<std::string> codes = Split(Culture::Device().Name(), '-');
    // "zh-Hant-TW" gives "zh" and "TW", passing over the script. A name without a dash, such as
    // "de", serves as both language and region.
    return ResourceForDevice(Languages(), codes.front(), codes.back());
}

void Localisation::SetLanguage(std::string_view language) {
    Choose(language);
}

Event<>& Localisation::OnLanguageChangedEvent() {
    return State().onLanguageChanged;
}

void Localisation::CheckContent() const {
    // All problems go into one error, a line for each, so that they can be mended together.
    if (const std::vector<std::string> problems = CheckStrings(); !problems.empty()) {
        throw engine::ContentError(Join(problems, "\n"));
    }
}

bool Localisation::LoadLanguage(std::string_view language) {
    // Works on a local pointer until a table with texts is found, so a failure leaves the previous
    // table in use.
    std::shared_ptr<const StringTable> table = FindRemoteTable(language);
    if (!HasTexts(table)) {
        table = FindBuiltInTable(language);
    }
    if (!HasTexts(table)) {
        ZVKLog::Warning("Unable to load language resource : Localisation/strings_{0}", language);
        return false;
    }
    for (const std::string& duplicate : table->Duplicates()) {
        engine::LogError(duplicate);
    }
    State().table = std::move(table);
    // The noted keys were missing from the old table, and the new one may have them.
    State().reportedMissing.clear();
    return true;
}

bool Localisation::Choose(std::string_view language) {
    // Loading comes first, so that a language that does not load is never stored as the choice.
    if (!LoadLanguage(language)) {
        return false;
    }
    if (auto* preferences = engine::FindService<engine::IPreferences>()) {
        preferences->SetString(SELECTED_LANGUAGE_KEY, language);
        preferences->Save();
    }
    MakeCurrent(language);
    return true;
}

void Localisation::MakeCurrent(std::string_view language) {
    // The name must be set before the culture is updated, since that reads CurrentLanguage. The
    // event comes last, when listeners can rely on both.
    State().currentLanguage = language;
    LocalisationCultureInfo::UpdateCultureInfo();
    State().onLanguageChanged.Raise();
}

void Localisation::StepLanguage(int direction) {
    const int count = static_cast<int>(Languages().size());
    const int current = IndexOfLanguage(CurrentLanguage());
    int index = current;
    // Languages that do not load are passed over, for at most one round of the list.
    for (int tried = 0; tried < count; ++tried) {
        index += direction;
        // Wraps at both ends: with 5 languages, 4 steps forward to 0, and 0 steps back to 4. From
        // an unknown language, -1, forward starts at the first and back at the last.
        index = index < 0 ? count - 1 : index % count;
        if (index != current && Choose(Languages()[index].ResourceName)) {
            return;
        }
    }
}

} // namespace vusk::Vorlan
