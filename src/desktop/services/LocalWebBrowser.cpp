#include "desktop/services/LocalWebBrowser.h"

#include "engine/Diagnostics.h"

namespace vusk::desktop {

void LocalWebBrowser::Open(const std::string& url) {
    m_opened.push_back(url);
    if (!m_files) {
        return;
    }
    std::string line = url;
    // An address never holds a line break, but one that did must not forge a second line.
    std::erase_if(line, [](char character) { return character == '\n' || character == '\r'; });
    line += '\n';
    try {
        m_files->OpenForAppend(LOG_FILE)->Append(
            std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
    } catch (const engine::FileError& error) {
        engine::LogInfo(error.what());
    }
}

} // namespace vusk::desktop
