#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/render/Drawable.h"

namespace vusk::engine {

/// Has everything on and below its node drawn together, so that the parts of two figures never interleave.
class SortingGroup final : public Drawable {
public:
    static void Describe(Type<SortingGroup>& type);

    DrawQueue& Members() { return m_members; }

    bool ShowsIn(const View& view) const override;
    void Draw(const View& view, Batcher& batcher) override { m_members.Draw(view, batcher); }

    void OnEnable() override;
    void OnDisable() override;

private:
    DrawQueue m_members;
};

} // namespace vusk::engine
