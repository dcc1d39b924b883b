#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "levels/world_module.h"

namespace levels {

/// A level text that is not in the level module layout. what() reads
/// "<file>:<line>: <what was expected>".
class LevelTextError : public std::runtime_error {
public:
    LevelTextError(const std::string& fileName, int line, const std::string& message);

    const std::string& fileName() const { return m_fileName; }
    int line() const { return m_line; }

private:
    std::string m_fileName;
    int m_line;
};

/// Turns the text of a world module into its level data. Goes by the statements and the values,
/// not by the blanks between them. Throws LevelTextError on anything else: an unknown statement,
/// a level number outside 1..20 or given twice, x and y of different lengths, a value that is not
/// a whole number, a missing "end". fileName only names the text in errors.
WorldModule parseWorldModule(std::string_view text, const std::string& fileName);

}  // namespace levels
