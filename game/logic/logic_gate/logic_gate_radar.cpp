/*
 * Looks into a steerable pyramid of view from the block and reports the strongest contacts in it.
 * step_radar clears its outputs, reads its aim from the inputs, checks power and water, builds
 * five planes and has candidates gathered from the scene's shapes and the world's reflectors.
 * These are sorted by value, then filtered by height and by a ray cast that contact_visible
 * judges. Subtype 3 writes up to eight contacts to the composite output; the other subtypes report
 * the first that passes and stop.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"
#include "game/vehicle/contact_gathering.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr float two_pi = 6.2831855f;
constexpr float radar_demand = 0.1f;
constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
constexpr uint32_t composite_contacts = 8;

mm_vec3 blend(const mm_vec3& a, float ka, const mm_vec3& b, float kb)
{
    return {a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb};
}

bool same_owner(const physics_owner_head& a, const physics_owner_head& b)
{
    // Kind 0 never matches, so two records without an owner do not count as the same one.
    return a.kind != 0 && a.kind == b.kind && a.id == b.id;
}

// Walks the hits between the radar and the contact in order of distance.
bool contact_visible(const sensor_contact& contact, const mm_queue<mm_physics_ray_hit>& hits, uint32_t vehicle_id)
{
    const physics_owner_head target =
        contact.object != nullptr ? physics_owner_of(contact.object->user_data) : physics_owner_head{};
    for (const mm_physics_ray_hit& hit : hits)
    {
        // Tested before the user data, so the contact's own object counts as visible even when it
        // has no owner record.
        if (contact.object != nullptr && hit.object == contact.object)
            return true;
        const void* user = hit.object != nullptr ? hit.object->user_data : nullptr;
        if (user == nullptr)
            return false;
        const physics_owner_head owner = physics_owner_of(user);
        // Any object of the contact's owner will do: a ray that meets a different part of the
        // target vehicle has still found it.
        if (same_owner(owner, target))
            return true;
        // The radar looks through its own vehicle. With vehicle_id 0 there is no own vehicle to
        // recognise, and a hit on a vehicle other than the target blocks the view.
        if (owner.kind == physics_owner_vehicle && vehicle_id != 0 && owner.id == vehicle_id)
            continue;
        return false;
    }
    // Also the result for an empty queue, as when there is no scene to cast in.
    return true;
}

} // namespace

void c_scene_vehicle_component_logic_gate::step_radar(const vehicle_component_update_args& args)
{
    const uint32_t subtype = definition != nullptr ? definition->logic_gate_subtype : 0;
    // Cleared before the early returns, so a radar without power, in the wrong medium or without a
    // contact reads zero instead of its last result.
    output_float_1.value = 0.0f;
    output_float_2.value = 0.0f;
    output_float_3.value = 0.0f;
    output_float_4.value = 0.0f;
    output_bool.value = false;
    output_composite.set_value(c_vehicle_logic_data_composite{});

    // These inputs are in turns: 0.125 is 45 degrees and 0.25 is 90. The first is the full opening
    // angle across; vertically subtype 2 uses the same angle and the others a fixed quarter turn.
    input_float_1_val = math_clamp_or_low(input_float_1.value, 0.01f, subtype == 2 ? 0.25f : 0.125f);
    input_float_2_val = math_clamp_or_low(input_float_2.value, -0.5f, 0.5f);
    input_float_3_val = math_clamp_or_low(input_float_3.value, -0.25f, 0.25f);
    const float yaw = input_float_2_val * two_pi;
    const float pitch = input_float_3_val * two_pi;
    const float h = input_float_1_val * two_pi;
    const float v = subtype == 2 ? h : two_pi / 4.0f;

    float power = electric_slot_draw(input_electric, radar_demand);
    if (subtype == 3)
        power += electric_slot_draw(input_electric, radar_demand);
    if (!(power > electric_charge_powered_fraction))
        return;

    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    // Without an ocean there is no water.
    float wet = 0.0f;
    if (args.world != nullptr && args.world->ocean != nullptr)
    {
        const double above = point.position.y - args.world->ocean->get_surface_height(point.position);
        // Runs from 0 at 0.25 above the surface to 1 at 0.25 below, with 0.5 at the surface
        // itself. The clamp makes the exact comparisons below meaningful: subtype 1 works only
        // fully under water, the others only fully out of it.
        wet = std::clamp(float(2.0 * (0.25 - above)), 0.0f, 1.0f);
    }
    if (subtype == 1 ? wet != 1.0f : wet != 0.0f)
        return;

    const float range_setting = definition != nullptr ? definition->radar_range : 0.0f;
    // A field of view that is not above 0 (absent from a file, or NaN) counts as the narrowest.
    const float fov_setting = radar_fov > 0.0f ? radar_fov : 0.01f;
    // A quarter of the range depends on radar_fov: 0.01 gives the whole setting, while 0.125 gives
    // 0.75 + 0.25 * 0.08 = 0.77 of it.
    const float range = range_setting * 0.75f + range_setting * 0.25f * 0.01f / fov_setting;

    mm_mat3 turn_x;
    mm_mat3 turn_y;
    math_mat3_rotation_x(turn_x, pitch);
    math_mat3_rotation_y(turn_y, yaw);
    const mm_mat3 turn = math_mat3_mul(turn_x, turn_y);
    const mm_vec3 right = point.to_world(math_mat3_column(turn, 0));
    const mm_vec3 up = point.to_world(math_mat3_column(turn, 1));
    const mm_vec3 forward = point.to_world(math_mat3_column(turn, 2));
    mm_vec3_f64 origin = point.position;
    // Raised along world y whatever the block's tilt; the planes, rays and distances below all
    // start from the raised point.
    if (subtype == 2)
        origin.y += 1.5;

    // The normals point into the view: one plane closes the far end and four pass through the
    // origin. For a direction at angle a from forward towards right, frustum[1] gives sin(h/2 -
    // a), which turns negative once a exceeds h/2.
    mm_plane frustum[5];
    const mm_vec3_f64 far_point{origin.x + double(forward.x) * range, origin.y + double(forward.y) * range,
                                origin.z + double(forward.z) * range};
    math_plane_from_point_normal(frustum[0], far_point, {-forward.x, -forward.y, -forward.z});
    const float ch = std::cos(h * 0.5f);
    const float sh = std::sin(h * 0.5f);
    const float cv = std::cos(v * 0.5f);
    const float sv = std::sin(v * 0.5f);
    math_plane_from_point_normal(frustum[1], origin, blend(right, -ch, forward, sh));
    math_plane_from_point_normal(frustum[2], origin, blend(right, ch, forward, sh));
    math_plane_from_point_normal(frustum[3], origin, blend(up, -cv, forward, sv));
    math_plane_from_point_normal(frustum[4], origin, blend(up, cv, forward, sv));

    std::vector<sensor_contact> contacts;
    const uint32_t vehicle_id = args.vehicle_id;
    if (args.scene != nullptr)
    {
        mm_physics_scene& scene = *args.scene;
        sensor_gather_contacts(scene.boxes, frustum, origin, contacts, vehicle_id);
        sensor_gather_contacts(scene.capsules, frustum, origin, contacts, vehicle_id);
        sensor_gather_contacts(scene.compound_shapes, frustum, origin, contacts, vehicle_id);
        sensor_gather_contacts(scene.convex_meshes, frustum, origin, contacts, vehicle_id);
        sensor_gather_contacts(scene.cylinders, frustum, origin, contacts, vehicle_id);
        sensor_gather_contacts(scene.spheres, frustum, origin, contacts, vehicle_id);
    }
    const c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
    if (sources != nullptr)
    {
        sensor_gather_contacts(sources->radar_reflectors, frustum, origin, contacts, vehicle_id);
    }
    // Strongest first. Equal values keep the gathering order, so scene shapes come before
    // reflectors.
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const sensor_contact& a, const sensor_contact& b) { return a.value > b.value; });

    uint32_t reported = 0;
    for (const sensor_contact& contact : contacts)
    {
        double low = contact.position.y - 5.0;
        double high = contact.position.y + 5.0;
        if (contact.object != nullptr)
        {
            const mm_aabb_f64 bounds = math_aabb_f64_transform(contact.object->transform, contact.object->local_bounds);
            low = bounds.min.y;
            high = bounds.max.y;
        }
        // Heights are compared in world y, not with the ocean surface: subtype 1 wants something
        // reaching below -1, the others something reaching above 1. A contact without an object at
        // y = -4.5 spans -9.5 to 0.5 and suits only subtype 1; at y = -3 it spans -8 to 2 and
        // suits either.
        if (subtype == 1 ? !(low < -1.0) : !(high > 1.0))
            continue;

        mm_queue<mm_physics_ray_hit> hits;
        if (args.scene != nullptr)
            args.scene->ray_cast_all({origin, contact.position}, hits, ray_group, ray_mask);
        if (!contact_visible(contact, hits, vehicle_id))
            continue;

        const double distance = math_vec3_f64_distance(contact.position, origin);
        const mm_vec3 d{float((contact.position.x - origin.x) / distance),
                        float((contact.position.y - origin.y) / distance),
                        float((contact.position.z - origin.z) / distance)};
        // acos measures from the axis, so a quarter turn minus it is the angle out of the plane
        // across that axis, in turns: a dot product of 0.5 gives 0.25 - 0.167 = 0.083, or 30
        // degrees. The clamp keeps rounding from pushing acos out of its domain. Both angles are
        // relative to the steered view, not to the block.
        const float elevation = 0.25f - std::acos(std::clamp(math_vec3_dot(d, up), -1.0f, 1.0f)) / two_pi;
        const float bearing = 0.25f - std::acos(std::clamp(math_vec3_dot(d, right), -1.0f, 1.0f)) / two_pi;

        if (contact.object != nullptr && args.message_sink != nullptr)
        {
            const physics_owner_head owner = physics_owner_of(contact.object->user_data);
            if (owner.kind == physics_owner_vehicle)
                args.message_sink->push_activate_radar_detector(owner.id);
        }
        // The first survivor of the sorted list is the strongest visible one. Only subtype 2
        // writes a bearing; subtypes other than 2 and 3 leave output_float_4 at its cleared 0.
        if (subtype != 3)
        {
            output_bool.value = true;
            output_float_1.value = float(distance);
            output_float_2.value = contact.value;
            output_float_3.value = elevation;
            if (subtype == 2)
                output_float_4.value = bearing;
            return;
        }
        c_vehicle_logic_data_composite& targets = output_composite.edit_value();
        // Contact n sets bit n and fills values 4n to 4n + 3, so the third one uses bit 2 and
        // values 8 to 11. Skipped contacts leave no gaps, and the stop at eight makes values[31]
        // the last one written.
        targets.bools |= 1u << reported;
        float* channel = targets.values + 4 * reported;
        channel[0] = float(distance);
        channel[1] = contact.value;
        channel[2] = elevation;
        channel[3] = bearing;
        if (++reported == composite_contacts)
            return;
    }
}
