#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class component_definition;
class component_surface_definition;

// One record per distinct surface among the definitions given to it. The mirrored variants of
// a definition, and most other definitions, repeat surfaces that an earlier one already has
// (the same voxel, face, turn, kind, transmission and geometry, bit for bit); these then hold
// the earlier record instead of their own. Within one definition every surface keeps a record
// of its own, since callers tell a definition's surfaces apart by address. The pool holds each
// record it hands out until it is destroyed.
class component_surface_pool
{
public:
    component_surface_pool() = default;
    component_surface_pool(const component_surface_pool&) = delete;
    component_surface_pool& operator=(const component_surface_pool&) = delete;
    ~component_surface_pool();

    // Both surface lists of the definition: each record equal to one the pool holds is
    // replaced by that one, and the others join the pool.
    void share_surfaces(component_definition& definition);
private:
    // By key (the fields that tell surfaces apart), the records in the order they joined:
    // equal surfaces are matched to the earliest one free, so that files alike share alike.
    std::unordered_map<uint64_t, std::vector<component_surface_definition*>> m_records;
};
