#include "engine/content/DocumentReader.h"

#include <algorithm>

namespace vusk::engine {
namespace {

constexpr std::string_view ENDING = ".yaml";
/// How the content names a template in a list of them, beside the plain "from".
constexpr std::string_view TEMPLATE_PREFIX = "template:";
/// The folders whose documents other documents name by their path within the folder.
constexpr std::string_view NAMED_FOLDERS[] = {"templates", "animations"};

/// What `meaning` makes of each text of a document, in their order, where that is not empty, each once.
template <class Meaning>
void AddEachOnce(const ContentValue& value, std::vector<std::string>& into, const Meaning& meaning) {
    if (value.IsScalar()) {
        if (std::string meant = meaning(value.Text()); !meant.empty() && std::ranges::find(into, meant) == into.end()) {
            into.push_back(std::move(meant));
        }
    } else if (value.IsList()) {
        for (const ContentValue& item : value.Items()) {
            AddEachOnce(item, into, meaning);
        }
    } else if (value.IsMap()) {
        for (const ContentValue::Entry& entry : value.Entries()) {
            AddEachOnce(entry.value, into, meaning);
        }
    }
}

} // namespace

DocumentReader::DocumentReader(std::shared_ptr<IContentSource> source, std::vector<std::string> scenes,
                               std::vector<std::string> folders, std::shared_ptr<IContentSource> baked,
                               std::vector<std::string> bakedFiles)
    : m_source(std::move(source)), m_scenes(std::move(scenes)), m_folders(std::move(folders)) {
    for (std::string& path : bakedFiles) {
        auto parse = [baked, path] {
            const std::optional<std::string> yaml = baked->Read(path);
            return yaml ? std::make_shared<const ContentValue>(ContentValue::Parse(*yaml, path)) : nullptr;
        };
        m_baked.emplace(std::move(path), std::async(std::launch::async, std::move(parse)).share());
    }
    m_thread = std::thread([this] { Run(); });
}

DocumentReader::~DocumentReader() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_thread.join();
}

std::optional<DocumentReader::Read> DocumentReader::Take(const std::string& name) {
    std::unique_lock lock(m_mutex);
    Entry& entry = m_entries[name];
    if (entry.state == State::Queued || entry.state == State::Taken) {
        entry.state = State::Taken;
        if (name == m_firstScene && !m_firstSceneTexts) {
            m_firstSceneTexts.emplace();
            m_made.notify_all();
        }
        return std::nullopt;
    }
    m_made.wait(lock, [&] { return entry.state == State::Made; });
    entry.state = State::Taken;
    std::exception_ptr failure = std::exchange(entry.failure, nullptr);
    Read read{std::exchange(entry.document, std::nullopt)};
    lock.unlock();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return read;
}

std::shared_ptr<const ContentValue> DocumentReader::BakedDocument(const std::string& path) const {
    const auto found = m_baked.find(path);
    if (found == m_baked.end()) {
        return nullptr;
    }
    // A copy of its own for each caller, so that threads never share one.
    const std::shared_future<std::shared_ptr<const ContentValue>> parsed = found->second;
    return parsed.get();
}

std::vector<std::string> DocumentReader::FirstSceneTexts() {
    std::unique_lock lock(m_mutex);
    m_made.wait(lock, [this] { return m_firstSceneTexts.has_value(); });
    return *m_firstSceneTexts;
}

void DocumentReader::Run() {
    // The listings come first: they say which texts name documents. The scenes' alone is enough to begin with.
    for (const std::string& path : m_source->List("scenes")) {
        if (path.ends_with(ENDING)) {
            const std::string name = path.substr(0, path.size() - ENDING.size());
            const std::string fileName = name.substr(name.rfind('/') + 1);
            // A name that two scenes share is not one the game can load by it.
            if (!m_sceneByName.emplace(fileName, name).second) {
                m_sceneByName[fileName].clear();
            }
            m_known.insert(name);
        }
    }
    {
        const std::scoped_lock lock(m_mutex);
        for (const std::string& scene : m_scenes) {
            if (const auto found = m_sceneByName.find(scene); found != m_sceneByName.end() && !found->second.empty()) {
                m_queue.push_back(found->second);
            }
        }
        if (m_queue.empty() || m_entries[m_queue.front()].state == State::Taken) {
            m_firstSceneTexts.emplace();
        } else {
            m_firstScene = m_queue.front();
        }
        m_made.notify_all();
    }
    for (const std::string_view folder : NAMED_FOLDERS) {
        for (const std::string& path : m_source->List(folder)) {
            if (path.ends_with(ENDING)) {
                m_known.insert(path.substr(0, path.size() - ENDING.size()));
            }
        }
    }

    std::unique_lock lock(m_mutex);
    bool listedTheRest = false;
    while (!m_stopping) {
        std::optional<std::string> name = Next(lock);
        if (!name && !listedTheRest) {
            // Everything that was named is read: the rest of the folders follow, in their order.
            listedTheRest = true;
            lock.unlock();
            std::vector<std::string> rest;
            for (const std::string& folder : m_folders) {
                for (const std::string& path : m_source->List(folder)) {
                    if (path.ends_with(ENDING)) {
                        rest.push_back(path.substr(0, path.size() - ENDING.size()));
                    }
                }
            }
            lock.lock();
            m_queue.insert(m_queue.end(), rest.begin(), rest.end());
            continue;
        }
        if (!name) {
            break;
        }
        lock.unlock();

        std::optional<ContentValue> document;
        std::exception_ptr failure;
        std::vector<std::string> named;
        try {
            const std::string path = *name + std::string(ENDING);
            if (const std::optional<std::string> yaml = m_source->Read(path)) {
                document = ContentValue::Parse(*yaml, path);
                named = NamedIn(*document);
            }
        } catch (...) {
            failure = std::current_exception();
        }

        std::vector<std::string> texts;
        if (*name == m_firstScene && document) {
            AddEachOnce(*document, texts, [](const std::string& text) { return text; });
        }

        lock.lock();
        if (*name == m_firstScene) {
            m_firstSceneTexts = std::move(texts);
        }
        Entry& entry = m_entries[*name];
        entry.document = std::move(document);
        entry.failure = failure;
        entry.state = State::Made;
        // Depth first: what this one names is read before what was named before it.
        m_queue.insert(m_queue.begin(), named.begin(), named.end());
        m_made.notify_all();
    }
    // Stopped before the first scene was read: nobody waits for its texts in vain.
    if (!m_firstSceneTexts) {
        m_firstSceneTexts.emplace();
        m_made.notify_all();
    }
}

std::optional<std::string> DocumentReader::Next(std::unique_lock<std::mutex>& /*lock*/) {
    while (!m_queue.empty()) {
        std::string name = std::move(m_queue.front());
        m_queue.pop_front();
        Entry& entry = m_entries[name];
        if (entry.state == State::Queued) {
            entry.state = State::Reading;
            return name;
        }
    }
    return std::nullopt;
}

std::vector<std::string> DocumentReader::NamedIn(const ContentValue& document) const {
    std::vector<std::string> named;
    AddEachOnce(document, named, [this](const std::string& text) { return DocumentNamed(text); });
    return named;
}

std::string DocumentReader::DocumentNamed(const std::string& text) const {
    // Most texts of a scene are names of sprites and nodes, or words: only a short one without spaces may be a name.
    if (text.empty() || text.size() > 120 || text.find(' ') != std::string::npos) {
        return {};
    }
    const std::string_view name = std::string_view(text).starts_with(TEMPLATE_PREFIX)
                                      ? std::string_view(text).substr(TEMPLATE_PREFIX.size())
                                      : std::string_view(text);
    for (const std::string_view folder : NAMED_FOLDERS) {
        std::string document = std::string(folder).append("/").append(name);
        if (m_known.contains(document)) {
            return document;
        }
    }
    return m_known.contains(text) ? text : std::string();
}

} // namespace vusk::engine
