#pragma once

namespace vusk::game {

class IDataLoader;

/// Refuses raid tables that load but would break the audits quietly. Throws ContentError with the file and line of
/// the row at fault, or runtime_error for a rule over several rows.
class RaidTablesCheck {
public:
    static void Check(IDataLoader& loader);
};

} // namespace vusk::game
