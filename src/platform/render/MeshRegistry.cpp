/*
 * Stores mesh painters by name and counts each Add, so replacing a painter also moves changes()
 * on.
 */
#include "platform/render/MeshRegistry.h"

void MeshRegistry::Add(std::string name, Painter painter) {
    painters.insert_or_assign(std::move(name), std::move(painter));
    ++additions;
}

const MeshRegistry::Painter* MeshRegistry::Find(std::string_view name) const {
    const auto found = painters.find(name);
    return found == painters.end() ? nullptr : &found->second;
}
