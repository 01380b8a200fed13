#pragma once

#include "engine/device/MemoryPreferences.h"

namespace vusk::test {

/// Preferences that remember what was saved, so that a test can lose the rest as a crash would.
class FakePreferences final : public engine::MemoryPreferences {
public:
    void LoseUnsaved() { Reset(m_saved, false); }

private:
    bool Store(const Entries& entries) override {
        m_saved = entries;
        return true;
    }

    Entries m_saved;
};

} // namespace vusk::test
