#pragma once
/// Loading and saving the two records. Every writer of progress or settings calls
/// saveTablaSettings() after updating the record; nothing else writes the files.

#include "engine/storage/storage.h"
#include "startup/globals.h"

namespace startup {

/// Loads "TablaSettings.json" into the globals, or makes and saves its defaults when there is
/// none. A file that is not a JSON object is moved aside as "TablaSettings.json.corrupt" and
/// replaced by saved defaults; a record lacking members keeps what it has and takes defaults
/// for the rest. Then "TablaRate.json" the same way.
void loadRecords(Globals& g, engine::storage::Storage& storage);

/// Writes the whole record as it stands in memory. A failed write leaves the old file whole
/// and prints one console line; play goes on either way.
bool saveTablaSettings(const Globals& g, engine::storage::Storage& storage);
bool saveTablaRate(const Globals& g, engine::storage::Storage& storage);

}  // namespace startup
