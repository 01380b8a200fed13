/*
 * Writes one flash amount into the material overrides of a figure's sprites on every late update.
 * The start gathers the child sprites whose material has the flash property, and the whitelist can
 * add renderers listed by hand. A newly set amount shows when the tint is next updated.
 */
#include "game/dungeon/sprites/HitFlashShaderController.h"

#include "base/Format.h"
#include "engine/render/SpriteRenderer.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {
namespace {

constexpr std::string_view FLASH_AMOUNT = "_FlashAmount";

void Write(engine::SpriteRenderer& renderer, float amount) {
    renderer.Overrides().SetFloat(FLASH_AMOUNT, amount);
}

} // namespace

void HitFlashShaderController::Describe(engine::Type<HitFlashShaderController>& type) {
    type.Field("flashAmount", &HitFlashShaderController::m_flashAmount)
        .Field("enableRendererWhitelist", &HitFlashShaderController::m_enableRendererWhitelist)
        .Field("tintableRenderers", &HitFlashShaderController::m_tintableRenderers)
        .Field("rendererExceptions", &HitFlashShaderController::m_rendererExceptions);
}

void HitFlashShaderController::OnStart() {
    m_finalAmount = 0;
    BuildRendererList();
}

bool HitFlashShaderController::IsInExceptionList(const engine::SpriteRenderer* renderer) const {
    return std::ranges::any_of(m_rendererExceptions, [renderer](const auto& r) { return r.Get() == renderer; });
}

// May be called again to gather afresh. If there are no sprites at all it returns early, and the
// former list and the built flag stay as they were.
void HitFlashShaderController::BuildRendererList() {
    const auto renderers = GetNode().GetComponentsInChildren<engine::SpriteRenderer>(engine::Search::All);
    if (renderers.empty()) {
        return;
    }
    m_childRenderers.clear();
    for (engine::SpriteRenderer* renderer : renderers) {
        // The exception test comes first, so the material of an excepted sprite isn't looked at.
        if (!IsInExceptionList(renderer) && renderer->GetMaterial()->HasProperty(FLASH_AMOUNT)) {
            m_childRenderers.emplace_back(renderer);
        }
    }
    const engine::Node* parent = GetNode().Parent();
    Vorlan::ZVKLog::Debug(
        Format("childRenderer size for {0}: {1}", parent ? parent->Name() : Name(), m_childRenderers.size()));
    m_hasBuiltList = true;
}

void HitFlashShaderController::OnLateUpdate() {
    UpdateTint();
}

void HitFlashShaderController::UpdateTint() {
    // An amount of 1.3 is written as 1 and -0.2 as 0, while the field itself keeps the raw value
    // that was set.
    m_finalAmount = std::clamp(m_flashAmount, 0.0f, 1.0f);
    // Listed renderers are written as they stand, without the exception or property test. One that
    // was gathered as well gets the same amount twice, which changes nothing.
    if (m_enableRendererWhitelist) {
        for (const auto& renderer : m_tintableRenderers) {
            if (renderer) {
                Write(*renderer, m_finalAmount);
            }
        }
    }
    if (m_hasBuiltList) {
        for (const auto& renderer : m_childRenderers) {
            if (renderer) {
                Write(*renderer, m_finalAmount);
            }
        }
    }
}

} // namespace vusk::game
