#include "engine/render/SortingGroup.h"

#include "engine/content/Type.h"
#include "engine/render/View.h"

namespace vusk::engine {

void SortingGroup::Describe(Type<SortingGroup>& type) {
    type.Base<Drawable>();
}

bool SortingGroup::ShowsIn(const View& view) const {
    // The members may be on other layers than this node, and each answers for itself.
    return view.camera != nullptr;
}

void SortingGroup::OnEnable() {
    for (Drawable* drawable : GetNode().GetComponentsInChildren<Drawable>()) {
        drawable->Requeue();
    }
}

void SortingGroup::OnDisable() {
    Requeue();
    for (Drawable* member : m_members.Members()) {
        member->Requeue();
    }
}

} // namespace vusk::engine
