#pragma once

#include <stdexcept>

namespace vusk::drive {

/// The game did not do what the script or the test wanted, or it logged an error.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vusk::drive
