#pragma once

#include <memory>

namespace vusk::game {

class Chest;

/// A popup that shows one kind of raid result.
template <class TResult>
class IRaidResultScreen {
public:
    virtual ~IRaidResultScreen() = default;

    virtual void Populate(const TResult& result, std::shared_ptr<Chest> chest) = 0;
};

} // namespace vusk::game
