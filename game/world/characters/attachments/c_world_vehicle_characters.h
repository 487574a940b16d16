#pragma once

#include "game/vehicle/world/c_vehicle_world_characters.h"

// The world's answer to the vehicles' contacts: a body or sensor of a character names the
// character's contact record through its physics user record.
class c_world_vehicle_characters final : public c_vehicle_world_characters
{
public:
    vehicle_contact_owner find_contact_owner(const mm_physics_scene_object& object) override;
    void release_vehicle_occupants(mm_physics_scene& scene, c_scene_vehicle_group& vehicle) override;

private:
    static vehicle_contact_owner find_creature_owner(const mm_physics_scene_object& object);
};
