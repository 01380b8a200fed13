/*
 * Adds the audio components, listener and source, to the registry it is given.
 */
#include "engine/audio/RegisterTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"

namespace vusk::engine {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Add<AudioListener, AudioSource>();
}

} // namespace vusk::engine
