#pragma once

#include "base/StringMap.h"
#include "engine/content/Type.h"

namespace vusk::game {

/// Base of a table's row.
class DatabaseDefinition {
public:
    DatabaseDefinition() = default;
    DatabaseDefinition(const DatabaseDefinition&) = default;
    DatabaseDefinition& operator=(const DatabaseDefinition&) = default;
    virtual ~DatabaseDefinition() = default;

    virtual std::string ID() const = 0;

    /// For the content check: unless `rule` holds, throws ContentError with the file and line of this row.
    void Require(bool rule, std::string_view problem) const;

private:
    friend class AbstractDatabase;

    std::string m_where;
};

/// The part of a Database that does not depend on the class of its rows.
class AbstractDatabase {
public:
    const std::string& Name() const { return m_name; }

protected:
    void SetName(std::string name) { m_name = std::move(name); }
    void Enter(DatabaseDefinition& row, int index, const engine::ContentValue& written);
    /// Makes a row that was added in code findable by its identifier.
    void EnterAdded(const DatabaseDefinition& row, int index);
    bool HasIndex(int index, int count) const;
    std::optional<int> IndexOf(std::string_view id, bool showWarnings) const;

private:
    std::string m_name;
    StringMap<int> m_definitionLookUp;
};

/// A table of game data, written as a list of rows and never changed. Rows are shared, so that one stays good after
/// its table has been loaded anew. Of two rows with one identifier, the first is found.
template <class T>
class Database : public AbstractDatabase {
public:
    using Row = std::shared_ptr<const T>;

    int Count() const { return static_cast<int>(m_definitions.size()); }
    const std::vector<Row>& Definitions() const { return m_definitions; }
    auto begin() const { return m_definitions.begin(); }
    auto end() const { return m_definitions.end(); }

    /// Null, with a warning, outside the table.
    Row GetDefinitionByIndex(int index) const { return HasIndex(index, Count()) ? m_definitions[index] : nullptr; }
    Row operator[](int index) const { return GetDefinitionByIndex(index); }

    /// Null when there is no such row. Case matters.
    Row GetDefinitionByStringId(std::string_view id, bool showWarnings = true) const {
        const std::optional<int> index = IndexOf(id, showWarnings);
        return index ? m_definitions[*index] : nullptr;
    }

    /// Appends a row, and all rows of another table, as tables put together from several files do.
    void AddDefinition(Row row) {
        EnterAdded(*row, Count());
        m_definitions.push_back(std::move(row));
    }
    void AddAllDefinitions(const Database& other) {
        for (const Row& row : other) {
            AddDefinition(row);
        }
    }

    /// For the loaders. Throws ContentError.
    void ReadRows(std::string name, const engine::ContentValue& rows) {
        SetName(std::move(name));
        for (const engine::ContentValue& written : rows.Items()) {
            const auto row = std::make_shared<T>(engine::ReadValue<T>(written));
            Enter(*row, Count(), written);
            m_definitions.push_back(row);
        }
    }

private:
    std::vector<Row> m_definitions;
};

/// Base of the game's tables. They keep the order in which they were written.
template <class T>
using SerializableDatabase = Database<T>;

} // namespace vusk::game
