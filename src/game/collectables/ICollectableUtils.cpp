#include "game/collectables/ICollectableUtils.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"

namespace vusk::game {

std::shared_ptr<ICollectable> ICollectableUtils::GetCollectable(LimitedTimeOfferType type, std::string_view id) {
    switch (type) {
    case LimitedTimeOfferType::Monster:
        if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
            return characters->GetCollectableById(id);
        }
        return nullptr;
    case LimitedTimeOfferType::Trap:
    case LimitedTimeOfferType::SpellCard:
        // TODO(collectables): traps and spell cards cannot be owned yet.
        return nullptr;
    case LimitedTimeOfferType::Pet: return std::make_shared<DummyPet>();
    case LimitedTimeOfferType::All:
    case LimitedTimeOfferType::Random: break;
    }
    return nullptr;
}

} // namespace vusk::game
