#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class MonsterCollectionCell;

/// Lets a copy of a collection card, shown above a tutorial's dimmed screen, act as the card it was copied from: a
/// tap on the copy is passed to that card with that card's monster, so the collection opens its info page as usual.
///
/// The card it stands for is not a described field, so a copy starts without one until it is told.
class MonsterCollectionCellClone final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterCollectionCellClone>& type);

    MonsterCollectionCell* Source() const;
    void SetSource(MonsterCollectionCell& source);

    /// Passes a tap on this card to the card it stands for. False when it stands for none but its own.
    bool ForwardTap() const;

private:
    engine::Ref<MonsterCollectionCell> m_source;
};

} // namespace vusk::game
