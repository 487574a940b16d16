#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/door/door_hinge.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"

#include <limits>

// The docking door's tick: the hinged leaf on power, the seal, charge and sound as the
// powered door has them, the relay to a docked partner, and the pairing pass's pulls.

namespace
{

constexpr float hinge_impulse = 100.0f;
// The alignment pull's share of the magnet force.
constexpr float alignment_share = 0.15f;
// The points about the docking point that the alignment pulls, in the door's frame (voxels).
constexpr mm_vec3 alignment_points[4] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f},
                                         {-1.0f, 0.0f, 0.0f}};

// A pull of `strength` toward `target` from `from`, within 1 m: strength × d / (|d|² + 1).
// Only the host pushes bodies; the pull is not limited beyond cleaning what is not a number.
void pull(const vehicle_component_post_update_args& args, const mm_vec3_f64& from, const mm_vec3_f64& target,
          float strength)
{
    const mm_vec3 d{float(target.x - from.x), float(target.y - from.y), float(target.z - from.z)};
    const float b = d.x * d.x + d.y * d.y + d.z * d.z;
    if (!(b < 1.0f) || !network_is_server() || args.scene == nullptr || args.physics_object == nullptr)
        return;
    const float k = strength / (b + 1.0f);
    const mm_vec3_f64& origin = math_mat4_f64_translation(args.physics_object->get_transform());
    const mm_vec3 at{float(from.x - origin.x), float(from.y - origin.y), float(from.z - origin.z)};
    args.scene->apply_impulse_clamped(args.physics_object, {d.x * k, d.y * k, d.z * k}, at, true,
                                      std::numeric_limits<float>::max(), 1.0f);
}

} // namespace

void c_scene_vehicle_component_door_dock::update(const vehicle_component_update_args& args)
{
    sound_position = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    is_attract = input_attract.value ? 1 : 0;
    uint8_t on = input_bool.value ? 1 : 0;
    if (damage > 0)
    {
        is_attract = 0;
        on = 1;
    }
    latch(args.scene, on);
    const float f = electric_factor();
    if (args.scene != nullptr && hinge != nullptr)
        args.scene->set_constraint_hinge_power(hinge, true, hinge_impulse * f, on != 0 ? 1.0f : -1.0f);

    const float u = door_hinge_fraction(hinge);
    write_seal(u > 0.1f);
    const bool moving = u > 0.1f && u < 0.9f;
    if (moving)
        electric_slot_draw(input_electric, moving_draw);
    if (definition != nullptr)
        update_sound(args, sound_position, moving, f, 0.5f * f + 0.5f, true);

    output_connect.value = partner != nullptr;
    if (partner == nullptr)
        return;
    partner->output_data_bool.value = input_data_bool.value;
    partner->output_data_float.value = input_data_float.value;
    partner->output_composite.set_value(input_composite.value());
    // The two networks pool their charge through the joined ports.
    input_electric.partner = &partner->input_electric;
    partner->input_electric.partner = &input_electric;
}

void c_scene_vehicle_component_door_dock::post_update(const vehicle_component_post_update_args& args)
{
    if (definition != nullptr)
    {
        const mm_vec3_f64 d = coupling_world_point(*this, definition->magnet_offset);
        sound_position = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
        for (const dock_target& t : attraction_targets)
            pull(args, d, t.position, definition->magnet_force * t.strength);
        for (const dock_target& t : alignment_targets)
            for (const mm_vec3& q : alignment_points)
            {
                const mm_vec3 local{definition->magnet_offset.x + q.x, definition->magnet_offset.y + q.y,
                                    definition->magnet_offset.z + q.z};
                pull(args, coupling_world_point(*this, local), t.position,
                     definition->magnet_force * t.strength * alignment_share);
            }
    }
    attraction_targets.clear();
    alignment_targets.clear();
}
