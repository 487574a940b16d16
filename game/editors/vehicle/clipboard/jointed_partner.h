#pragma once

#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"

// The other part of a jointed block (the child of a parent, the parent of a child); null for
// any other component.
inline c_scene_vehicle_component_base* jointed_partner(c_scene_vehicle_component_base& component)
{
    c_scene_vehicle_component_multibody* part = component.as_multibody();
    if (part == nullptr)
        return nullptr;
    return part->child != nullptr ? static_cast<c_scene_vehicle_component_base*>(part->child) : part->parent;
}
