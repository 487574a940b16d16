/*
 * Turns one bound scene object a little further on each update while is_on is set. bind_targets
 * must run first: it finds the object and records the rotation it has at that moment. update adds
 * the step to the accumulated angles and rebuilds the whole rotation from the recorded base, so
 * rounding in the target's own matrix does not build up from tick to tick. trigger and set_active
 * only change is_on.
 */
#include "game/world/objects/logic/c_scene_object_logic_rotation.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object_container.h"
#include "game/world/objects/scene_object_create.h"

#include <algorithm>

namespace
{

template <class archive_t>
void logic_rotation_keys(c_scene_object_logic_rotation& rotation, archive_t& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_string(node, "target", rotation.target, empty);
    archive.serialise_vec3(node, "delta_rotation", rotation.delta_rotation, mm_vec3{});
    archive.serialise_bool(node, "is_on", rotation.is_on, false);
    archive.serialise_bool(node, "is_use_wind_speed", rotation.is_use_wind_speed, false);
}

c_scene_object_logic_rotation* logic_rotation_of(void* user)
{
    return static_cast<c_scene_object_logic_rotation*>(user);
}

// Takes off at most one turn, which keeps an angle within plus or minus full_turn as long as a
// single step is no larger than a turn. For example, 6.4 becomes about 0.117, while -3 stays as it
// is.
float logic_rotation_wrapped(float angle)
{
    if (angle > c_scene_object_logic_rotation::full_turn)
        return angle - c_scene_object_logic_rotation::full_turn;
    if (angle < -c_scene_object_logic_rotation::full_turn)
        return angle + c_scene_object_logic_rotation::full_turn;
    return angle;
}

} // namespace

void c_scene_object_logic_rotation::update(mm_physics_scene* physics)
{
    // Without a target the object is inert, the propagation of its own children included.
    if (target_object == nullptr)
        return;
    c_scene_object::update(physics);
    // Switching off leaves angles untouched, so the spin later resumes from where it stopped.
    if (!is_on)
        return;
    // With a delta of 0.02 and a wind_factor of 0.5 the angle grows by 0.01 per tick. A factor of
    // 0 halts the spin even while is_on is set.
    const float scale = is_use_wind_speed ? wind_factor : 1.0f;
    angles.x += delta_rotation.x * scale;
    angles.y += delta_rotation.y * scale;
    angles.z += delta_rotation.z * scale;
    mm_mat3 euler;
    math_mat3_from_euler(euler, angles.x, angles.y, angles.z);
    const mm_mat3 rotation = math_mat3_mul(euler, base_rotation);
    mm_mat4_f64 pose = target_object->transform;
    math_mat4_f64_set_rotation(pose, rotation);
    // The pose started as a copy of the target's transform, so only its rotation part can differ.
    // When nothing changed, for instance with a zero step, the target's setters are not called.
    if (!std::equal(std::begin(pose.m), std::end(pose.m), std::begin(target_object->transform.m)))
    {
        const mm_vec3_f64 position = target_object->get_position();
        target_object->set_position(physics, position.x, position.y, position.z);
        target_object->set_rotation(physics, rotation);
    }
    // Without the wrap a long spin would reach angles so large that a small step is lost to float
    // rounding.
    angles.x = logic_rotation_wrapped(angles.x);
    angles.y = logic_rotation_wrapped(angles.y);
    angles.z = logic_rotation_wrapped(angles.z);
}

void c_scene_object_logic_rotation::bind_targets(c_scene_object_container& tile)
{
    target_object = tile.find_object(target, 0);
    if (target_object == nullptr)
        return;
    // angles is not cleared here, so the next active update turns the target from this base by
    // whatever has already accumulated.
    base_rotation = math_mat3_from_mat4_f64(target_object->transform);
}

void c_scene_object_logic_rotation::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    logic_rotation_keys(*this, document, node);
}

void c_scene_object_logic_rotation::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    logic_rotation_keys(*this, archive, node);
}

void c_scene_object_logic_rotation::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    // The target's pose is not applied here; the next update with is_on set rebuilds it from
    // angles and base_rotation.
    stream.serialise(angles);
    stream.serialise(delta_rotation);
    stream.serialise_bool(is_on);
    stream.serialise_bool(is_use_wind_speed);
}

void c_scene_object_logic_rotation::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    container.add_string(mm_string("target id"), &target,
                         [](void* user, const mm_string& text) { logic_rotation_of(user)->target = text.to_lower(); },
                         this);
    container.add_xyz(mm_string("rotation change per frame"), &delta_rotation.x,
                      [](void* user, float x, float y, float z) { logic_rotation_of(user)->delta_rotation = {x, y, z}; },
                      this);
    container.add_bool(mm_string("On by default"), &is_on,
                       [](void* user, bool value) { logic_rotation_of(user)->is_on = value; }, this);
    container.add_bool(mm_string("Use wind speed"), &is_use_wind_speed,
                       [](void* user, bool value) { logic_rotation_of(user)->is_use_wind_speed = value; }, this);
}

c_scene_object_logic_rotation* scene_object_create_logic_rotation(mm_queue_owned<c_scene_object_logic_rotation>& list,
                                                                   uint32_t numeric_id, const mm_string& id,
                                                                   const mm_mat4_f64& transform)
{
    return scene_object_create_in_list(list, numeric_id, id, transform);
}
