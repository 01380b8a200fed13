/*
 * Adds the component types of the monster screens to the registry it is given, grouped into panel
 * displays, skill boxes, the info page, the collection popup and its badging. Each type is named
 * as a template argument, so a new component needs both its include and a place in one of these
 * lists.
 */
#include "game/collectables/monsters/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/collectables/monsters/MonsterCollectionBadging.h"
#include "game/collectables/monsters/MonsterCollectionCell.h"
#include "game/collectables/monsters/MonsterCollectionDungeon.h"
#include "game/collectables/monsters/MonsterCollectionPopup.h"
#include "game/collectables/monsters/MonsterFrameDisplay.h"
#include "game/collectables/monsters/MonsterHealthDisplay.h"
#include "game/collectables/monsters/MonsterInfo.h"
#include "game/collectables/monsters/MonsterRarityImage.h"
#include "game/collectables/monsters/MonsterSkillsDisplay.h"
#include "game/collectables/monsters/MonsterStatsDisplay.h"
#include "game/collectables/monsters/MonsterStatus.h"
#include "game/collectables/monsters/SkillDescriptionBox.h"
#include "game/collectables/monsters/SkillDisplay.h"

namespace vusk::game {

void RegisterMonsterScreenTypes(engine::TypeRegistry& types) {
    types.Add<MonsterFrameDisplay, MonsterHealthDisplay, MonsterStatus, MonsterStatsDisplay, MonsterRarityImage>();
    types.Add<SkillDescriptionBox, MonsterSkillsDisplay, SkillDisplay>();
    types.Add<MonsterInfo>();
    // MonsterCollectionDungeonBanner has no include under its own name; its declaration comes with
    // one of the others.
    types
        .Add<MonsterCollectionPopup, MonsterCollectionDungeon, MonsterCollectionDungeonBanner, MonsterCollectionCell>();
    types.Add<MonsterCollectionBadging>();
}

} // namespace vusk::game
