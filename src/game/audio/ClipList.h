#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "vorlan/core/WeightUtil.h"

#include <vector>

namespace vusk::engine {
class ContentValue;
struct ReadContext;
template <class V>
struct Codec;
} // namespace vusk::engine

namespace vusk::game {

using Clip = engine::Asset<engine::AudioClip>;
using MixerGroup = engine::Asset<engine::AudioMixerGroup>;

/// Clips that take turns: none plays again before all have played as often, and each round is in a new order, in which
/// heavier clips tend to come first. Content writes it as a list of names, or of `{clip: NAME, weight: 20}`.
class ClipList {
public:
    static constexpr int DEFAULT_WEIGHT = 10;

    void Add(Clip clip, int weight = DEFAULT_WEIGHT) { m_pairs.emplace_back(std::move(clip), weight); }

    bool IsEmpty() const { return m_pairs.empty(); }
    int Count() const { return static_cast<int>(m_pairs.size()); }
    bool Contains(const Clip& clip) const;

    /// Null when the list is empty, or when all whose turn it is weigh nothing.
    Clip GetRandomSound() const;

private:
    struct ClipPair final : Vorlan::IWeighted {
        ClipPair(Clip clip, int weight) : clip(std::move(clip)), weight(weight) {}

        int ItemWeight() const override { return weight; }
        std::uint16_t ItemPlayCount() const override { return playCount; }

        Clip clip;
        int weight;
        /// Whose turn it is counts as no change to the table that holds the list.
        mutable std::uint16_t playCount = 0;
    };

    std::vector<ClipPair> m_pairs;
};

} // namespace vusk::game

template <>
struct vusk::engine::Codec<vusk::game::ClipList> {
    static void Read(game::ClipList& list, const ContentValue& written, const ReadContext& context);
};
