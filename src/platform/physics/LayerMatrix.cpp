/*
 * Writes both rows of a pair, so Meet answers alike in either order; a bad layer is logged and
 * changes nothing.
 */
#include "platform/physics/LayerMatrix.h"

#include <spdlog/spdlog.h>

void LayerMatrix::SetMeet(int a, int b, bool meet) {
    if (!IsLayer(a) || !IsLayer(b)) {
        spdlog::error("Layers {} and {} are not both in 0..{}", a, b, LayerCount - 1);
        return;
    }
    if (meet) {
        rows[a] |= Bit(b);
        rows[b] |= Bit(a);
        return;
    }
    rows[a] &= ~Bit(b);
    rows[b] &= ~Bit(a);
}
