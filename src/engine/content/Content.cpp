/*
 * Serves parsed YAML documents from one global Content, which holds the two mounted sources, the
 * documents parsed so far and the folder listings. A lookup tries the kept documents first, then
 * the read-ahead reader, and last the written source itself. Locate and ScenePath turn a bare file
 * name into a name that Document accepts. Mount starts from a new Content, so it has to come
 * before ReadAheadWith.
 */
#include "engine/content/Content.h"

#include "engine/content/DocumentReader.h"

namespace vusk::engine {
namespace {

constexpr std::string_view ENDING = ".yaml";

} // namespace

void Content::Mount(std::shared_ptr<IContentSource> written, std::shared_ptr<IContentSource> baked) {
    // Replacing the whole object drops the kept documents, so pointers and references handed out
    // earlier no longer hold. A null source leaves the empty MemoryContent that the new object
    // starts with.
    Content& self = Global<Content>() = Content();
    if (written) {
        self.m_written = std::move(written);
    }
    if (baked) {
        self.m_baked = std::move(baked);
    }
}

void Content::ReadAheadWith(std::shared_ptr<DocumentReader> reader) {
    Content& self = Global<Content>();
    // Those read already would otherwise be read again, and kept unasked.
    for (const auto& [name, document] : self.m_documents) {
        try {
            reader->Take(name);
        } catch (const std::exception&) {
            // What the reader made of it is not wanted.
        }
    }
    self.m_reader = std::move(reader);
}

const ContentValue* Content::FindDocument(std::string_view name) {
    Content& self = Global<Content>();
    auto& documents = self.m_documents;
    // A std::map does not move its elements, so the pointer stays good while further documents are
    // added.
    if (const auto known = documents.find(name); known != documents.end()) {
        return &known->second;
    }
    if (self.m_reader) {
        // An empty result leaves the reading to this call. A result without a document means that
        // there is no such file, and the source is not asked.
        if (std::optional<DocumentReader::Read> read = self.m_reader->Take(std::string(name))) {
            return read->document ? &documents.emplace(name, std::move(*read->document)).first->second : nullptr;
        }
    }
    const std::string path = std::string(name).append(ENDING);
    const auto yaml = Written().Read(path);
    return yaml ? &documents.emplace(name, ContentValue::Parse(*yaml, path)).first->second : nullptr;
}

std::shared_ptr<const ContentValue> Content::BakedDocument(const std::string& path) {
    if (const auto& reader = Global<Content>().m_reader) {
        if (auto parsed = reader->BakedDocument(path)) {
            return parsed;
        }
    }
    const std::optional<std::string> yaml = Baked().Read(path);
    return yaml ? std::make_shared<const ContentValue>(ContentValue::Parse(*yaml, path)) : nullptr;
}

const ContentValue& Content::Document(std::string_view name) {
    const ContentValue* document = FindDocument(name);
    if (!document) {
        throw std::runtime_error("there is no file " + std::string(name).append(ENDING));
    }
    return *document;
}

std::vector<std::string> Content::Documents(std::string_view folder) {
    std::vector<std::string> names;
    for (const std::string& path : Written().List(folder)) {
        if (path.ends_with(ENDING)) {
            names.push_back(path.substr(0, path.size() - ENDING.size()));
        }
    }
    return names;
}

std::optional<std::string> Content::Locate(std::string_view folder, std::string_view fileName) {
    // The slash makes the whole file name count: "Main" finds "scenes/ui/Main" but not
    // "scenes/OldMain".
    const std::string ending = "/" + std::string(fileName);
    const auto isWanted = [&](const std::string& name) { return name.ends_with(ending); };

    std::vector<std::string>& names = Global<Content>().m_listings[std::string(folder)];
    // The kept listing is renewed only when it lacks the name, so a name that does not exist costs
    // a fresh listing on each call.
    if (std::ranges::none_of(names, isWanted)) {
        names = Documents(folder);
    }
    const auto found = std::ranges::find_if(names, isWanted);
    if (found == names.end()) {
        return std::nullopt;
    }
    if (const auto second = std::find_if(found + 1, names.end(), isWanted); second != names.end()) {
        throw std::runtime_error(*found + " and " + *second + " have the same name");
    }
    return *found;
}

std::string Content::ScenePath(std::string_view scene) {
    const auto path = Locate("scenes", scene);
    if (!path) {
        throw std::runtime_error("there is no scene " + std::string(scene));
    }
    return *path;
}

} // namespace vusk::engine
