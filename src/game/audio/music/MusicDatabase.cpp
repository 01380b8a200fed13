/*
 * Turns a music document into a map of tracks and answers lookups by key.
 */
#include "game/audio/music/MusicDatabase.h"

#include "engine/content/Content.h"
#include "engine/content/Type.h"

namespace vusk::game {

void MusicTypeData::Describe(engine::Type<MusicTypeData>& type) {
    type.Field("introClip", &MusicTypeData::introClip)
        .Field("clipsWithLyrics", &MusicTypeData::clipsWithLyrics)
        .Field("instrumentalClips", &MusicTypeData::instrumentalClips)
        .Field("overrides", &MusicTypeData::overrides)
        .Field("mixer", &MusicTypeData::mixer)
        .Field("loop", &MusicTypeData::loop)
        .Field("fadeInFirstSong", &MusicTypeData::fadeInFirstSong)
        .Field("playInBackground", &MusicTypeData::playInBackground)
        .Field("fadeIntroInTime", &MusicTypeData::fadeIntroInTime)
        .Field("fadeIntroOutTime", &MusicTypeData::fadeIntroOutTime)
        .Field("fadeInTime", &MusicTypeData::fadeInTime)
        .Field("fadeOutTime", &MusicTypeData::fadeOutTime);
}

std::shared_ptr<MusicDatabase> MusicDatabase::LoadAsset(std::string_view name) {
    auto database = std::make_shared<MusicDatabase>();
    database->m_musicClips = engine::ReadValue<decltype(m_musicClips)>(engine::Content::Document(name));
    // The key is not a described field, so each entry takes it from its place in the map. Left at
    // NotPlaying, it would make MusicPlayer::IsCurrentTrack compare the wrong key.
    for (auto& [key, data] : database->m_musicClips) {
        data.key = key;
    }
    return database;
}

// Null for a key that has no entry. Otherwise the pointer leads into the map itself, so it holds
// only while the database lives; a MusicPlayer keeps such a pointer for its whole life.
const MusicTypeData* MusicDatabase::Find(MusicKey key) const {
    const auto data = m_musicClips.find(key);
    return data == m_musicClips.end() ? nullptr : &data->second;
}

} // namespace vusk::game
