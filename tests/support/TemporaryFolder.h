#pragma once

#include "desktop/TemporaryFolder.h"

namespace vusk::test {

using desktop::TemporaryFolder;

} // namespace vusk::test
