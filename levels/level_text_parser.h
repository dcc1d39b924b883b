#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "levels/world_module.h"

namespace levels {

/// What a level file may hold. No course goes beyond these, and within them the race's build
/// stays small whatever a file holds; a text beyond them is refused.
inline constexpr double kMaxLevelX = 1'000'000;          ///< |x| in content px
inline constexpr double kMaxLevelY = 100'000;            ///< |y| in content px
inline constexpr std::size_t kMaxLevelPoints = 100'000;  ///< points of one level
inline constexpr std::size_t kMinLevelPoints = 2;        ///< the fewest the level editor leaves
inline constexpr std::size_t kMaxLevelTextBytes = 64u << 20;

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
/// a level number outside 1..20, given twice or missing, x and y of different lengths, fewer than
/// two points, a value that is not a whole number, a value or a point count beyond the bounds
/// above, a missing "end", a text longer than kMaxLevelTextBytes. fileName only names the text
/// in errors; what the text holds is quoted escaped and cut short.
WorldModule parseWorldModule(std::string_view text, const std::string& fileName);

}  // namespace levels
