#pragma once

#include <array>
#include <cstdint>

// Which pairs of the 32 layers can touch. Symmetric; every pair meets until told otherwise.
class LayerMatrix {
public:
    static constexpr int LayerCount = 32;

    LayerMatrix() { rows.fill(~std::uint32_t{0}); }

    void SetMeet(int a, int b, bool meet);
    bool Meet(int a, int b) const { return IsLayer(a) && IsLayer(b) && (rows[a] & Bit(b)) != 0; }
    bool MeetsAny(int layer) const { return IsLayer(layer) && rows[layer] != 0; }

    static bool IsLayer(int layer) { return layer >= 0 && layer < LayerCount; }
    static std::uint32_t Bit(int layer) { return std::uint32_t{1} << layer; }

private:
    std::array<std::uint32_t, LayerCount> rows;  // bit b of rows[a]: a meets b
};
