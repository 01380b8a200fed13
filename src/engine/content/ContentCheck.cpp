/*
 * Gathers the problems of the written documents by parsing each one and, for scenes and templates,
 * building the tree, checking its components and destroying it again. Problems go through a set,
 * so the result is sorted and free of duplicates.
 */
#include "engine/content/ContentCheck.h"

#include "engine/content/Content.h"
#include "engine/content/TreeBuilder.h"

namespace vusk::engine {

std::vector<std::string> CheckScenesAndTemplates(const TreeInspector& inspect) {
    std::set<std::string> problems;
    for (const std::string& document : Content::Documents("")) {
        try {
            Content::Document(document);
            const bool isScene = document.starts_with("scenes/");
            if (isScene) {
                // Called only for its exception when two scenes share a file name;
                // "scenes/ui/Main" is looked up as "Main".
                Content::ScenePath(document.substr(document.rfind('/') + 1));
            }
            if (isScene || document.starts_with("templates/")) {
                TreeBuilder builder(document);
                Node& root = builder.Build();
                std::vector<std::string> found = builder.CheckComponents();
                if (inspect) {
                    inspect(root, builder, found);
                }
                root.Destroy();
                for (std::string& problem : found) {
                    problems.insert(std::move(problem));
                }
            }
        } catch (const std::exception& exception) {
            // A failure ends the checks of this document alone.
            problems.insert(exception.what());
        }
    }
    return {problems.begin(), problems.end()};
}

} // namespace vusk::engine
