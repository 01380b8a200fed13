#include "programs/drive/CheckContent.h"

#include "engine/animation/AnimatorController.h"
#include "engine/content/Content.h"
#include "engine/content/ContentCheck.h"
#include "programs/drive/SourceTextCheck.h"
#include "vorlan/localisation/LiteralTextCheck.h"

#include <filesystem>

namespace vusk::drive {

using namespace engine;

namespace {

/// Loads the assets of a folder, including those that only code asks for.
template <AssetType T>
void CheckAssets(std::string_view folder, std::vector<std::string>& problems) {
    for (const std::string& document : Content::Documents(folder)) {
        try {
            LoadAsset<T>(document.substr(folder.size() + 1));
        } catch (const std::exception& problem) {
            if (std::ranges::find(problems, problem.what()) == problems.end()) {
                problems.emplace_back(problem.what());
            }
        }
    }
}

} // namespace

std::vector<std::string> CheckContent() {
    std::vector<std::string> problems = CheckScenesAndTemplates(&Vorlan::CheckLiteralTexts);
    CheckAssets<AnimatorController>("animations", problems);
    // Texts that the code writes into widgets are found in the code: only a built tree's own sources are at hand.
    if (const std::filesystem::path sources = VUSK_SOURCE_FOLDER; std::filesystem::is_directory(sources)) {
        std::ranges::move(CheckSourceTexts(sources), std::back_inserter(problems));
    }
    return problems;
}

} // namespace vusk::drive
