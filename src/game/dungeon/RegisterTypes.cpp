/*
 * Tells the type registry which dungeon classes exist, grouped by what they belong to: managers,
 * cameras, construction, floors, room interface, sprites and swiping. The function keeps nothing
 * itself; whatever the registry learns stays in the object passed in. A class is named here as a
 * template argument, so it needs both its header among the includes and an entry in one of the
 * calls.
 */
#include "game/dungeon/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/dungeon/CameraScroll.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/DungeonDragRelay.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/EnvironmentPresent.h"
#include "game/dungeon/ViewportRectConform.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/construction/EnvironmentConstructor.h"
#include "game/dungeon/construction/RoofInstantiator.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/floors/EnvironmentDarkenator.h"
#include "game/dungeon/floors/EnvironmentFloor.h"
#include "game/dungeon/sprites/AnimEvent.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"
#include "game/dungeon/sprites/FakeRimSprite.h"
#include "game/dungeon/sprites/GoblinPoof.h"
#include "game/dungeon/sprites/HitFlashShaderController.h"
#include "game/dungeon/sprites/OnDemandAnimator.h"
#include "game/dungeon/sprites/PoolManager.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/dungeon/sprites/SpriteSkew.h"
#include "game/dungeon/swipe/SwipeController.h"
#include "game/dungeon/swipe/SwipeGesture.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/dungeon/views/RoomUIInfo.h"
#include "game/dungeon/views/RoomUIPurchasedState.h"
#include "game/dungeon/views/RoomUITimer.h"
#include "game/dungeon/views/RoomUIUnpurchasedState.h"
#include "game/dungeon/views/RoomUpgradeAnim.h"
#include "game/dungeon/views/RoomUpgradeElement.h"

namespace vusk::game {

void RegisterDungeonTypes(engine::TypeRegistry& types) {
    // This GameAreaManager is the component from the areas folder, whose header is included above.
    // The class of the same name directly in the dungeon folder is no component and has only
    // static functions. Both carry the same qualified name, so a source that included the two
    // headers together would not compile.
    types.Add<EnvironmentManager, GameAreaManager>();
    types.Add<Cameras, CameraScroll, DungeonDragRelay, ViewportRectConform>();
    types.Add<EnvironmentConstructor, RoomCollection, RoofInstantiator>();
    types.Add<EnvironmentFloor, EnvironmentDarkenator>();
    types.Add<EnvironmentPresent>();
    types.Add<RoomUI, RoomUIPurchasedState, RoomUIUnpurchasedState, RoomUITimer, RoomUIInfo, RoomUpgradeAnim,
              RoomUpgradeElement>();
    types.Add<OnDemandAnimator, AnimEvent, PoolManager, GoblinPoof, GoblinPoofPool>();
    types.Add<CharacterVisualComponents, CharacterSpriteOffsetter, SpriteSkew, FakeRimSprite,
              HitFlashShaderController>();
    types.Add<SwipeController, SwipeGesture>();
}

} // namespace vusk::game
