#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// Loads game data by a path such as "Data/TrapDatabase": either a Database, or one described record of tuning values.
/// A table that is there but broken throws ContentError.
class IDataLoader {
public:
    virtual ~IDataLoader() = default;

    /// A fresh copy of the table. Null, with an error, when there is none.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        std::shared_ptr<T> table = Read<T>(path);
        if (!table) {
            ReportMissing(path);
        }
        return table;
    }

    /// Replaces `asset`, and tells whether there was such a table.
    template <class T>
    bool Load(std::string_view path, std::shared_ptr<T>& asset) {
        asset = Read<std::remove_const_t<T>>(path);
        return asset != nullptr;
    }

    /// The table as it is written, or null.
    virtual std::shared_ptr<const engine::ContentValue> Find(std::string_view path) = 0;

protected:
    /// What follows the last "/".
    static std::string AssetName(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

private:
    static void ReportMissing(std::string_view path) {
        engine::LogError("ResourceDataLoader missing resource at path: " + std::string(path));
    }

    template <class T>
    std::shared_ptr<T> Read(std::string_view path) {
        const auto written = Find(path);
        if (!written) {
            return nullptr;
        }
        if constexpr (std::derived_from<T, AbstractDatabase>) {
            auto table = std::make_shared<T>();
            table->ReadRows(AssetName(path), *written);
            return table;
        } else {
            return std::make_shared<T>(engine::ReadValue<T>(*written));
        }
    }
};

/// A manager that reads tables. This happens once while booting, before the profile is loaded.
class IDataLoadable {
public:
    virtual ~IDataLoadable() = default;

    virtual void LoadData(IDataLoader& loader) = 0;
};

} // namespace vusk::game
