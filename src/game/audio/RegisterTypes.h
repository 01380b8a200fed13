/*
 * Declares the one call that registers the audio components.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterAudioTypes(engine::TypeRegistry& types);

} // namespace vusk::game
