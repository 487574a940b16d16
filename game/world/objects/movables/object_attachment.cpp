#include "game/world/objects/movables/object_attachment.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/object_vehicle_attachment.h"

void attach_object_to_object(mm_physics_scene& scene, c_scene_object_movable& movable, dynamic_object_data* record)
{
    if (record == nullptr || record->instance == nullptr || movable.body == nullptr)
        return;
    const dynamic_object_instance& live = *record->instance;
    mm_physics_scene_object* target = nullptr;
    if (live.object != nullptr && live.object->body != nullptr)
        target = live.object->body;
    else if (live.character != nullptr && live.character->capsule != nullptr)
        target = live.character->capsule;
    else if (live.animal != nullptr && live.animal->body != nullptr)
        target = live.animal->body;
    // A movable is never fixed to itself.
    if (target == nullptr || target == movable.body)
        return;
    const mm_mat4_f64 frame_b =
        math_mat4_f64_mul(math_mat4_f64_inverse(target->get_transform()), movable.body->get_transform());
    movable.attach_constraint = scene.create_constraint_fixed(movable.body, target, mm_mat4_f64{}, frame_b, true);
    if (movable.attach_constraint == nullptr)
        return;
    record->attached_objects.push_back(&movable);
    movable.attached_vehicle = nullptr;
    movable.attached_body_id = UINT32_MAX;
    movable.attached_record = record;
}

void detach_object_from_object(mm_physics_scene& scene, c_scene_object_movable& movable, dynamic_object_data* record)
{
    if (record != nullptr)
        for (uint32_t i = 0; i < record->attached_objects.size(); ++i)
            if (record->attached_objects.get(i) == &movable)
            {
                record->attached_objects.erase(i);
                break;
            }
    // The rest is the vehicle case without a vehicle.
    detach_object_from_vehicle(scene, movable, nullptr, UINT32_MAX);
}
