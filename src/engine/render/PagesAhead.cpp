/*
 * A worker thread picks out the atlas pages that the first scene's sprites lie on, then decodes
 * them one by one while Take hands them out. The set of names is published first, under the mutex,
 * so Take can tell a page still to come from one that will never come. One condition variable
 * announces both the names and each finished page.
 */
#include "engine/render/PagesAhead.h"

#include "base/Bytes.h"
#include "engine/content/DocumentReader.h"
#include "engine/render/Atlas.h"

#include <algorithm>

namespace vusk::engine {

PagesAhead::PagesAhead(std::shared_ptr<const IContentSource> baked, std::shared_ptr<DocumentReader> reader)
    : m_baked(std::move(baked)), m_reader(std::move(reader)) {
    // Started in the body, once the mutex, the map and the flags that Run uses have been
    // constructed.
    m_thread = std::thread([this] { Run(); });
}

PagesAhead::~PagesAhead() {
    {
        const std::scoped_lock lock(m_mutex);
        // Run looks at this only between pages, so the join lasts at most until the current page
        // is done.
        m_stopping = true;
    }
    m_thread.join();
}

std::optional<MipLevels> PagesAhead::Take(const std::string& name, int first) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_named; });
    const auto found = m_pages.find(name);
    if (found == m_pages.end()) {
        return std::nullopt;
    }
    Page& page = found->second;
    m_changed.wait(lock, [&] { return page.isDone; });
    // Moves the levels out, so a second Take of the same page finds nothing, even if the check
    // below turns these down.
    std::optional<MipLevels> levels = std::exchange(page.levels, std::nullopt);
    lock.unlock();
    // With levels 0 to 3 held, a `first` of 2 drops 0 and 1, while a `first` of 4 gives nothing.
    if (levels && levels->first <= first && first < levels->first + static_cast<int>(levels->levels.size())) {
        levels->DropBefore(first);
        return levels;
    }
    return std::nullopt;
}

void PagesAhead::Run() {
    // The pages of the sprites that the scene names, in the order it names them.
    std::vector<std::string> names;
    try {
        if (const std::shared_ptr<const ContentValue> list = m_reader->BakedDocument(Atlas::LIST_PATH)) {
            for (const std::string& text : m_reader->FirstSceneTexts()) {
                if (const ContentValue* sprite = list->Find(text); sprite && sprite->IsMap()) {
                    if (std::string page = sprite->At("page").Text(); std::ranges::find(names, page) == names.end()) {
                        names.push_back(std::move(page));
                    }
                }
            }
        }
    } catch (const std::exception&) {
        // The list is broken: the game says so when it reads it.
        names.clear();
    }
    {
        const std::scoped_lock lock(m_mutex);
        for (const std::string& name : names) {
            m_pages[name];
        }
        // Set under the same lock that fills the map, so Take never sees half the names.
        m_named = true;
        m_changed.notify_all();
    }

    const auto isStopping = [this] {
        const std::scoped_lock lock(m_mutex);
        return m_stopping;
    };
    for (const std::string& name : names) {
        if (isStopping()) {
            break;
        }
        std::optional<MipLevels> levels;
        try {
            if (const std::optional<std::string> png = m_baked->Read(Atlas::PagePath(name))) {
                // Decoded without the lock, so pages already done can be taken meanwhile.
                levels = MipLevels::Decode(AsBytes(*png), 0);
            }
        } catch (const std::exception&) {
            // Left to the drawing, which reports it.
        }
        const std::scoped_lock lock(m_mutex);
        Page& page = m_pages[name];
        page.levels = std::move(levels);
        page.isDone = true;
        m_changed.notify_all();
    }
    const std::scoped_lock lock(m_mutex);
    // After an early stop some pages were never tried. Marking them done lets go of anyone waiting
    // for them.
    for (auto& [name, page] : m_pages) {
        page.isDone = true;
    }
    m_changed.notify_all();
}

} // namespace vusk::engine
