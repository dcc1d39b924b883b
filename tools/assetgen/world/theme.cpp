/*
 * Holds the palettes in one constant table and hands out references to its rows, so callers share
 * the same colours and may keep a reference for as long as the program runs.
 */
#include "tools/assetgen/world/theme.h"

#include <array>
#include <stdexcept>

namespace assetgen {

const WorldTheme& worldTheme(int world) {
    // Values are matched to WorldTheme's members by position. All are of type Rgba, so a swapped
    // pair still compiles and merely paints wrong colours.
    static const std::array<WorldTheme, 4> themes{{
        {hex(0x5b7d96), hex(0x93b1c2), hex(0xd3dfe0), hex(0x8aa6ae), hex(0x6b9486), hex(0xdfe8ea),
         hex(0x6aa84a), hex(0x35682a), hex(0x1d4620), hex(0xa5e05a), hex(0x5fae36), hex(0x3a7a24),
         hex(0x8e603a), hex(0x6b4528), hex(0x3e2818), hex(0x8f8c82), hex(0xf4d34c)},
        {hex(0x4f8fc4), hex(0xf0c07e), hex(0xffe3ad), hex(0xe0aa76), hex(0xc9834d), hex(0xf7d3a3),
         hex(0xc06c3e), hex(0x8a4424), hex(0x5a2a14), hex(0xf6cf8a), hex(0xdea05a), hex(0xb0703c),
         hex(0xc9854c), hex(0xa9643a), hex(0x6e3b1e), hex(0xa26b48), hex(0x5d9c3a)},
        {hex(0x5f9fd8), hex(0xa9d1ee), hex(0xeaf5fb), hex(0xbdd2e4), hex(0x93b3ce), hex(0xffffff),
         hex(0xe8f1f8), hex(0x9bb6cf), hex(0x35546e), hex(0xffffff), hex(0xe2eef8), hex(0xa9c6de),
         hex(0x86a5c0), hex(0x5c7c9a), hex(0x35506b), hex(0xa8c4dc), hex(0x7fd6ff)},
        {hex(0x24102a), hex(0x6a1e26), hex(0xe56a2c), hex(0x4d2430), hex(0x34161f), hex(0xff7a1a),
         hex(0x3e2c2b), hex(0x1e1416), hex(0x140b0c), hex(0x70625e), hex(0x4a403e), hex(0x2e2625),
         hex(0x403230), hex(0x2b2220), hex(0x150f0e), hex(0x55494a), hex(0xff6a00)},
    }};
    // Checked before the subtraction, since world 0 would otherwise become a huge unsigned index.
    if (world < 1 || world > 4) throw std::out_of_range("world must be 1..4");
    return themes[static_cast<size_t>(world - 1)];
}

}  // namespace assetgen
