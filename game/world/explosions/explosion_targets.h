#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/world/explosions/explosion_records.h"

#include <cstdint>

class c_scene_object_character;
class c_scene_vehicle_body;
class c_scene_vehicle_group;
class c_vehicle_local_container;
class c_vehicle_local_container_entry;
class dynamic_object_data;
class mm_physics_scene;
class mm_physics_scene_object;
struct physics_user_record;

// The point in the frame of `transform`, narrowed to single precision.
mm_vec3 explosion_point_in_frame(const mm_mat4_f64& transform, const mm_vec3_f64& point);
// The unit vector from `from` to `to`; (1, 0, 0) when they coincide.
mm_vec3 explosion_unit_toward(const mm_vec3_f64& from, const mm_vec3_f64& to);
mm_vec3_f64 explosion_position_of(const mm_physics_scene_object& object);
// An impulse at the point relative to the object's centre, queued and waking the body.
void explosion_push(mm_physics_scene& physics, mm_physics_scene_object* object, const mm_vec3& impulse,
                    const mm_vec3& relative_point);
// `direction` × `size` at the point, relative to the object's centre.
void explosion_push_from(mm_physics_scene& physics, mm_physics_scene_object& object, const mm_vec3_f64& point,
                         const mm_vec3& direction, float size);

// The contact record of a physics object; null for none.
const physics_user_record* explosion_contact_of(const mm_physics_scene_object* object);
// The dynamic object record a character, prop, animal or creature names.
dynamic_object_data* explosion_record_of(const physics_user_record& record);
// The live character of a record; null for none.
c_scene_object_character* explosion_live_character(const dynamic_object_data* record);
// The animal's main body when the record has a live animal, else the creature's; null for
// none.
mm_physics_scene_object* explosion_main_animal_body(const dynamic_object_data* record);
// The character's damage setting allows it: "npc_damage" for non-player characters,
// "player_damage" for the others.
bool explosion_character_damage_allowed(const dynamic_object_data& record, bool player_damage, bool npc_damage);

// A vehicle body named by its contact record (vehicle id, body index): the first container
// entry of that vehicle, its group, and the body (null for an index past the bodies).
struct explosion_vehicle_body
{
    c_vehicle_local_container_entry* entry = nullptr;
    c_scene_vehicle_group* group = nullptr;
    c_scene_vehicle_body* body = nullptr;
};
explosion_vehicle_body explosion_find_vehicle_body(c_vehicle_local_container* vehicles,
                                                   const physics_user_record& record);

// Lights a struck bomb: its fuse entry gets the lit tag and is shortened to the lit fuse,
// or a new lit entry is added. Nothing for a record that is no bomb or is being removed.
void explosion_light_bomb(mm_queue<bomb_fuse>* bomb_fuses, const dynamic_object_data* record);
