/*
 * Declares the call that adds the audio components to a registry.
 */
#pragma once

namespace vusk::engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

} // namespace vusk::engine
