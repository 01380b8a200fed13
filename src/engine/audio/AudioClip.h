#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vusk::engine {

/// A baked sound or piece of music, such as "ui/click". It holds no samples: only a device that plays it reads them.
class AudioClip {
public:
    /// Throws when nothing of that name was baked.
    static std::shared_ptr<AudioClip> LoadAsset(std::string_view name);

    AudioClip(std::string name, float length) : m_name(std::move(name)), m_length(length) {}

    const std::string& Name() const { return m_name; }
    float Length() const { return m_length; } ///< Seconds.

    /// The bytes of its Ogg Vorbis file. Throws when the file is missing.
    std::string ReadFile() const;

private:
    std::string m_name;
    float m_length;
};

} // namespace vusk::engine
