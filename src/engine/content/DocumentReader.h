#pragma once

#include "engine/content/ContentSource.h"
#include "engine/content/ContentValue.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace vusk::engine {

/// Reads and parses documents of the written content on a thread of its own, before the game asks for them, so that
/// the game's thread finds them made. It begins with the scenes it is given and goes on, depth first, to the templates
/// and animations that each document names, in the order it names them, which is about the order in which building
/// them asks; then it reads every document of the folders it is given, in their order. A document that the game asks
/// for before the reader has begun on it is the game's to read, and the reader leaves it alone.
///
/// Files of the baked content that the first picture needs, the list of sprites, are parsed on a thread of their own
/// at the same time.
class DocumentReader {
public:
    DocumentReader(std::shared_ptr<IContentSource> source, std::vector<std::string> scenes,
                   std::vector<std::string> folders, std::shared_ptr<IContentSource> baked = nullptr,
                   std::vector<std::string> bakedFiles = {});
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;
    /// Stops after the document being read, and waits for it.
    ~DocumentReader();

    const std::shared_ptr<IContentSource>& Source() const { return m_source; }

    /// What the reader made of a document it has read or is reading.
    struct Read {
        /// Null when the content has no such file.
        std::optional<ContentValue> document;
    };

    /// The document `name` (as "templates/ui/Button"), once read: waits while the reader reads it, and rethrows what
    /// parsing it threw. Nothing when the reader has not begun on it, and then it never will.
    std::optional<Read> Take(const std::string& name);

    /// The baked file at `path` (as "art/sprites.yaml"), parsed, for any thread to read: waits while it is being
    /// parsed, and rethrows what parsing it threw. Null when it is not one of the reader's, or the content has no such
    /// file.
    std::shared_ptr<const ContentValue> BakedDocument(const std::string& path) const;

    /// The texts of the first scene it was given, each once, in their order: the names of the sprites that the first
    /// picture shows among them. Waits until the reader has read the scene; empty when it has not and never will.
    std::vector<std::string> FirstSceneTexts();

private:
    enum class State { Queued, Reading, Made, Taken };
    struct Entry {
        State state = State::Queued;
        std::optional<ContentValue> document;
        std::exception_ptr failure;
    };

    void Run();
    /// Under the mutex: the next document to read, marked as being read, or nothing when all are done.
    std::optional<std::string> Next(std::unique_lock<std::mutex>& lock);
    /// The documents that `document` names, in the order it names them.
    std::vector<std::string> NamedIn(const ContentValue& document) const;
    /// A document that a text of the content means, or empty.
    std::string DocumentNamed(const std::string& text) const;

    const std::shared_ptr<IContentSource> m_source;
    const std::vector<std::string> m_scenes;
    const std::vector<std::string> m_folders;
    /// Only the reader's thread touches these.
    std::unordered_set<std::string> m_known;
    std::map<std::string, std::string, std::less<>> m_sceneByName;

    std::mutex m_mutex;
    std::condition_variable m_made;
    std::map<std::string, Entry, std::less<>> m_entries;
    /// The documents named and not yet read, the next first.
    std::deque<std::string> m_queue;
    bool m_stopping = false;
    std::thread m_thread;

    /// Made before the reader's thread starts, and never changed.
    std::map<std::string, std::shared_future<std::shared_ptr<const ContentValue>>, std::less<>> m_baked;
    /// The document of the first scene, once known, and its texts; under the mutex.
    std::string m_firstScene;
    std::optional<std::vector<std::string>> m_firstSceneTexts;
};

} // namespace vusk::engine
