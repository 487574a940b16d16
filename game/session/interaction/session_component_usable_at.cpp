/*
 * Narrows the block to its dynamic type, then asks about the point first and the player's peer id
 * second; either yes is enough, and a block that is not dynamic fails at once.
 */
#include "game/session/interaction/session_component_usable_at.h"

#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/world/characters/c_scene_object_character.h"

bool session_component_usable_at(c_scene_vehicle_component_base& component, const c_scene_object_character& viewer,
                                 const mm_vec3& point)
{
    c_scene_vehicle_component_dynamic_base* dynamic = component.as_dynamic();
    if (dynamic == nullptr)
        return false;
    return dynamic->accepts_input_at(point) || dynamic->can_interact(uint32_t(int32_t(viewer.peer_id)));
}
