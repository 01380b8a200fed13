/*
 * Puts a static front on one journalled store and uses the preferences to notice data that has
 * gone missing. Writes go through the store's entries and, inside a context, leave a stamp with
 * the current version; a flush syncs the store and then records that version. A read that finds no
 * entry compares the stamp with the recorded version to tell a lost key from one never written.
 * Flushes aside queue up with their versions and are settled in order at the end of a frame, on a
 * pause, or by the next Flush.
 */
#include "vorlan/storage/KeyValueStorage.h"

#include "base/Bytes.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/device/IPreferences.h"
#include "vorlan/core/Application.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/JournalledStore.h"

#include <algorithm>
#include <chrono>

namespace vusk::Vorlan {

namespace {

constexpr std::string_view PLAYER_PREFS_FILE_VERSION_KEY = "kvp:fv";
constexpr std::string_view PLAYER_PREFS_VERSION_KEY_CUTOFF = "kvp:cfv";

} // namespace

KeyValueStorage& KeyValueStorage::Instance() {
    return engine::Global<KeyValueStorage>();
}

KeyValueStorage::KeyValueStorage()
    : m_preferences(engine::Service<engine::IPreferences>()),
      m_store(std::make_unique<JournalledStore>(engine::Service<engine::IFileSystem>(),
                                                engine::Global<StorageSettings>().hashKey)),
      // One past the last flush: a stamp vouches for its key only once a flush has put the key's records on disk,
      // whoever saves the preferences in between.
      m_fileVersion(m_preferences.GetInt(PLAYER_PREFS_FILE_VERSION_KEY) + 1),
      m_saveVersionMinCutoff(m_preferences.GetInt(PLAYER_PREFS_VERSION_KEY_CUTOFF, -1)) {
    // The store has already loaded and compacted in its constructor, so that first compaction is
    // not passed on to Compacted here.
    m_store->Compacted.Add(this, [this] { Compacted.Raise(); });
    Application::ApplicationPaused().Add(this, &KeyValueStorage::OnApplicationPaused);
    engine::Engine::Current().OnFrameEnded.Add(this, &KeyValueStorage::OnFrameEnded);
}

// Defined here because the header only declares JournalledStore, and unique_ptr needs the complete
// type to delete it.
KeyValueStorage::~KeyValueStorage() = default;

KeyValueStorageCollection& KeyValueStorage::Entries() {
    return Instance().m_store->Entries();
}

const KeyValueStorageCollection::Entries& KeyValueStorage::GetKeySpace() {
    return Entries().All();
}

// Looks the key up whatever kind of entry it holds, so a key of the wrong kind is not counted as
// missing although TryGetKeyValue then answers null. Each read of a lost key adds it to
// missingKeys again, so the list may hold repeats.
std::shared_ptr<KeyValue> KeyValueStorage::Access(std::string_view key) {
    KeyValueStorage& self = Instance();
    auto entry = Entries().Find(key);
    if (!self.m_context.empty()) {
        Context& context = self.m_context.back();
        context.dataAccessed = true;
        if (!entry && self.WasFlushed(context.PlayerPrefsKey(key))) {
            context.missingKeys.emplace_back(key);
        }
    }
    return entry;
}

// With 3 as the cutoff and 7 as the last flush, stamps 4 to 7 count. 3 is no longer expected, and
// 8 belongs to changes that no flush has vouched for yet. HasKey is needed because an absent stamp
// reads as a default number that could fall inside the range.
bool KeyValueStorage::WasFlushed(const std::string& stampKey) const {
    const int lastFlushed = m_preferences.GetInt(PLAYER_PREFS_FILE_VERSION_KEY);
    const int stamp = m_preferences.GetInt(stampKey);
    return m_preferences.HasKey(stampKey) && m_saveVersionMinCutoff < stamp && stamp <= lastFlushed;
}

// Takes the entry after the change has been made, so a setter that throws leaves no stamp behind.
// Outside a context nothing is stamped, and the key can't be reported missing.
template <class Entry>
std::shared_ptr<Entry> KeyValueStorage::Stamped(std::shared_ptr<Entry> entry) {
    if (KeyValueStorage& self = Instance(); !self.m_context.empty()) {
        self.m_preferences.SetInt(self.m_context.back().PlayerPrefsKey(entry->Key()), self.m_fileVersion);
    }
    return entry;
}

Value KeyValueStorage::GetValue(std::string_view key, Value defaultValue) {
    const auto entry = TryGetKeyValue<SingleValue>(key);
    return entry ? entry->Get() : std::move(defaultValue);
}

std::shared_ptr<SingleValue> KeyValueStorage::SetValue(std::string_view key, Value value) {
    // An empty value is only logged here; the call still goes on to the entries.
    if (value == Value()) {
        engine::LogError("Command SSET with key " + std::string(key) + " had empty value.");
    }
    return Stamped(Entries().SetValue(key, std::move(value)));
}

std::shared_ptr<ListValue> KeyValueStorage::SetList(std::string_view key, std::vector<Value> values) {
    return Stamped(Entries().SetList(key, std::move(values)));
}

std::shared_ptr<DictionaryValue> KeyValueStorage::SetDictionary(std::string_view key,
                                                                DictionaryValue::Members members) {
    return Stamped(Entries().SetDictionary(key, std::move(members)));
}

std::shared_ptr<DictionaryValue> KeyValueStorage::SetDictionary(std::string_view key) {
    // Emptying the held entry rather than replacing it keeps the object that game code may be
    // holding.
    if (const auto held = Entries().Find<DictionaryValue>(key)) {
        held->Clear();
        return Stamped(held);
    }
    return SetDictionary(key, DictionaryValue::Members{});
}

std::shared_ptr<DictionaryValue> KeyValueStorage::ReplaceDictionary(std::string_view key,
                                                                    DictionaryValue::Members members) {
    // The members were gathered before this clear, so a dictionary may be refilled from its own
    // contents.
    if (const auto held = Entries().Find<DictionaryValue>(key)) {
        held->Clear();
    }
    return SetDictionary(key, std::move(members));
}

// A new entry gets its record at once. Without one a replay would drop its changes, and its stamp would make it
// count as lost.
std::shared_ptr<ListValue> KeyValueStorage::GrabList(std::string_view key) {
    const auto list = Entries().Find<ListValue>(key);
    return list ? Stamped(list) : SetList(key);
}

std::shared_ptr<DictionaryValue> KeyValueStorage::GrabDictionary(std::string_view key) {
    const auto dictionary = Entries().Find<DictionaryValue>(key);
    return dictionary ? Stamped(dictionary) : SetDictionary(key);
}

bool KeyValueStorage::Remove(std::string_view key) {
    if (KeyValueStorage& self = Instance(); !self.m_context.empty()) {
        // Without its stamp, a key removed on purpose is not reported as missing by a later read
        // in this context. Stamps under other context names stay.
        self.m_preferences.DeleteKey(self.m_context.back().PlayerPrefsKey(key));
        self.m_context.back().dataAccessed = true;
    }
    return Entries().Remove(key);
}

void KeyValueStorage::Clear() {
    Entries().Clear();
}

void KeyValueStorage::Flush() {
    Flush([] {});
}

void KeyValueStorage::Flush(const std::function<void()>& beforeSaving) {
    KeyValueStorage& self = Instance();
    // Earlier flushes aside land first, so that their versions and copies go in before this one's.
    self.SettleAsideFlushes(true);
    // Taken before the listeners run. If this flush is 8, what they write is stamped 9 and is
    // expected only once a later flush has recorded 9, even though this sync covers it.
    const int version = self.m_fileVersion++;
    engine::Guarded("a listener to the store's flush", [&] { self.OnBeforeFlushed.Raise(); });
    // The version vouches for the records, so it must not reach the disk without them.
    if (self.m_store->Sync()) {
        self.m_preferences.SetInt(PLAYER_PREFS_FILE_VERSION_KEY, version);
    }
    // Runs, and the preferences are saved, even when the sync failed. The recorded version then
    // stays at its old value, and the next flush that succeeds covers the skipped number too.
    beforeSaving();
    self.m_preferences.Save();
}

// Takes no version, so stamps made since the last flush do not count as flushed on the strength of
// this sync.
std::future<bool> KeyValueStorage::SyncAside() {
    KeyValueStorage& self = Instance();
    engine::Guarded("a listener to the store's flush", [&] { self.OnBeforeFlushed.Raise(); });
    return self.m_store->SyncAside();
}

void KeyValueStorage::FlushAside() {
    Instance().FlushAside(std::string());
}

// An empty copyKey means no copy. Nothing enters the preferences here: the version and the copy
// wait in the queue for SettleAsideFlushes.
void KeyValueStorage::FlushAside(std::string copyKey) {
    AsideFlush flush{.version = m_fileVersion++, .copyKey = std::move(copyKey)};
    engine::Guarded("a listener to the store's flush", [&] { OnBeforeFlushed.Raise(); });
    flush.synced = m_store->SyncAside();
    if (!flush.copyKey.empty()) {
        // The records that the sync covers, and no others.
        flush.copy = ToBase64(m_store->Export());
    }
    m_asideFlushes.push_back(std::move(flush));
}

bool KeyValueStorage::SettleAsideFlushes(bool wait) {
    bool settled = false;
    // Without `wait` this stops at the first sync still under way, even if later ones are ready,
    // which keeps the versions in order.
    while (!m_asideFlushes.empty() &&
           (wait || m_asideFlushes.front().synced.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        // Off the queue before its answer is asked for, since a future gives its answer only once.
        AsideFlush flush = std::move(m_asideFlushes.front());
        m_asideFlushes.pop_front();
        // A sync that failed is done again on this thread, which reports what fails, as Flush does. A later Flush may
        // have vouched for more already.
        if ((flush.synced.get() || m_store->Sync()) &&
            flush.version > m_preferences.GetInt(PLAYER_PREFS_FILE_VERSION_KEY)) {
            m_preferences.SetInt(PLAYER_PREFS_FILE_VERSION_KEY, flush.version);
        }
        // The copy holds the whole state itself, so it is kept whether or not the sync worked. It
        // is measured against the newest copy: once one of version 9 is in, one of 8 is dropped.
        if (!flush.copyKey.empty() && flush.version > m_copyVersion) {
            m_preferences.SetString(flush.copyKey, flush.copy);
            m_copyVersion = flush.version;
        }
        settled = true;
    }
    return settled;
}

void KeyValueStorage::PushContext(std::string id) {
    Instance().m_context.push_back({std::move(id)});
}

// Throws std::logic_error when no context is open. The access flag and the missing keys go with
// the context, so read them before closing it.
void KeyValueStorage::PopContext() {
    if (Instance().m_context.empty()) {
        throw std::logic_error("The store has no context to close");
    }
    Instance().m_context.pop_back();
}

bool KeyValueStorage::DataAccessedInContext() {
    const auto& contexts = Instance().m_context;
    return !contexts.empty() && contexts.back().dataAccessed;
}

std::vector<std::string> KeyValueStorage::MissingKeysInContext() {
    const auto& contexts = Instance().m_context;
    return contexts.empty() ? std::vector<std::string>() : contexts.back().missingKeys;
}

// The cutoff is the version that the next flush will take, and WasFlushed wants a stamp above it.
// With m_fileVersion at 8, keys stamped 8 are let go too, including those written after this call
// but before that flush; 9 is the first to count.
void KeyValueStorage::BumpSaveVersionVerificationMinCutoff() {
    KeyValueStorage& self = Instance();
    self.m_saveVersionMinCutoff = self.m_fileVersion;
    self.m_preferences.SetInt(PLAYER_PREFS_VERSION_KEY_CUTOFF, self.m_saveVersionMinCutoff);
    self.m_preferences.Save();
}

void KeyValueStorage::CompactJournal() {
    m_store->Compact();
}

void KeyValueStorage::CompactJournalAside() {
    m_store->CompactAside();
}

bool KeyValueStorage::IsCompacting() const {
    return m_store->IsCompacting();
}

// Flushing first lets the listeners of OnBeforeFlushed put their changes in before the bytes are
// taken.
std::vector<std::uint8_t> KeyValueStorage::Export() {
    Flush();
    return m_store->Export();
}

void KeyValueStorage::ExportToPreferences(std::string_view key) {
    Flush([&] {
        m_preferences.SetString(key, ToBase64(m_store->Export()));
        // Flush has already moved the counter on: if it took 8, m_fileVersion stands at 9, and 8
        // is the version of this copy.
        m_copyVersion = m_fileVersion - 1;
    });
}

// The bytes are returned at once, possibly before the sync has ended.
std::vector<std::uint8_t> KeyValueStorage::ExportAside() {
    FlushAside();
    return m_store->Export();
}

void KeyValueStorage::ExportToPreferencesAside(std::string_view key) {
    FlushAside(std::string(key));
}

void KeyValueStorage::Import(std::span<const std::uint8_t> rawData) {
    m_store->Import(rawData);
}

void KeyValueStorage::ExportToFile(const std::string& filePath) {
    if (!filePath.empty()) {
        engine::Service<engine::IFileSystem>().WriteAtomically(filePath, Export());
    }
}

// For a key named in several redactions only the first one counts. Entries that are not
// dictionaries are written as they are, even when named. Blanking "Count" in {Count: 5,
// ElapsedTime: 2} writes Count as an empty text and ElapsedTime as 2; a name that the dictionary
// lacks is not added.
std::vector<std::uint8_t> KeyValueStorage::ExportRedacted(const std::vector<Redaction>& redactions) {
    Flush();
    return m_store->ExportRewritten([&](const KeyValue& entry, Journal& journal) {
        const auto* dictionary = dynamic_cast<const DictionaryValue*>(&entry);
        const auto redaction = std::ranges::find(redactions, entry.Key(), &Redaction::key);
        if (!dictionary || redaction == redactions.end()) {
            return false;
        }
        // A copy outside the store, so that nothing of this reaches the store's own journal.
        DictionaryValue copy(entry.Key());
        DictionaryValue::Members members;
        for (const auto& [name, value] : *dictionary) {
            const bool blank = std::ranges::find(redaction->members, name) != redaction->members.end();
            members.emplace_back(name, blank ? Value(std::string()) : value);
        }
        copy.Set(std::move(members));
        copy.WriteWhole(journal);
        return true;
    });
}

void KeyValueStorage::ExportToExternalStorage() {
    ExportToFile(std::string("exported/") + StorageFiles::LIVE);
}

std::string KeyValueStorage::SetCopyAside() {
    return m_store->SetCopyAside();
}

void KeyValueStorage::OnApplicationPaused(bool paused) {
    if (paused) {
        // The flush comes before the compaction because compacting alone neither asks the
        // listeners of OnBeforeFlushed for their changes nor records a version.
        Flush();
        CompactJournal();
        // What the compaction's listeners flushed aside is on disk too before the pause is over.
        if (SettleAsideFlushes(true)) {
            m_preferences.Save();
        }
    }
}

void KeyValueStorage::OnFrameEnded() {
    // May raise Compacted, whose listeners can queue a flush aside, so the queue is looked at
    // afterwards. Neither that look nor the save waits for the disk, unless a failed sync has to
    // be done again.
    m_store->WritePending();
    if (SettleAsideFlushes(false)) {
        m_preferences.SaveAside();
    }
}

} // namespace vusk::Vorlan
