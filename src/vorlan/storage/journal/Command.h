#pragma once

#include "vorlan/storage/Value.h"

#include <vector>

namespace vusk::Vorlan {

class KeyValueStorageCollection;

/// One change to the store, as read back from a record. Saved files hold these names.
struct Command {
    struct Generic {
        static constexpr std::string_view REMOVE = "REM", CLEAR = "CLR";
    };
    struct Single {
        static constexpr std::string_view SET = "SSET";
    };
    struct List {
        static constexpr std::string_view BULK_SET = "LBLK", INSERT = "LINS", REMOVE = "LREM", REMOVE_AT = "LRAT",
                                          ADD = "LADD", CLEAR = "LCLR";
    };
    struct Dictionary {
        static constexpr std::string_view BULK_SET = "DBLK", ADD = "DADD", REMOVE = "DREM", CLEAR = "DCLR";
    };

    /// Makes the change again. Returns false, and does nothing, for a name that this version does not know.
    /// Throws, and changes nothing, when the arguments do not fit.
    bool Execute(KeyValueStorageCollection& entries) const;

    std::string name;
    std::string key;
    std::vector<Value> arguments;
};

} // namespace vusk::Vorlan
