/*
 * Enabling a listener hands it to the playback, replacing the previous one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/Global.h"
#include "engine/audio/Playback.h"

namespace vusk::engine {

void AudioListener::OnEnable() {
    Global<Playback>().SetListener(*this);
}

} // namespace vusk::engine
