/*
 * Stores the new state before acting on it, so listeners of Finished already read it; Invalid
 * through Showing clear the reward.
 */
#include "vorlan/advertising/Video.h"

namespace vusk::Vorlan {

void Video::SetState(AdState state) {
    m_state = state;
    switch (state) {
    case AdState::Invalid:
    case AdState::Loading:
    case AdState::Ready:
    case AdState::Showing: m_awardUser = false; break;
    case AdState::Finished: Finished.Raise(*this); break;
    case AdState::Shown: break;
    }
}

} // namespace vusk::Vorlan
