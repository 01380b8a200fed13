/*
 * Adds a sliding distance to the fade: SetSlideGap stores it and passes it on through WriteValue,
 * WriteValues puts it into a given material, and a change to the described field ends in the same
 * setter.
 */
#include "vorlan/ui/text/SmartTextSlideFadeFX.h"

#include "engine/content/Type.h"
#include "engine/render/Material.h"

namespace vusk::Vorlan {

namespace {
constexpr std::string_view SLIDE_GAP = "_slideGap";
} // namespace

void SmartTextSlideFadeFX::Describe(engine::Type<SmartTextSlideFadeFX>& type) {
    type.Base<SmartTextFadeFX>().Field("slideGap", &SmartTextSlideFadeFX::m_slideGap,
                                       &SmartTextSlideFadeFX::OnGapChanged);
}

void SmartTextSlideFadeFX::SetSlideGap(float gap) {
    m_slideGap = gap;
    WriteValue(SLIDE_GAP, gap);
}

void SmartTextSlideFadeFX::WriteValues(engine::Material& material) const {
    material.Properties().SetFloat(SLIDE_GAP, m_slideGap);
}

} // namespace vusk::Vorlan
