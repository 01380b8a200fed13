#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vusk::engine {

class Node;
class TreeBuilder;

/// Looks over a tree that has been built, before it goes, and adds what it finds wrong to the problems.
using TreeInspector = std::function<void(const Node& root, const TreeBuilder& builder, std::vector<std::string>&)>;

/// Parses every document, and builds every scene and template without waking it. Returns what is wrong, each problem
/// with its file and line. `inspect`, when given, looks over each tree as well.
std::vector<std::string> CheckScenesAndTemplates(const TreeInspector& inspect = nullptr);

} // namespace vusk::engine
