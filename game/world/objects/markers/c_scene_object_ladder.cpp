/*
 * Builds climbable ladders whose origin is at the foot and whose length runs along their own y
 * axis. Creating one registers its ends without a box; create_physics later adds a static box and
 * registers ends relative to it. The height row and set_position act on whichever of the record
 * and the box exist, which is why those pointers are tested for null.
 */
#include "engine/physics/mm_physics_scene.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/scene_object_pick.h"

#include <algorithm>
#include <numbers>

namespace
{
// The object's transform moved `distance` along its own y axis.
mm_mat4_f64 ladder_moved_up(const mm_mat4_f64& transform, double distance)
{
    // Elements 4 to 6 hold the y axis and 12 to 14 the position, so the rotation is kept. For an
    // upright ladder at the origin and a distance of 2, the position becomes (0, 2, 0).
    mm_mat4_f64 moved = transform;
    moved.m[12] += transform.m[4] * distance;
    moved.m[13] += transform.m[5] * distance;
    moved.m[14] += transform.m[6] * distance;
    return moved;
}

void ladder_set_height(void* user, float value)
{
    auto* ladder = static_cast<c_scene_object_ladder*>(user);
    // 0.2 becomes 1 and 250 becomes 100; the record's reach then takes the limited value.
    ladder->height = std::clamp(value, 1.0f, 100.0f);
    // The ends and the box keep their size until the ladder is built again.
    if (ladder->ladder_record != nullptr)
        ladder->ladder_record->reach = ladder->height;
}
} // namespace

void c_scene_object_ladder::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    document.serialise_float(node, "height", height, 0.0f);
}

void c_scene_object_ladder::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    // The base must move first, because the box is placed from the updated transform.
    c_scene_object::set_position(physics, x, y, z);
    if (physics_box != nullptr && physics != nullptr)
        physics->set_transform(physics_box, ladder_moved_up(transform, double(height) * 0.5));
}

void c_scene_object_ladder::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    container.add_f32(mm_string("height"), &height, ladder_set_height, this);
}

void c_scene_object_ladder::create_physics(mm_physics_scene& physics, c_ladder_registry& registry)
{
    const double half = double(height) * 0.5;
    const mm_mat4_f64 box_transform = ladder_moved_up(transform, half);
    // The box is given by half sizes, so a 4 m ladder has half = 2. create_box gets just a
    // position, so set_transform must follow to give the box the ladder's rotation.
    physics_box = physics.create_box(math_mat4_f64_translation(box_transform), mm_vec3{0.375f, float(half), 0.125f},
                                     0.0f, 0, 0, false, false);
    physics.set_transform(physics_box, box_transform);
    // The ends lie half a metre in front of the ladder's face, in the box's frame.
    mm_mat3 facing;
    math_mat3_rotation_x(facing, std::numbers::pi_v<float> * 0.5f);
    // The box's origin is at mid-height, so a 4 m ladder runs from y = -2 to y = 2.
    ladder_record = registry.add(physics_box, mm_vec3_f64{0.0, -half, 0.5}, mm_vec3_f64{0.0, half, 0.5}, facing);
}

c_scene_object_ladder* scene_object_create_ladder(c_ladder_registry& registry,
                                                  mm_queue_owned<c_scene_object_ladder>& list,
                                                  const mm_mat4_f64& transform, uint32_t numeric_id,
                                                  const mm_string& id, float height)
{
    auto* ladder = new c_scene_object_ladder();
    ladder->construct_with_transform(transform, numeric_id, id);
    ladder->ladder_record = nullptr;
    ladder->physics_box = nullptr;
    ladder->height = height;
    list.push_back_owned(ladder);
    // With no box yet, the ends are in the space the transform leads to: unrotated at the origin
    // and 3 m high, they are (0, 0, 0.5) and (0, 3, 0.5).
    const mm_vec3_f64 bottom = math_mat4_f64_transform_point(transform, mm_vec3_f64{0.0, 0.0, 0.5});
    const mm_vec3_f64 top{bottom.x + transform.m[4] * double(height), bottom.y + transform.m[5] * double(height),
                          bottom.z + transform.m[6] * double(height)};
    ladder->ladder_record = registry.add(nullptr, bottom, top, math_mat3_from_mat4_f64(transform));
    return ladder;
}

bool scene_object_pick_ladder(c_scene_object_ladder* ladder, mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    // y starts at 0 because the ladder's origin is its foot, whereas the physics box is centred.
    return scene_object_pick_box(ladder, hits, ray,
                                 mm_aabb_f64{{-0.375, 0.0, -0.125}, {0.375, double(ladder->height), 0.125}});
}
