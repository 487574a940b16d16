#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/world/c_scene_object.h"

#include <cstdint>

class c_scene_vehicle_component_seat;
class dynamic_object_data;
class mm_physics_scene;
class mm_physics_scene_object;
struct creature_type_info;

// An animal or monster in the world. So far: riding in a vehicle seat.
class c_scene_object_creature : public c_scene_object
{
public:
    c_scene_object_creature* as_creature() override { return this; }
    // The seat the creature sits in; null when free.
    c_scene_vehicle_component_seat* seat = nullptr;

    ~c_scene_object_creature() override;

    // Seating reads these (to be placed in the creature's full layout).
    float size = 1.0f;
    const creature_type_info* type_info = nullptr;
    dynamic_object_data* record = nullptr;
    uint32_t object_id = UINT32_MAX;
    mm_physics_scene_object* body = nullptr;
    mm_physics_scene_object* wheel_front = nullptr;
    bool ragdoll_active = false;
    uint32_t physics_mode = 0;
    int32_t state = 0;
    int32_t impact_cooldown = 0;
    void set_state(int32_t value);
    // Collision flags of the main body and the wheel; the value is kept.
    void set_physics_mode(mm_physics_scene& physics, uint32_t mode);
    void stop_physics_motion(mm_physics_scene& physics);
    // The transform and the main body, which stops.
    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation) override;
};
