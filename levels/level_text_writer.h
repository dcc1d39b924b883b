#pragma once

#include <string>

#include "levels/perfil.h"
#include "levels/world_module.h"

namespace levels {

/// The three head lines of a world module's text, line feeds included (86 bytes).
const std::string& levelTextHead();

/// The two tail lines, line feeds included (18 bytes).
const std::string& levelTextTail();

/// The six lines of the record of level n for p, every value rounded half down and written in
/// plain decimal, the lists each to its own length. The first x is written as it stands.
std::string formatLevelRecord(const perfil& p, int n);

/// The record as the editor's save writes it: sets the first x of p itself to 0, then formats.
std::string writeLevelRecord(perfil& p, int n);

/// A whole world module's text: head, the records of levels 1..20 of module (each first x
/// written as 0), tail. Parsing the result gives the same level data back.
std::string writeWorldModule(const WorldModule& module);

}  // namespace levels
