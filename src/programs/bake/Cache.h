#pragma once

#include "programs/bake/Files.h"

#include <functional>
#include <span>

namespace vusk::bake {

/// One costly result, and how to make it.
struct Recipe {
    /// From Cache::Key, over everything that the result depends on, a version of the code that makes it included.
    std::string key;
    /// Gives the result's bytes or throws. Runs on any thread.
    std::function<std::string()> make;
};

/// Keeps baked results in a folder, each under a hash of what it was made from. Entries appear whole or not at all,
/// so any number of threads and checkouts may share the folder, and it may be deleted between bakes.
class Cache {
public:
    explicit Cache(Path folder) : m_folder(std::move(folder)) {}

    static std::string Key(std::initializer_list<std::string_view> inputs);

    /// Makes the results that are missing, in parallel and with visible progress. Throws as RunJobs does.
    void Fill(std::string_view title, std::span<const Recipe> recipes) const;

    /// The result of a recipe that was given to Fill.
    std::string Load(const std::string& key) const { return ReadFile(m_folder / key); }

private:
    Path m_folder;
};

} // namespace vusk::bake
