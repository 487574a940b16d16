#include "game/world/objects/movables/object_vehicle_attachment.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/dynamic/dynamic_object_data.h"

void attach_object_to_vehicle(c_scene_vehicle_group* vehicle, uint32_t body_id, bool use_component,
                              const mm_vec3_s32& voxel, mm_physics_scene& scene, c_scene_object_movable& movable)
{
    if (vehicle == nullptr || body_id == UINT32_MAX || movable.body == nullptr)
        return;
    c_scene_vehicle_body* body = vehicle->find_body_by_id(body_id);
    if (body == nullptr || body->physics_object == nullptr)
        return;
    mm_physics_scene_object* target = body->physics_object;
    if (use_component)
    {
        c_scene_vehicle_component_base* component = body->find_component_at_voxel(voxel);
        c_scene_vehicle_component_door* door = component != nullptr ? component->as_door() : nullptr;
        if (door != nullptr && door->leaf != nullptr)
            target = door->leaf;
    }
    const mm_mat4_f64 frame_b =
        math_mat4_f64_mul(math_mat4_f64_inverse(target->get_transform()), movable.body->get_transform());
    movable.attach_constraint = scene.create_constraint_fixed(movable.body, target, mm_mat4_f64{}, frame_b, true);
    if (movable.attach_constraint == nullptr)
        return;
    body->attached_objects.push_back(&movable);
    movable.attached_vehicle = vehicle;
    movable.attached_body_id = body_id;
}

void detach_object_from_vehicle(mm_physics_scene& scene, c_scene_object_movable& movable,
                                c_scene_vehicle_group* vehicle, uint32_t body_id)
{
    c_scene_vehicle_body* body = vehicle != nullptr ? vehicle->find_body_by_id(body_id) : nullptr;
    if (body != nullptr)
        for (uint32_t i = 0; i < body->attached_objects.size(); ++i)
            if (body->attached_objects.get(i) == &movable)
            {
                body->attached_objects.erase(i);
                break;
            }
    if (movable.attach_constraint != nullptr)
    {
        scene.destroy_constraint_fixed(movable.attach_constraint);
        movable.attach_constraint = nullptr;
    }
    movable.attached_vehicle = nullptr;
    movable.attached_body_id = UINT32_MAX;
    movable.attached_record = nullptr;
    if (movable.kind == movable_kind_charge && movable.owner_record != nullptr)
    {
        dynamic_object_data& record = *movable.owner_record;
        record.bomb_vehicle_id = UINT32_MAX;
        record.bomb_body_id = UINT32_MAX;
        record.bomb_unique_id = UINT32_MAX;
        record.bomb_component = false;
        record.bomb_component_voxel = {0, 0, 0};
    }
    if (movable.body != nullptr)
    {
        scene.set_collision_flags(movable.body, 0);
        scene.activate(movable.body);
    }
}
