#pragma once

#include "vorlan/ui/text/SmartTextFadeFX.h"

namespace vusk::Vorlan {

/// A fade in which each character also grows about its own centre: from `fadeInScale` of its size as it appears, and
/// to `fadeOutScale` as it goes. Its vertices carry their offset from that centre in the normal.
class SmartTextScaleFadeFX final : public SmartTextFadeFX {
public:
    static void Describe(engine::Type<SmartTextScaleFadeFX>& type);

    /// Setting them writes the materials at once, so that they can be animated without a new mesh.
    float FadeInScale() const { return m_fadeInScale; }
    float FadeOutScale() const { return m_fadeOutScale; }
    void SetFadeInScale(float scale);
    void SetFadeOutScale(float scale);

protected:
    void WriteCharacterPlaces(engine::Mesh& mesh) const override;
    void WriteValues(engine::Material& material) const override;

private:
    void OnScalesChanged();

    float m_fadeInScale = 0;
    float m_fadeOutScale = 2;
};

} // namespace vusk::Vorlan
