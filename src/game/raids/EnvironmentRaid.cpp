/*
 * Makes and removes the scene objects that stand for one location's defenders, traps, raiders,
 * shots and impacts, keeps a list of its spell visuals, and switches their drawing as the location
 * is shown or hidden. Defender and trap views sit in arrays indexed by room, while the rest are
 * lists that grow and shrink. Rooms and their status panels are reached by room index alone and
 * serve whichever location is on view. Making a defender or raider view counts its unit up for its
 * faction; the clean-up counts it down and then deals the buffs out again.
 */
#include "game/raids/EnvironmentRaid.h"

#include "engine/canvas/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/dungeon/views/RoomUIPurchasedState.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/Projectile.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidProjectile.h"
#include "game/raids/RaidProjectileImpact.h"
#include "game/raids/RaidTrap.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"
#include "game/raids/visuals/CharacterLocators.h"
#include "game/spells/visuals/FloorSpellLocation.h"
#include "game/spells/visuals/SpellVisual.h"

#include <algorithm>

namespace vusk::game {

namespace {

// Gives 0 while no dungeon is built, so loops over the rooms simply do nothing.
int ShownRoomCount() {
    const RoomCollection* rooms = EnvironmentManager::Rooms();
    return rooms ? rooms->Count() : 0;
}

// Any missing link on the way from room to panel gives null, which callers must expect.
RoomUIDefenderStatus* StatusOf(int roomIndex) {
    const RoomUI* room = EnvironmentRaidManager::RoomAt(roomIndex);
    const RoomUIPurchasedState* state = room ? room->PurchasedState() : nullptr;
    return state ? state->DefenderUI() : nullptr;
}

// Increments and decrements have to pair up over a view's life, or the faction totals that the
// buffs are dealt from would drift. Without a factions manager nothing is counted.
void CountDefender(const Defender& defender, FactionsManager::UpdateType change) {
    if (const auto factions = FactionsManager::Instance()) {
        factions->UpdateDefenderFactions(defender.FactionAffiliation(), change);
    }
}

void CountRaider(const Character& raider, FactionsManager::UpdateType change) {
    if (const auto factions = FactionsManager::Instance()) {
        factions->UpdateRaiderFactions(raider.FactionAffiliation(), change);
    }
}

void DistributeHpBuff() {
    if (const auto factions = FactionsManager::Instance()) {
        factions->DistributeHpBuff();
    }
}

void DistributeDmgBuff() {
    if (const auto factions = FactionsManager::Instance()) {
        factions->DistributeDmgBuff();
    }
}

void AssignMasterDefender(Faction faction, int roomIndex) {
    if (const auto factions = FactionsManager::Instance()) {
        factions->AssignMasterDefender(faction, roomIndex);
    }
}

/// A new view's object, made from the raid manager's template for its kind, or a bare one when the scene has none.
engine::Node& MakeViewObject(engine::Node* original, std::string name, engine::Node* parent) {
    engine::Node& made = original ? engine::Instantiate(*original, parent) : engine::Node::Create(name, parent);
    made.SetName(std::move(name));
    made.SetSiblingIndex(0);
    made.SetPosition({0, 0, 0});
    return made;
}

/// The raid in progress in that location, if any.
const Raid* RaidOf(int environmentIndex) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    return raids ? raids->GetRaidInEnvironment(environmentIndex) : nullptr;
}

// A template may already carry the view component, and then that one is used with whatever the
// template set on it. A bare node gets a new one.
template <class View>
View& RequireView(engine::Node& node) {
    auto* view = node.GetComponent<View>();
    return view ? *view : node.AddComponent<View>();
}

} // namespace

EnvironmentRaid::EnvironmentRaid(EnvironmentRaidManager& raidManager, int environmentIndex)
    : m_raidManager(raidManager), m_environmentIndex(environmentIndex) {
    // These only set capacity aside; the lists may grow past it.
    m_raiders.reserve(32);
    m_projectiles.reserve(32);
    m_projectileImpacts.reserve(32);
    m_spellVisuals.reserve(16);
    // A negative room count would turn into a huge unsigned size, so it is raised to 0 before the
    // cast. Both arrays then keep this length, with the room number as index and null for a room
    // without a view.
    const auto rooms = static_cast<std::size_t>(std::max(EnvironmentRaidManager::RoomsPerLocation(), 0));
    m_defenders.resize(rooms);
    m_traps.resize(rooms);
}

// The views' nodes are parented to room locators or to the raid view manager's node rather than to
// this object, so they are destroyed one by one here.
EnvironmentRaid::~EnvironmentRaid() {
    CleanUpProjectiles();
    for (const auto& view : m_raiders) {
        Destroy(view.Get());
    }
    for (const auto& view : m_defenders) {
        Destroy(view.Get());
    }
    for (const auto& view : m_traps) {
        Destroy(view.Get());
    }
}

// Removes the whole node with everything under it, not just the component. Null is accepted, so
// callers can pass an empty entry straight in.
void EnvironmentRaid::Destroy(engine::Component* view) {
    if (view) {
        view->GetNode().Destroy();
    }
}

// Null means either that the room has no view or that the index is out of range, so callers may
// pass an unchecked index.
RaidDefender* EnvironmentRaid::DefenderViewAt(int roomIndex) const {
    return roomIndex >= 0 && roomIndex < std::ssize(m_defenders)
               ? m_defenders[static_cast<std::size_t>(roomIndex)].Get()
               : nullptr;
}

RaidTrap* EnvironmentRaid::TrapViewAt(int roomIndex) const {
    return roomIndex >= 0 && roomIndex < std::ssize(m_traps) ? m_traps[static_cast<std::size_t>(roomIndex)].Get()
                                                             : nullptr;
}

// Brings the rooms in line with the current defence setup. It can be repeated freely, because the
// update calls return early where the right unit already has its view.
void EnvironmentRaid::RefreshDefendersInEnvironment() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    if (!setup) {
        return;
    }
    const int rooms = ShownRoomCount();
    for (int room = 0; room < rooms; ++room) {
        if (const auto defender = setup->GetAssignedCharacter(m_environmentIndex, room)) {
            UpdateDefender(defender.get(), room);
        }
    }
    for (int room = 0; room < rooms; ++room) {
        if (const auto trap = setup->GetAssignedTrap(m_environmentIndex, room)) {
            UpdateTrap(trap.get(), room);
        }
    }
}

// Makes the views that are still missing, whether or not this location is the one on view: unlike
// UpdateDefender it does not compare the defender's location with the current one, and new views
// simply take this location's show state.
void EnvironmentRaid::MakeRaidViews() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    if (!setup) {
        return;
    }
    bool madeDefender = false;
    // The shown dungeon and the arrays can differ in length; the smaller of the two keeps the
    // direct indexing below in bounds.
    const int rooms = std::min(ShownRoomCount(), static_cast<int>(m_defenders.size()));
    for (int room = 0; room < rooms; ++room) {
        const auto defender = setup->GetAssignedCharacter(m_environmentIndex, room);
        RaidDefender* view = DefenderViewAt(room);
        // A view that already stands for this same defender is kept, so a second call neither
        // replaces it nor counts its faction twice.
        if (defender && defender->ShouldBeShownAsAssigned() && (!view || view->Defender() != defender.get())) {
            RemoveDefenderView(room);
            RaidDefender* made = CreateRaidDefender(*defender, room);
            m_defenders[static_cast<std::size_t>(room)] = made;
            SetShowState(made, m_isShowing);
            CountDefender(*defender, FactionsManager::UpdateType::increment);
            AssignMasterDefender(defender->FactionAffiliation(), room);
            madeDefender = true;
        }
    }
    // Traps after monsters, as a refresh of the shown location makes them.
    for (int room = 0; room < rooms; ++room) {
        const auto trap = setup->GetAssignedTrap(m_environmentIndex, room);
        if (trap && trap->IsAssigned() && (!TrapViewAt(room) || TrapViewAt(room)->Trap() != trap.get())) {
            RemoveTrapView(room);
            RaidTrap* made = CreateRaidTrap(*trap, room);
            m_traps[static_cast<std::size_t>(room)] = made;
            SetShowState(made, m_isShowing);
        }
    }
    // The health buff depends on the faction counts, so it is dealt out once, after all new
    // defenders have been counted.
    if (madeDefender) {
        DistributeHpBuff();
    }
}

// Does nothing for a room without a view, so a defender cannot be counted down twice. The buff is
// dealt out after the count has dropped, and the room's master faction is reset to Null.
void EnvironmentRaid::RemoveDefenderView(int roomIndex) {
    RaidDefender* view = DefenderViewAt(roomIndex);
    if (!view) {
        return;
    }
    // The faction is read through the view, so this has to come before the view is destroyed.
    if (const Defender* shown = view->Defender()) {
        CountDefender(*shown, FactionsManager::UpdateType::decrement);
    }
    ShowDefender(view, roomIndex);
    Destroy(view);
    m_defenders[static_cast<std::size_t>(roomIndex)] = nullptr;
    DistributeHpBuff();
    AssignMasterDefender(Faction::Null, roomIndex);
}

void EnvironmentRaid::RemoveTrapView(int roomIndex) {
    RaidTrap* view = TrapViewAt(roomIndex);
    if (!view) {
        return;
    }
    ShowTrap(view, roomIndex);
    Destroy(view);
    m_traps[static_cast<std::size_t>(roomIndex)] = nullptr;
}

// Replaces the room's view if it does not match. The old view goes first even when the new
// defender is not to be shown, so passing a defender that is no longer assigned empties the room,
// whereas passing null changes nothing.
void EnvironmentRaid::UpdateDefender(Defender* defender, int roomIndex) {
    if (!defender || roomIndex < 0 || roomIndex >= std::ssize(m_defenders)) {
        return;
    }
    const RaidDefender* view = DefenderViewAt(roomIndex);
    if (view && view->Defender() == defender && defender->ShouldBeShownAsAssigned()) {
        return;
    }
    RemoveDefenderView(roomIndex);
    // A view is made here only for a defender of the location now on view, since the room it would
    // stand in is showing that location.
    if (defender->ShouldBeShownAsAssigned() &&
        defender->EnvironmentIndex() == EnvironmentManager::CurrentEnvironmentIndex()) {
        RaidDefender* made = CreateRaidDefender(*defender, roomIndex);
        m_defenders[static_cast<std::size_t>(roomIndex)] = made;
        ShowDefender(made, roomIndex);
        CountDefender(*defender, FactionsManager::UpdateType::increment);
        DistributeHpBuff();
        AssignMasterDefender(defender->FactionAffiliation(), roomIndex);
    }
}

// Works as UpdateDefender does, with no faction counts or buffs to keep up: a trap that is no
// longer assigned clears the room's view.
void EnvironmentRaid::UpdateTrap(Trap* trap, int roomIndex) {
    if (!trap || roomIndex < 0 || roomIndex >= std::ssize(m_traps)) {
        return;
    }
    const RaidTrap* view = TrapViewAt(roomIndex);
    if (view && view->Trap() == trap && trap->IsAssigned()) {
        return;
    }
    RemoveTrapView(roomIndex);
    if (trap->IsAssigned()) {
        RaidTrap* made = CreateRaidTrap(*trap, roomIndex);
        m_traps[static_cast<std::size_t>(roomIndex)] = made;
        ShowTrap(made, roomIndex);
    }
}

// Only builds the view. The caller has to store it in the room's entry, set its show state and
// count the faction.
RaidDefender* EnvironmentRaid::CreateRaidDefender(Defender& defender, int roomIndex) {
    RoomUI* room = EnvironmentRaidManager::RoomAt(roomIndex);
    const RaidLocators* locators = room ? room->RaidLocators() : nullptr;
    const auto raids = ManagerCollection::Get<RaidManager>();
    // The view is the room's stand: the monster's figure stands on it.
    engine::Node& made = MakeViewObject(raids ? raids->DefenderTemplate() : nullptr, "Stand",
                                        locators ? locators->DefenderLocator() : nullptr);
    auto& view = RequireView<RaidDefender>(made);
    // The shared pointer comes back typed as a base class, hence the cast. The defender must
    // already be held by a shared pointer, or shared_from_this throws.
    view.Initialise(std::static_pointer_cast<Defender>(defender.shared_from_this()), room);
    return &view;
}

RaidTrap* EnvironmentRaid::CreateRaidTrap(Trap& trap, int roomIndex) {
    RoomUI* room = EnvironmentRaidManager::RoomAt(roomIndex);
    const RaidLocators* locators = room ? room->RaidLocators() : nullptr;
    const auto raids = ManagerCollection::Get<RaidManager>();
    engine::Node& made = MakeViewObject(raids ? raids->TrapTemplate() : nullptr, "TrapStand",
                                        locators ? locators->TrapLocator() : nullptr);
    auto& view = RequireView<RaidTrap>(made);
    view.Initialise(trap.shared_from_this(), room);
    return &view;
}

// Tells the room's panel who stands there and sets whether the view is drawn. A null view reports
// the room as empty. Without a panel the method returns at once and leaves the view's drawing
// state as it was.
void EnvironmentRaid::ShowDefender(RaidDefender* view, int roomIndex) {
    RoomUIDefenderStatus* status = StatusOf(roomIndex);
    if (!status) {
        return;
    }
    if (!view) {
        status->OnDefenderChanged(nullptr, m_environmentIndex, roomIndex);
        return;
    }
    status->OnDefenderChanged(view->Defender(), m_environmentIndex, roomIndex);
    SetShowState(view, view->ShouldShow(m_environmentIndex));
    status->Refresh();
}

// The trap's counterpart of ShowDefender, writing to the same panel of the room.
void EnvironmentRaid::ShowTrap(RaidTrap* view, int roomIndex) {
    RoomUIDefenderStatus* status = StatusOf(roomIndex);
    if (!status) {
        return;
    }
    if (!view) {
        status->OnTrapChanged(nullptr, m_environmentIndex, roomIndex);
        return;
    }
    status->OnTrapChanged(view->Trap(), m_environmentIndex, roomIndex);
    SetShowState(view, view->ShouldShow(m_environmentIndex));
    status->Refresh();
}

// Raiders that already have a view are found again rather than remade, so calling this twice for a
// party adds no duplicates and counts nobody twice.
void EnvironmentRaid::AddRaiders(const Raid& raid) {
    const auto party = raid.Party();
    if (!party) {
        return;
    }
    // The loop runs over its own copy of the list, so a change to the party while views are being
    // made cannot upset it.
    for (const auto& raider : std::vector(party->AliveRaiders())) {
        RaiderView(raider);
    }
    // Dealt out once, after the whole party has been counted.
    DistributeDmgBuff();
}

// Finds the raider's view or makes one, and counts the faction only when it makes one. It does not
// deal out the damage buff; AddRaiders does that after its last raider.
RaidAttacker& EnvironmentRaid::RaiderView(const std::shared_ptr<Character>& raider) {
    for (const auto& view : m_raiders) {
        if (view && view->Attacker() == raider.get()) {
            return *view;
        }
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    const RaidLocators* locators = m_raidManager.RaidLocators();
    // Raiders start under the start locator, or directly under the manager's node when there is
    // none.
    engine::Node* parent = locators && locators->StartLocator() ? locators->StartLocator() : &m_raidManager.GetNode();
    engine::Node& made = MakeViewObject(raids ? raids->AttackerTemplate() : nullptr,
                                        "Raider" + std::to_string(m_raiders.size()), parent);
    auto& view = RequireView<RaidAttacker>(made);
    const Raid* raid = RaidOf(m_environmentIndex);
    view.Initialise(raider, raid ? raid->Party().get() : nullptr);
    view.SetHealthShowStatus(m_isShowing);
    // Two conditions must hold: the view itself wants to be shown, and this location is the one on
    // view. The health display was set separately just before.
    SetShowState(&view,
                 view.ShouldShow(m_environmentIndex) && EnvironmentRaidManager::IsShownLocation(m_environmentIndex));
    m_raiders.emplace_back(&view);
    CountRaider(*raider, FactionsManager::UpdateType::increment);
    return view;
}

// Gives plain pointers to the views that exist at this moment, leaving out empty entries. The list
// does not follow later changes.
std::vector<RaidAttacker*> EnvironmentRaid::Raiders() const {
    std::vector<RaidAttacker*> views;
    for (const auto& view : m_raiders) {
        if (view) {
            views.push_back(view.Get());
        }
    }
    return views;
}

RaidCharacter* EnvironmentRaid::GetRaider(const Character* character) const {
    for (const auto& view : m_raiders) {
        if (view && view->Attacker() == character) {
            return view.Get();
        }
    }
    return nullptr;
}

void EnvironmentRaid::AddProjectile(Projectile& projectile) {
    engine::Node& node =
        engine::Node::Create("Projectile" + std::to_string(projectile.ProjectileIndex()), &m_raidManager.GetNode());
    // The node is inactive while the view is added and listed, up to the point where it is given
    // its shot and start position.
    node.SetActive(false);
    auto& view = node.AddComponent<RaidProjectile>();
    m_projectiles.emplace_back(&view);
    view.Initialise(std::static_pointer_cast<Projectile>(projectile.shared_from_this()),
                    GetCharacterProjectilePosition(projectile));
    SetShowState(&view,
                 view.ShouldShow(m_environmentIndex) && EnvironmentRaidManager::IsShownLocation(m_environmentIndex));
}

// Also drops entries whose view is already gone, since only a live view of another shot is
// skipped.
void EnvironmentRaid::RemoveProjectile(const Projectile& projectile) {
    // Walking backwards keeps the erasing correct: when entry 1 of three goes, the old entry 2
    // moves into its place, and it has already been looked at.
    for (auto entry = m_projectiles.size(); entry-- > 0;) {
        RaidProjectile* view = m_projectiles[entry].Get();
        if (view && view->Projectile() != &projectile) {
            continue;
        }
        Destroy(view);
        m_projectiles.erase(m_projectiles.begin() + static_cast<std::ptrdiff_t>(entry));
    }
}

// Gives the start of the shot in the space of the attacker's room anchor, or the zero vector when
// the shot has no attacker. Width comes from the attacker's room position, held within 0 to 1, so
// 1.2 counts as 1. Height is the standard one unless the figure has a locator for its shots.
engine::Vec3 EnvironmentRaid::GetCharacterProjectilePosition(const Projectile& projectile) const {
    const auto attacker = projectile.Attacker();
    if (!attacker) {
        return {};
    }
    engine::Vec3 start{RaidCharacter::FloorX(std::clamp(attacker->RoomPosition(), 0.0F, 1.0F)),
                       EnvironmentRaidManager::SHOT_HEIGHT, EnvironmentRaidManager::SHOT_DEPTH};
    engine::Node* anchor = EnvironmentRaidManager::AttackerAnchor(attacker->EnvironmentIndex(), attacker->RoomIndex());
    const engine::Node* figure = nullptr;
    // The attacker may be on either side: the raider views are tried first, then the stand in the
    // attacker's room, which must show this very unit.
    if (const auto* raider = dynamic_cast<const RaidAttacker*>(GetRaider(attacker.get()))) {
        figure = raider->Figure();
    }
    if (!figure) {
        if (const RaidDefender* stand = DefenderViewAt(attacker->RoomIndex());
            stand && stand->Defender() == attacker.get()) {
            figure = stand->VisualObject();
        }
    }
    const auto* locators = figure ? figure->GetComponentInChildren<CharacterLocators>(engine::Search::All) : nullptr;
    if (anchor && locators && locators->Projectile()) {
        // The locator's position is in world space, so the anchor's inverse brings it into the
        // anchor's space. With an unscaled, unrotated anchor at height 10 and a locator at 11.5,
        // the shot starts at 1.5. Only the height is taken; width and depth stay as computed
        // above.
        start.y = anchor->World().Inverse().Point(locators->Projectile()->Position()).y;
    }
    return start;
}

std::vector<RaidProjectile*> EnvironmentRaid::Projectiles() const {
    std::vector<RaidProjectile*> views;
    for (const auto& view : m_projectiles) {
        if (view) {
            views.push_back(view.Get());
        }
    }
    return views;
}

// Shows a splash where a shot lands. Without a room anchor, an attacker with an impact template or
// a target, no impact is made and nothing is listed.
void EnvironmentRaid::AddProjectileImpact(Projectile& projectile, engine::Vec3 spawnPosition) {
    engine::Node* anchor =
        EnvironmentRaidManager::AttackerAnchor(projectile.EnvironmentIndex(), projectile.RoomIndex());
    const auto attacker = projectile.Attacker();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterVisualDefinition* visuals =
        characters && attacker ? characters->FindVisualsFromID(attacker->Id()) : nullptr;
    const engine::Node* original = visuals ? visuals->ProjectileImpactTemplate() : nullptr;
    if (!anchor || !original) {
        return;
    }
    const auto target = projectile.Target();
    if (!target) {
        return;
    }
    // The shot bursts on the one it hit, at its depth, rather than where its flight stopped short of it.
    const RaidCharacter* struck = nullptr;
    // A raider is looked up by its view; any other target is sought among the defenders of all
    // rooms.
    if (dynamic_cast<const Raider*>(target.get())) {
        struck = GetRaider(target.get());
    } else {
        for (int room = 0; room < std::ssize(m_defenders) && !struck; ++room) {
            const RaidDefender* stand = DefenderViewAt(room);
            struck = stand && stand->Defender() == target.get() ? stand : nullptr;
        }
    }
    // The struck view's world position is converted into the anchor's space. If no view is found,
    // the given spawn position is used as it stands, so it has to be in that space already.
    const engine::Vec3 at = struck ? anchor->World().Inverse().Point(struck->GetNode().Position()) : spawnPosition;
    engine::Node& node = engine::Node::Create("Impact" + std::to_string(projectile.ProjectileIndex()), anchor);
    node.SetLocalPosition({at.x, at.y + EnvironmentRaidManager::SHOT_HEIGHT, at.z});
    auto& impact = node.AddComponent<RaidProjectileImpact>();
    impact.Initialise(projectile.EnvironmentIndex());
    engine::Node& splash = engine::Instantiate(*original, &node);
    // A defender's splash is mirrored by flipping the sign of its horizontal scale, so 2 becomes
    // -2 and the template serves both directions.
    if (dynamic_cast<const Defender*>(attacker.get())) {
        splash.SetLocalScale({-splash.LocalScale().x, splash.LocalScale().y});
    }
    // This has to follow the making of the splash, because it reaches only the renderers that are
    // under the node at the time of the call.
    SetShowState(&impact, EnvironmentRaidManager::IsShownLocation(m_environmentIndex));
    m_projectileImpacts.emplace_back(&impact);
}

// Takes the impact off the list together with any empty entries, then destroys its node whether or
// not it was listed. The caller should not use the impact afterwards.
void EnvironmentRaid::RemoveProjectileImpact(RaidProjectileImpact& impact) {
    for (auto entry = m_projectileImpacts.size(); entry-- > 0;) {
        if (RaidProjectileImpact* listed = m_projectileImpacts[entry].Get(); !listed || listed == &impact) {
            m_projectileImpacts.erase(m_projectileImpacts.begin() + static_cast<std::ptrdiff_t>(entry));
        }
    }
    impact.GetNode().Destroy();
}

// The visual is made elsewhere and only listed here, so that it can be hidden with the location
// and killed in a clean-up. Its own location index decides whether it is drawn at first.
void EnvironmentRaid::AddSpellVisual(SpellVisual& visual) {
    m_spellVisuals.emplace_back(&visual);
    SetShowState(&visual, visual.EnvironmentIndex() == EnvironmentManager::CurrentEnvironmentIndex());
}

// Only takes the visual off the list; it neither kills nor destroys it.
void EnvironmentRaid::RemoveSpellVisual(const SpellVisual& visual) {
    std::erase_if(m_spellVisuals, [&visual](const auto& listed) { return listed.Get() == &visual; });
}

void EnvironmentRaid::Show(bool show) {
    if (show == m_isShowing) {
        return;
    }
    m_isShowing = show;
    // The panels belong to rooms that the locations share, so a location that is not on view must
    // not write its own units into them. Rooms without a view are passed on as null, which clears
    // what the panel showed before.
    if (EnvironmentRaidManager::IsShownLocation(m_environmentIndex)) {
        for (int room = 0; room < std::ssize(m_defenders); ++room) {
            ShowDefender(DefenderViewAt(room), room);
        }
        for (int room = 0; room < std::ssize(m_traps); ++room) {
            ShowTrap(TrapViewAt(room), room);
        }
    }
    // Comes after the panel pass, which sets drawing by each view's own ShouldShow, so the
    // location's state has the last word.
    for (const auto& view : m_defenders) {
        SetShowState(view.Get(), m_isShowing);
    }
    // A trap's count hangs in the room's canvas, which every location shares, so it is hidden apart from the figure.
    for (const auto& view : m_traps) {
        if (view) {
            view->SetHealthShowStatus(m_isShowing);
        }
        SetShowState(view.Get(), m_isShowing);
    }
    for (const auto& view : m_raiders) {
        if (view) {
            view->SetHealthShowStatus(m_isShowing);
        }
        SetShowState(view.Get(), m_isShowing);
    }
    // Shots and their splashes hang on the floors the dungeon view shares between locations: one left drawn would
    // fly on over the location shown next.
    for (const auto& view : m_projectiles) {
        SetShowState(view.Get(), m_isShowing);
    }
    for (const auto& visual : m_spellVisuals) {
        SetShowState(visual.Get(), m_isShowing);
    }
    for (const auto& impact : m_projectileImpacts) {
        SetShowState(impact.Get(), m_isShowing);
    }
}

// Switches drawing only: the nodes keep their active state. The whole subtree gets the same value,
// so a part that was hidden on its own is drawn again by a call with true, and parts added later
// are untouched until the next call.
void EnvironmentRaid::SetShowState(engine::Component* component, bool show) {
    if (!component) {
        return;
    }
    const engine::Node& node = component->GetNode();
    for (engine::Renderer* renderer : node.GetComponentsInChildren<engine::Renderer>(engine::Search::All)) {
        renderer->SetEnabled(show);
    }
    for (engine::Graphic* graphic : node.GetComponentsInChildren<engine::Graphic>(engine::Search::All)) {
        graphic->SetEnabled(show);
    }
}

// Defenders and traps stay for the next raid. The spell visuals must go first, because they are
// matched against the raider views that the next step removes.
void EnvironmentRaid::CleanUpPostRaid() {
    CleanUpSpellVisuals();
    CleanUpRaiders();
    CleanUpProjectiles();
}

// Empties the location completely. Spell visuals again go before the views they are matched
// against, and the panels are refreshed once the defender and trap views are gone.
void EnvironmentRaid::CleanUpAfterPrestige() {
    CleanUpSpellVisuals();
    CleanUpDefenders();
    CleanUpTraps();
    RefreshAllDefenderStatus();
    CleanUpRaiders();
    CleanUpProjectiles();
}

void EnvironmentRaid::CleanUpForPvP() {
    CleanUpAfterPrestige();
}

// Sorts the visuals by target. Those without a target or on a raider are killed and dropped from
// the list, those on a defender are killed but stay listed for now, and those aimed at anything
// else run on.
void EnvironmentRaid::CleanUpSpellVisuals() {
    auto isUnitOf = [](const ISpellLocation* target, const RaidCharacter* view) {
        // The unit is cast to the spell location interface first, so that both sides of the
        // comparison are pointers of the same type. A unit that is no spell location never
        // matches.
        const auto* unit = view ? dynamic_cast<const ISpellLocation*>(view->Unit()) : nullptr;
        return unit && unit == target;
    };
    for (auto entry = m_spellVisuals.size(); entry-- > 0;) {
        SpellVisual* visual = m_spellVisuals[entry].Get();
        if (!visual) {
            m_spellVisuals.erase(m_spellVisuals.begin() + static_cast<std::ptrdiff_t>(entry));
            continue;
        }
        const ISpellLocation* target = visual->Target();
        const bool onRaider =
            target && std::ranges::any_of(m_raiders, [&](const auto& view) { return isUnitOf(target, view.Get()); });
        if (!target || onRaider) {
            visual->Kill();
            m_spellVisuals.erase(m_spellVisuals.begin() + static_cast<std::ptrdiff_t>(entry));
            continue;
        }
        // A floor spot that follows a unit is a target of its own and would not equal the
        // defender, so what it follows is compared as well.
        const auto* follower = dynamic_cast<const FollowFloorSpellLocation*>(target);
        const ISpellLocation* followed = follower ? follower->FollowTarget() : nullptr;
        const bool onDefender = std::ranges::any_of(m_defenders, [&](const auto& view) {
            return isUnitOf(target, view.Get()) || (followed && isUnitOf(followed, view.Get()));
        });
        if (onDefender) {
            // It leaves the list through the raid view manager once it has finished dying.
            visual->Kill();
        }
    }
}

void EnvironmentRaid::CleanUpRaiders() {
    for (auto entry = m_raiders.size(); entry-- > 0;) {
        RaidAttacker* view = m_raiders[entry].Get();
        if (view) {
            // The raider is read for its faction before the view is released and destroyed.
            if (const Character* raider = view->Attacker()) {
                CountRaider(*raider, FactionsManager::UpdateType::decrement);
            }
            view->Release();
            Destroy(view);
        }
        m_raiders.erase(m_raiders.begin() + static_cast<std::ptrdiff_t>(entry));
    }
    // Runs after the last raider has been counted down, so the buff reflects the emptied list.
    DistributeDmgBuff();
}

// Destroys the nodes before clearing the lists, which are the way to reach them. The destructor
// relies on this too.
void EnvironmentRaid::CleanUpProjectiles() {
    for (const auto& view : m_projectiles) {
        Destroy(view.Get());
    }
    m_projectiles.clear();
    for (const auto& impact : m_projectileImpacts) {
        Destroy(impact.Get());
    }
    m_projectileImpacts.clear();
}

// Entries are set to null rather than erased, because the position in the array is the room
// number. The buff is dealt out once at the end instead of after each defender.
void EnvironmentRaid::CleanUpDefenders() {
    for (auto& entry : m_defenders) {
        if (RaidDefender* view = entry.Get()) {
            if (const Defender* defender = view->Defender()) {
                CountDefender(*defender, FactionsManager::UpdateType::decrement);
            }
            Destroy(view);
        }
        entry = nullptr;
    }
    DistributeHpBuff();
}

// Keeps the array's length for the same reason; traps have no faction to count down.
void EnvironmentRaid::CleanUpTraps() {
    for (auto& entry : m_traps) {
        Destroy(entry.Get());
        entry = nullptr;
    }
}

// Has each panel redraw itself without being handed a unit; rooms that have no panel are passed
// over.
void EnvironmentRaid::RefreshAllDefenderStatus() {
    const int rooms = ShownRoomCount();
    for (int room = 0; room < rooms; ++room) {
        if (RoomUIDefenderStatus* status = StatusOf(room)) {
            status->Refresh();
        }
    }
}

} // namespace vusk::game
