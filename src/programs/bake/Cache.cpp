/*
 * Turns a recipe's inputs into a SHA-256 file name and runs jobs only for results whose file is
 * absent, so changed inputs lead to a new entry.
 */
#include "programs/bake/Cache.h"

#include "programs/bake/Jobs.h"

#include <glib.h>
#include <memory>

namespace vusk::bake {

std::string Cache::Key(std::initializer_list<std::string_view> inputs) {
    const std::unique_ptr<GChecksum, decltype(&g_checksum_free)> hash(g_checksum_new(G_CHECKSUM_SHA256),
                                                                      g_checksum_free);
    const auto add = [&](std::string_view bytes) {
        g_checksum_update(hash.get(), reinterpret_cast<const guchar*>(bytes.data()), std::ssize(bytes));
    };
    for (const std::string_view input : inputs) {
        // The length keeps {"ab", "c"} apart from {"a", "bc"}.
        add(std::to_string(input.size()) + ":");
        add(input);
    }
    return g_checksum_get_string(hash.get());
}

void Cache::Fill(std::string_view title, std::span<const Recipe> recipes) const {
    std::vector<Job> jobs;
    for (const Recipe& recipe : recipes) {
        if (Path file = m_folder / recipe.key; !std::filesystem::exists(file)) {
            // The job refers to the caller's recipe but owns its path, which ends with this
            // iteration.
            jobs.emplace_back([&recipe, file = std::move(file)] { WriteFile(file, recipe.make()); });
        }
    }
    RunJobs(title, jobs);
}

} // namespace vusk::bake
