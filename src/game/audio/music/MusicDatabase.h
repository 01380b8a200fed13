#pragma once

#include "game/audio/ClipList.h"
#include "game/audio/MusicKey.h"

#include <map>

namespace vusk::game {

/// The songs of one track, and how they are played. Times are in seconds.
struct MusicTypeData {
    static void Describe(engine::Type<MusicTypeData>& type);

    MusicKey key = MusicKey::NotPlaying;
    Clip introClip;
    ClipList clipsWithLyrics;
    ClipList instrumentalClips;
    /// Requests for these wait until this track has ended.
    std::vector<MusicKey> overrides;
    MixerGroup mixer;
    /// Another song follows each song.
    bool loop = true;
    bool fadeInFirstSong = true;
    /// Under another track it runs on unheard, instead of stopping.
    bool playInBackground = true;
    float fadeIntroInTime = 0;
    float fadeIntroOutTime = 0;
    float fadeInTime = 0;
    float fadeOutTime = 0;
};

/// Says what each MusicKey plays. An asset, named after its document.
class MusicDatabase {
public:
    static std::shared_ptr<MusicDatabase> LoadAsset(std::string_view name);

    const MusicTypeData* Find(MusicKey key) const;

private:
    std::map<MusicKey, MusicTypeData> m_musicClips;
};

} // namespace vusk::game
