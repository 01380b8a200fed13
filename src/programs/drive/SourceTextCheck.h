#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::drive {

/// The literal texts with words that a C++ source hands to a widget: a call that writes a finished text, such as
/// `SetText`, with a string literal among its arguments that holds words and is not a key. Each is a problem with the
/// file's name as given and the line. Comments are passed over.
std::vector<std::string> LiteralTextsInSource(std::string_view source, std::string_view name);

/// The same for every .cpp and .h below a folder, named from the folder's parent.
std::vector<std::string> CheckSourceTexts(const std::filesystem::path& folder);

} // namespace vusk::drive
