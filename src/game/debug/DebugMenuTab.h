#pragma once

#include "engine/scene/Component.h"
#include "game/profile/IProfileDelegate.h"
#include "vorlan/storage/Value.h"

#include <string>
#include <string_view>

namespace vusk::game {

/// The base of every tab of the developers' menu. A tab keeps what was typed into it in the store between runs, under
/// its short name and the field's ("DebugDefenders.DuplicateAmount"). It is not one of the profile's delegates: the
/// profile never loads or saves it by itself.
class DebugMenuTab : public engine::Component, public IProfileDelegate {
public:
    /// The class's name, which names the store's context when the tab is saved.
    std::string Id() const override;
    void SaveProfile() override = 0;
    void LoadProfile() override = 0;
    void PostLoadProfile() override {}

    bool ProfileHasLoaded() const { return m_profileLoaded; }

    /// The entry of one of the tab's fields in the store.
    std::string Key(std::string_view field) const;

    /// A step through a list of `count` entries that wraps at both ends. An empty list has no entry to step to, and
    /// an index stored by an earlier run of a longer list comes back as the last entry.
    static int Stepped(int index, int count, bool increment);
    static int Clamped(int index, int count);

protected:
    /// Loads the stored inputs once for the life of the object.
    void OnCreate() override;

    int StoredInt(std::string_view field, int fallback) const;
    std::string StoredText(std::string_view field, std::string fallback) const;
    void Store(std::string_view field, Vorlan::Value value) const;

    /// Writes the tab's inputs now, in its own context.
    void SaveNow();

    /// The first part of the tab's keys: the class's name without its "Screen", "DebugChests" for
    /// DebugChestsScreen. A tab whose keys were named otherwise in stores already written says so here.
    virtual std::string ShortName() const;

private:
    bool m_profileLoaded = false;
};

} // namespace vusk::game
