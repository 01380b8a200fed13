#pragma once

#include "engine/Global.h"
#include "engine/content/ContentSource.h"
#include "engine/content/ContentValue.h"

namespace vusk::engine {

class DocumentReader;

/// The game's built-in files. A document is a YAML file of the content folder, named without its ending, such as
/// "data/Theme". Each is parsed once and kept for the run.
class Content {
public:
    static void Mount(std::shared_ptr<IContentSource> written, std::shared_ptr<IContentSource> baked);
    /// Takes the documents that `reader` reads, of the written content, as they are asked for.
    static void ReadAheadWith(std::shared_ptr<DocumentReader> reader);

    /// The content folder, and what the build has made of its art and sound.
    static const IContentSource& Written() { return *Global<Content>().m_written; }
    static const IContentSource& Baked() { return *Global<Content>().m_baked; }

    /// Null when there is no such file. Throws ContentError for one that is not YAML.
    static const ContentValue* FindDocument(std::string_view name);
    /// As FindDocument, but throws when there is no such file.
    static const ContentValue& Document(std::string_view name);

    /// A file of the baked content, such as the list of sprites, parsed and not kept: the reader's when it has parsed
    /// it ahead. Null when there is no such file. Throws ContentError for one that is not YAML.
    static std::shared_ptr<const ContentValue> BakedDocument(const std::string& path);

    /// The names of the documents in and below a folder, sorted.
    static std::vector<std::string> Documents(std::string_view folder);

    /// The one document in or below `folder` whose file is called `fileName`, so that features can keep scenes and
    /// tables in folders of their own. Throws when there are two.
    static std::optional<std::string> Locate(std::string_view folder, std::string_view fileName);

    /// The document of a scene. Throws when there is none.
    static std::string ScenePath(std::string_view scene);

private:
    std::shared_ptr<IContentSource> m_written = std::make_shared<MemoryContent>();
    std::shared_ptr<IContentSource> m_baked = std::make_shared<MemoryContent>();
    std::map<std::string, ContentValue, std::less<>> m_documents;
    std::map<std::string, std::vector<std::string>, std::less<>> m_listings;
    std::shared_ptr<DocumentReader> m_reader;
};

} // namespace vusk::engine
