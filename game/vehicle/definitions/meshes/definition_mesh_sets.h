#pragma once

#include "game/vehicle/definitions/meshes/c_mesh_set.h"

#include <cstdint>
#include <memory>

// A definition's six mesh sets, in a block of their own that only a definition loading one
// holds: the mirrored variants draw variant 0's sets and never load theirs, and six empty
// sets in every record of the library took a tenth of its heap. Reading the sets of a
// definition without the block meets six shared empty sets.
class definition_mesh_sets
{
public:
    static constexpr uint32_t count = 6;

    const c_mesh_set& operator[](uint32_t set) const { return begin()[set]; }
    // Makes the block on first use. Only loading changes a set, before the definition is
    // shared between threads; everything after reads through the const one above.
    c_mesh_set& operator[](uint32_t set);
    // Whether the block was made.
    bool held() const { return m_sets != nullptr; }

    const c_mesh_set* begin() const { return held() ? m_sets.get() : empty_sets(); }
    const c_mesh_set* end() const { return begin() + count; }

private:
    static const c_mesh_set* empty_sets();

    std::unique_ptr<c_mesh_set[]> m_sets;
};
