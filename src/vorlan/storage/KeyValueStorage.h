#pragma once

#include "base/Event.h"
#include "vorlan/storage/KeyValueStorageCollection.h"

#include <deque>
#include <functional>
#include <future>
#include <span>

namespace vusk::engine {
class IPreferences;
}

namespace vusk::Vorlan {

class JournalledStore;

/// What the program may change through engine::Global<StorageSettings>() before the store is first used.
struct StorageSettings {
    /// Keys the hash of every record. It guards against damage, not against a player. Files and cloud copies written
    /// with one key read as damaged with any other.
    std::string hashKey = "vusk-saves1";
};

/// The player's progress: values, lists and dictionaries under text keys. It loads itself on first use, and a change
/// is in the file by the end of the frame that made it.
///
///     KeyValueStorage::SetValue("pl", m_level);
///     KeyValueStorage::SetDictionary("CG001", {{"Count", m_count}, {"ElapsedTime", m_elapsed}});
///
///     m_level = KeyValueStorage::GetValue<int>("pl", 1);
///     const auto room = KeyValueStorage::TryGetKeyValue<DictionaryValue>("CG001");
///     m_elapsed = SafeGet<double>(room, "ElapsedTime", 0);
///
/// A key that holds another kind of entry reads as absent, and writing to it replaces the entry. Trouble with the
/// disk is reported and recovered from, not thrown. Needs the engine's IFileSystem and IPreferences.
class KeyValueStorage : public Tracked {
public:
    static KeyValueStorage& Instance();

    /// For engine::Global only.
    KeyValueStorage();
    ~KeyValueStorage();

    static bool Contains(std::string_view key) { return Access(key) != nullptr; }

    /// Null unless the key holds this kind of entry.
    template <std::derived_from<KeyValue> Entry>
    static std::shared_ptr<Entry> TryGetKeyValue(std::string_view key) {
        return std::dynamic_pointer_cast<Entry>(Access(key));
    }

    static Value GetValue(std::string_view key, Value defaultValue);

    /// Converts what is stored, as Value::As does.
    template <ValueKind T>
    static T GetValue(std::string_view key, std::type_identity_t<T> defaultValue = {}) {
        return GetValue(key, Value(std::move(defaultValue))).template As<T>();
    }

    /// Never converts: a value of another kind throws InvalidCast, except that a text is then merely absent.
    template <ValueKind T>
    static std::optional<T> TryGetValue(std::string_view key) {
        const auto entry = TryGetKeyValue<SingleValue>(key);
        if (!entry || entry->Get().IsMissing() || (std::same_as<T, std::string> && !entry->Get().template GetIf<T>())) {
            return std::nullopt;
        }
        return entry->Get().template ToType<T>();
    }

    /// A live view of every entry, in the order of the keys.
    static const KeyValueStorageCollection::Entries& GetKeySpace();

    static std::shared_ptr<SingleValue> SetValue(std::string_view key, Value value);
    static std::shared_ptr<ListValue> SetList(std::string_view key, std::vector<Value> values = {});
    /// The members in place of whatever the key held, written as one record.
    static std::shared_ptr<DictionaryValue> SetDictionary(std::string_view key, DictionaryValue::Members members);
    /// An empty dictionary under the key. A new one is written at once, so that the changes made to it replay; one
    /// that the key held already is emptied, which the journal records as a clear.
    static std::shared_ptr<DictionaryValue> SetDictionary(std::string_view key);

    /// From any container of things that a Value can be made from.
    template <class Items>
    static std::shared_ptr<ListValue> SetList(std::string_view key, const Items& items) {
        return SetList(key, std::vector<Value>(std::begin(items), std::end(items)));
    }

    /// From any map of texts to things that a Value can be made from. A dictionary that the key held already is
    /// emptied first, which the journal records as a clear, and then written whole.
    template <class Map>
    static std::shared_ptr<DictionaryValue> SetDictionary(std::string_view key, const Map& items) {
        return ReplaceDictionary(key, DictionaryValue::Members(std::begin(items), std::end(items)));
    }

    /// The entry as it stands, or a new and empty one.
    static std::shared_ptr<ListValue> GrabList(std::string_view key);
    static std::shared_ptr<DictionaryValue> GrabDictionary(std::string_view key);

    /// Returns whether there was such an entry.
    static bool Remove(std::string_view key);
    static void Clear();

    /// Makes every change so far survive a power cut, and saves the preferences. This waits for the disk, so keep it
    /// for what must not be lost, such as a purchase.
    static void Flush();

    /// What Flush does for the records, with the wait for the disk on another thread, for what must not be lost but may
    /// not hold up a frame: ready once every change so far would survive a power cut. On false, call Flush, which
    /// reports the failure and does what it can. The preferences wait for the next Flush.
    static std::future<bool> SyncAside();

    /// What Flush does, with every wait for the disk on another thread, for a flush that may not hold up a frame. The
    /// version that vouches for the records goes into the preferences at the end of the first frame that finds them
    /// synced, and the preferences are then saved aside; a sync that failed is done again there, as Flush does it. A
    /// pause, and every Flush, wait for those before them.
    static void FlushAside();

    /// Opens a context, in which lost data is noticed: a key is missing when it was written in a context of the same
    /// name, was flushed, and is absent when read. Only the innermost context counts.
    static void PushContext(std::string id);
    static void PopContext();
    static bool DataAccessedInContext();
    static std::vector<std::string> MissingKeysInContext();

    /// Stops expecting the keys that have been written so far.
    static void BumpSaveVersionVerificationMinCutoff();

    /// Rewrites the file as one record for each entry. Also happens at the start and on every pause.
    void CompactJournal();
    /// The same with the writing, the syncing and the moves of the new file on another thread, for a compaction that
    /// may not hold up a frame; Compacted is raised at the end of the frame that finds the new file in place.
    void CompactJournalAside();
    bool IsCompacting() const;

    /// Flushes, and returns the store as a file.
    std::vector<std::uint8_t> Export();
    /// Flushes, and keeps the store as a file, in base64, under `key` of the preferences. The flush's own save of the
    /// preferences writes it, in one file with the version that vouches for the store, so that a kill leaves the two
    /// as they were or both as they are now.
    void ExportToPreferences(std::string_view key);
    /// Export and ExportToPreferences with the flush aside. The copy goes into the preferences with the version that
    /// vouches for the records it holds, in one save, as ExportToPreferences keeps them.
    std::vector<std::uint8_t> ExportAside();
    void ExportToPreferencesAside(std::string_view key);

    /// Replaces everything. Throws ImportRefused for damaged bytes, or engine::FileError, and then changes nothing.
    void Import(std::span<const std::uint8_t> rawData);

    /// Does nothing for an empty path. Throws engine::FileError.
    void ExportToFile(const std::string& filePath);
    /// The members of a dictionary entry that a copy for others must not carry.
    struct Redaction {
        std::string key;
        std::vector<std::string> members;
    };
    /// Export's bytes, with each named member that is there written as an empty text. The store itself keeps them.
    std::vector<std::uint8_t> ExportRedacted(const std::vector<Redaction>& redactions);
    void ExportToExternalStorage();

    /// Copies the store's files to names that are never written again, and returns the name of the live file's copy.
    /// Throws engine::FileError.
    std::string SetCopyAside();

    // Exceptions from the listeners of these two are logged. Those of Compacted may export, but not change entries.
    Event<> OnBeforeFlushed;
    Event<> Compacted;

private:
    struct Context {
        std::string PlayerPrefsKey(std::string_view key) const { return id + "_" + std::string(key); }

        std::string id;
        bool dataAccessed = false;
        std::vector<std::string> missingKeys;
    };

    static std::shared_ptr<KeyValue> Access(std::string_view key);
    static KeyValueStorageCollection& Entries();
    static std::shared_ptr<DictionaryValue> ReplaceDictionary(std::string_view key, DictionaryValue::Members members);

    template <class Entry>
    static std::shared_ptr<Entry> Stamped(std::shared_ptr<Entry> entry);

    /// Flush, with `beforeSaving` run between the store's sync and the save of the preferences.
    static void Flush(const std::function<void()>& beforeSaving);
    /// A flush aside whose sync has yet to be seen landing, with the copy for the preferences that it brings, if any.
    struct AsideFlush {
        int version = 0;
        std::future<bool> synced;
        std::string copyKey;
        std::string copy;
    };
    void FlushAside(std::string copyKey);
    /// Puts into the preferences what the flushes aside whose syncs have landed bring, in their order, or waits for
    /// them all when `wait`; returns whether there were any, which leaves saving the preferences to the caller.
    bool SettleAsideFlushes(bool wait);
    bool WasFlushed(const std::string& stampKey) const;
    void OnApplicationPaused(bool paused);
    void OnFrameEnded();

    engine::IPreferences& m_preferences;
    std::unique_ptr<JournalledStore> m_store;
    std::vector<Context> m_context;
    int m_fileVersion;
    int m_saveVersionMinCutoff;
    std::deque<AsideFlush> m_asideFlushes;
    /// The version of the newest copy kept in the preferences, so that an older one landing late does not replace it.
    int m_copyVersion = 0;
};

} // namespace vusk::Vorlan
