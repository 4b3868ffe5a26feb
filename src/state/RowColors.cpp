#include "state/RowColors.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::uint32_t, RowColors::count> rowColors{
    0xE01F43, 0xE5363B, 0xE94E34, 0xEE652C, 0xF27D25, 0xF7941D, 0xE08248,
    0xC97073, 0xB15F9E, 0x9A4DC9, 0x833BF4, 0x7D38E0, 0x7735CC, 0x7233B9,
    0x6C30A5, 0x662D91, 0x7E2A81, 0x972772, 0xAF2562, 0xC82253};

}  // namespace

// The remainder keeps the sign of row, so a negative row finds no entry.
Color RowColors::Of(int row) {
    const int entry = row % count;
    if (entry < 0) return Color(1.f);
    return ColorFromHex(rowColors[entry]);
}
