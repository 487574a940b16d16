/*
 * Follows one parent link of a multibody component, so one without a parent comes back unchanged,
 * like any other component.
 */
#include "game/editors/vehicle/input/primary_part.h"

#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"

c_scene_vehicle_component_base* primary_part(c_scene_vehicle_component_base* component)
{
    if (component == nullptr)
        return nullptr;
    if (c_scene_vehicle_component_multibody* part = component->as_multibody(); part != nullptr && part->parent)
        return part->parent;
    return component;
}
