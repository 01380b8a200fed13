#pragma once

#include "vorlan/ui/text/SmartTextFadeFX.h"

namespace vusk::Vorlan {

/// A fade in which each character also slides: it arrives from `slideGap` to the right of its place, and leaves by as
/// much to the left.
class SmartTextSlideFadeFX final : public SmartTextFadeFX {
public:
    static void Describe(engine::Type<SmartTextSlideFadeFX>& type);

    /// Setting it writes the materials at once, so that it can be animated without a new mesh.
    float SlideGap() const { return m_slideGap; }
    void SetSlideGap(float gap);

protected:
    void WriteValues(engine::Material& material) const override;

private:
    void OnGapChanged() { SetSlideGap(m_slideGap); }

    float m_slideGap = 20;
};

} // namespace vusk::Vorlan
