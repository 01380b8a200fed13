/*
 * Turns the YAML tables of a content folder into one GameTables, which judges uploaded dungeons
 * and names tournament prizes. TablesOf is the cached way in: it calls LoadGameTables the first
 * time a folder is asked for. That reads one file after another through ReadTable, which flattens
 * each entry to text, and Member and Whole then check the members that are wanted. A
 * std::runtime_error from any step abandons the whole load, so callers see complete tables or
 * none.
 */
#include "server/game/GameTables.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>
#include <yaml.h>

namespace vusk::server {
namespace {

/// One entry of a table: its members' plain values, as text.
using Entry = std::map<std::string, std::string, std::less<>>;

// A missing node, a list or a mapping gives empty text, which Member later treats as an absent
// member.
std::string ScalarText(const yaml_node_t* node) {
    return node && node->type == YAML_SCALAR_NODE
               ? std::string(reinterpret_cast<const char*>(node->data.scalar.value), node->data.scalar.length)
               : std::string();
}

/// The entries of a table: a YAML list of mappings, each member's value kept when it is a plain value.
std::vector<Entry> ReadTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("The game's table " + file.string() + " cannot be read.");
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string yaml = text.str();

    yaml_parser_t parser;
    yaml_parser_initialize(&parser);
    const std::unique_ptr<yaml_parser_t, void (*)(yaml_parser_t*)> parserGuard(&parser, yaml_parser_delete);
    // The parser keeps a pointer into this text and does not copy it, so the string is declared
    // before the parser and outlives it.
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(yaml.data()), yaml.size());
    yaml_document_t document;
    if (!yaml_parser_load(&parser, &document)) {
        throw std::runtime_error("The game's table " + file.string() + " is not YAML.");
    }
    // Guarded only after a successful load, because a failed one has already released its
    // document.
    const std::unique_ptr<yaml_document_t, void (*)(yaml_document_t*)> documentGuard(&document, yaml_document_delete);
    const yaml_node_t* root = yaml_document_get_root_node(&document);
    // An empty file parses without error but has no root node, so it is refused here too.
    if (!root || root->type != YAML_SEQUENCE_NODE) {
        throw std::runtime_error("The game's table " + file.string() + " is not a list.");
    }
    std::vector<Entry> entries;
    for (const yaml_node_item_t* item = root->data.sequence.items.start; item < root->data.sequence.items.top; ++item) {
        const yaml_node_t* node = yaml_document_get_node(&document, *item);
        if (!node || node->type != YAML_MAPPING_NODE) {
            throw std::runtime_error("An entry of the game's table " + file.string() + " is not a mapping.");
        }
        Entry entry;
        for (const yaml_node_pair_t* pair = node->data.mapping.pairs.start; pair < node->data.mapping.pairs.top;
             ++pair) {
            // A key repeated within one entry keeps its last value.
            entry[ScalarText(yaml_document_get_node(&document, pair->key))] =
                ScalarText(yaml_document_get_node(&document, pair->value));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The reference points into the entry, so it holds only as long as that entry does.
const std::string& Member(const Entry& entry, std::string_view name, const std::filesystem::path& file) {
    const auto found = entry.find(name);
    if (found == entry.end() || found->second.empty()) {
        throw std::runtime_error("An entry of the game's table " + file.string() + " has no " + std::string(name) +
                                 ".");
    }
    return found->second;
}

// The whole text must be an int: "12" and "-3" pass, while "12a", "+5", " 7" and a number too big
// for int throw.
int Whole(const Entry& entry, std::string_view name, const std::filesystem::path& file) {
    const std::string& text = Member(entry, name, file);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("The " + std::string(name) + " of an entry of " + file.string() +
                                 " is not a whole number.");
    }
    return value;
}

/// Each entry's identifier with its highest level.
std::map<std::string, int, std::less<>> Levelled(const std::filesystem::path& file, std::string_view idName) {
    std::map<std::string, int, std::less<>> levels;
    for (const Entry& entry : ReadTable(file)) {
        // When an identifier appears twice, the later entry's level replaces the earlier one.
        levels[Member(entry, idName, file)] = Whole(entry, "maxLevel", file);
    }
    return levels;
}

// Never gives less than 0, which is also the answer for an empty list.
int Highest(const std::filesystem::path& file, std::string_view name) {
    int highest = 0;
    for (const Entry& entry : ReadTable(file)) {
        highest = std::max(highest, Whole(entry, name, file));
    }
    return highest;
}

} // namespace

GameTables LoadGameTables(const std::string& contentDir) {
    const std::filesystem::path data = std::filesystem::path(contentDir) / "data";
    GameTables tables;
    tables.monsters = Levelled(data / "collectables" / "CharacterDatabase.yaml", "monsterId");
    tables.traps = Levelled(data / "collectables" / "TrapDatabase.yaml", "trapId");
    tables.relics = Levelled(data / "collectables" / "ArtifactDatabase.yaml", "relicId");
    const std::filesystem::path groups = data / "economy" / "CurrencyGeneratorGroupDatabase.yaml";
    tables.locations = Highest(groups, "index") + 1;
    // The rooms are numbered through the whole tower, the same number to each location.
    const std::filesystem::path rooms = data / "economy" / "CurrencyGeneratorDatabase.yaml";
    const int roomCount = Highest(rooms, "number") + 1;
    // Rounds up, so that a last, partly filled share still counts: 10 rooms over 3 locations give
    // (10 + 2) / 3 = 4.
    tables.roomsPerLocation = (roomCount + tables.locations - 1) / tables.locations;
    tables.maxRoomLevel = Highest(data / "economy" / "CurrencyGeneratorLevelDatabase.yaml", "level");
    tables.maxPlayerLevel = Highest(data / "economy" / "PlayerLevelDatabase.yaml", "playerLevel");
    // The period that nobody has bought a reset of yet: the row of the fewest resets.
    const std::filesystem::path energy = data / "economy" / "EnergyCostDatabase.yaml";
    // Starts above any real count so that the first row is taken. With counts 2, 0, 1 the keys
    // come from the second row; on a tie the earlier row stays.
    int fewestResets = INT_MAX;
    for (const Entry& entry : ReadTable(energy)) {
        if (const int resets = Whole(entry, "refillCount", energy); resets < fewestResets) {
            fewestResets = resets;
            tables.keysPerPeriod = Whole(entry, "maxKeys", energy);
        }
    }
    const std::filesystem::path chests = data / "chests" / "PVPChestDatabase.yaml";
    for (const Entry& entry : ReadTable(chests)) {
        tables.tierChests.emplace_back(Whole(entry, "leaderboardTier", chests), Member(entry, "eventChest", chests));
    }
    // Orders by first place, whatever the file's order: 11, 1, 4 becomes 1, 4, 11, and the chest
    // at 4 then covers places 4 to 10.
    std::ranges::sort(tables.tierChests);
    if (tables.tierChests.empty() || tables.tierChests.front().first != 1) {
        throw std::runtime_error("The tier chests of " + chests.string() + " do not start at the first place.");
    }
    // Traps, relics and the highest room level are not checked, so a game without them still
    // loads.
    if (tables.monsters.empty() || tables.locations <= 0 || tables.roomsPerLocation <= 0 ||
        tables.maxPlayerLevel <= 0 || tables.keysPerPeriod <= 0) {
        throw std::runtime_error("The game's tables in " + data.string() + " describe no dungeon.");
    }
    return tables;
}

const GameTables& TablesOf(const std::string& contentDir) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<const GameTables>, std::less<>> loaded;
    // Held while the files are read, so callers that arrive together wait for one load instead of
    // each starting their own.
    const std::lock_guard lock(mutex);
    // The slot is made empty before loading. If the load throws, it stays empty and the next call
    // tries again. Entries are never replaced once filled, so returned references stay valid.
    std::unique_ptr<const GameTables>& tables = loaded[contentDir];
    if (!tables) {
        tables = std::make_unique<const GameTables>(LoadGameTables(contentDir));
    }
    return *tables;
}

} // namespace vusk::server
