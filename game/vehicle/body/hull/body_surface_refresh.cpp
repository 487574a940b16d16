/*
 * Adds each buoyancy surface in a component's list to the hull; a component with an invalid
 * rotation or without a list adds nothing.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"

void c_scene_vehicle_body::refresh_component_surfaces(const c_scene_vehicle_component_base& component)
{
    if (!component.is_rotation_valid())
        return;
    if (const auto* list = component_buoyancy_surface_list(component))
        for (const component_surface_definition* surface : *list)
            hull.add_component_surface(component, *surface);
}
