/*
 * Turns the kind and identifier that an offer or chest names into a collectable, by asking the
 * manager of that kind. Pets are the exception: they get a placeholder, which looks up its row
 * only when asked for its definition.
 */
#include "game/collectables/ICollectableUtils.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/TrapManager.h"

namespace vusk::game {
namespace {

// A missing manager and an unknown identifier both come back as null, so callers cannot tell them
// apart.
template <class Manager>
std::shared_ptr<ICollectable> FromManager(std::string_view id) {
    const auto manager = ManagerCollection::Get<Manager>();
    return manager ? manager->GetCollectableById(id) : nullptr;
}

} // namespace

std::shared_ptr<const PetDefinition> DummyPet::Definition() const {
    const auto pets = ManagerCollection::Get<PetManager>();
    return pets ? pets->GetPetDefinition(Id()) : nullptr;
}

std::shared_ptr<ICollectable> ICollectableUtils::GetCollectable(LimitedTimeOfferType type, std::string_view id) {
    switch (type) {
    case LimitedTimeOfferType::Monster: return FromManager<CharacterManager>(id);
    case LimitedTimeOfferType::Trap: return FromManager<TrapManager>(id);
    case LimitedTimeOfferType::SpellCard: return FromManager<SpellCardManager>(id);
    // No manager is asked here, so this result is non-null even without a PetManager.
    case LimitedTimeOfferType::Pet: return std::make_shared<DummyPet>();
    case LimitedTimeOfferType::All:
    case LimitedTimeOfferType::Random: break;
    }
    return nullptr;
}

} // namespace vusk::game
