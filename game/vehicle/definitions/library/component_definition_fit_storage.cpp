/*
 * Sets the capacity of each list it visits to the list's current size, going down into surfaces
 * and sound effects. It belongs after the last step that fills these lists, since a later append
 * would need room again.
 */
#include "game/vehicle/definitions/library/component_definition_fit_storage.h"

#include "game/vehicle/definitions/component_definition.h"

namespace
{

template <typename queue_type>
void fit(queue_type& queue)
{
    queue.set_capacity(queue.size());
}

void fit_triangles(c_triangle_buffer& buffer)
{
    fit(buffer.indices);
    fit(buffer.vertices);
}

void fit_surfaces(mm_queue_owned<component_surface_definition>& surfaces)
{
    fit(surfaces);
    for (component_surface_definition* surface : surfaces)
    {
        // A shared record was fitted before it was shared, and others may be reading it.
        if (surface->is_shared())
            continue;
        fit_triangles(surface->triangles);
        fit_triangles(surface->triangles_outlined);
    }
}

} // namespace

void component_definition_fit_storage(component_definition& definition)
{
    fit_surfaces(definition.surfaces);
    fit_surfaces(definition.buoyancy_surfaces);
    fit(definition.logic_nodes);
    fit(definition.couplings);
    fit(definition.voxels);
    fit(definition.sfx_definitions);
    // Each effect's layers are a queue of their own, which fitting the outer list does not reach.
    for (c_sfx_definition& sfx : definition.sfx_definitions)
        fit(sfx.layers);
    fit(definition.tag_list);
    fit(definition.jet_engine_connections_prev);
    fit(definition.jet_engine_connections_next);
}
