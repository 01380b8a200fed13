#pragma once

#include "engine/render/MipLevels.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vusk::engine {

class DocumentReader;
class IContentSource;

/// Makes the levels of the atlas pages that the first scene draws, on a thread of its own from before the window is
/// made, so that the first frame need not wait for them: making the window and its drawing context takes longer than
/// decoding them. The reader gives it the list of sprites and the first scene's texts, among which are the names of
/// the sprites it shows. The levels are made from the finest, which serves any level the drawing asks for.
class PagesAhead {
public:
    PagesAhead(std::shared_ptr<const IContentSource> baked, std::shared_ptr<DocumentReader> reader);
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;
    /// Waits for the page being made.
    ~PagesAhead();

    /// The levels of the page `name` (as "ui-0") from `first` on, once made: waits while they are being made. Nothing
    /// for a page that is not one of these, or whose levels were taken, or that could not be made; the asker then
    /// makes them itself.
    std::optional<MipLevels> Take(const std::string& name, int first);

private:
    void Run();

    const std::shared_ptr<const IContentSource> m_baked;
    const std::shared_ptr<DocumentReader> m_reader;

    struct Page {
        bool isDone = false;
        /// Nothing when they could not be made, or have been taken.
        std::optional<MipLevels> levels;
    };

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, Page, std::less<>> m_pages;
    /// Whether m_pages holds every page there will be.
    bool m_named = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace vusk::engine
