#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Sits beside a pet's animator and hands the ends of its leap, chomp and cheer to the pet above it.
class PetAnimEvent final : public engine::Component {
public:
    static void Describe(engine::Type<PetAnimEvent>& type);

    void OnBuffAnimFinished();
    void OnJumpFinished();
    void OnChompFinished();
};

} // namespace vusk::game
