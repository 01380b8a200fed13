#pragma once

#include "engine/content/ContentSource.h"
#include "vorlan/core/ZipFile.h"

namespace vusk::Vorlan {

/// The files of a ZIP archive, such as a downloaded bundle, read as content. Entries whose names could lead out of
/// the archive (absolute, or with "..") are neither read nor listed.
class ZipContent final : public engine::IContentSource {
public:
    explicit ZipContent(Bytes archive);

    std::optional<std::string> Read(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;

private:
    ZipFile m_zip;
    std::map<std::string, std::size_t, std::less<>> m_byName;
};

} // namespace vusk::Vorlan
