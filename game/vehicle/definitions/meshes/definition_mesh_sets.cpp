/*
 * Makes the block of sets on the first mutable access and lends a static, read-only empty block to
 * readers without one.
 */
#include "game/vehicle/definitions/meshes/definition_mesh_sets.h"

c_mesh_set& definition_mesh_sets::operator[](uint32_t set)
{
    if (!held())
        m_sets = std::make_unique<c_mesh_set[]>(count);
    return m_sets[set];
}

const c_mesh_set* definition_mesh_sets::empty_sets()
{
    static const c_mesh_set empty[count];
    return empty;
}
