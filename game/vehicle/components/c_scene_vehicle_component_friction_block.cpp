/*
 * Grips a surface by remembering an anchor on the touched object and working out, tick by tick, an
 * impulse that draws the body back to it. update() takes the contact from find_contact(), keeps,
 * moves or drops the anchor, and leaves the wanted push in last_impulse; the host then hands it to
 * the scene, with its opposite for the touched object. contact_object and contact_anchor belong
 * together and carry the grip between ticks, so a pull needs the same object found on two updates
 * running. Smoke lies outside the host check, so clients can show it too.
 */
#include "game/vehicle/components/c_scene_vehicle_component_friction_block.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <cmath>

// The grip pad: a short ray finds what the block touches; the block anchors there and
// pulls its body back to the anchor with a spring and damper, the anchor sliding along
// when the pull stretches too far.

namespace
{

constexpr uint32_t text_grip = 1687;
constexpr double ray_length = 0.25;
constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
// The anchor trails the contact point by at most this (m).
constexpr double max_stretch = 0.2;
// A slide of more than this in one tick puffs smoke (m).
constexpr double smoke_slide = 0.1;
// The 4 is one over ray_length: update() multiplies by the unused part of the ray, so the
// stiffness is 800 at zero distance and falls to 0 at the ray's end.
constexpr float spring = 800.0f * 4.0f;
constexpr float damper = 80.0f;
// One unit above 7.5 in single precision.
constexpr float impulse_limit = 7.5000005f;
constexpr uint32_t effect_tyre_smoke = 6;

// Subtracts in double and narrows only the small difference, which keeps precision for points far
// from the world's origin.
mm_vec3 sub(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {float(a.x - b.x), float(a.y - b.y), float(a.z - b.z)};
}

mm_vec3 velocity_at(const mm_physics_scene_object& object, const mm_vec3_f64& point)
{
    return object.get_velocity_at_point(sub(point, math_mat4_f64_translation(object.get_transform())));
}

} // namespace

c_scene_vehicle_component_friction_block::~c_scene_vehicle_component_friction_block()
{
    smoke.release();
    impulse_result.release();
}

void c_scene_vehicle_component_friction_block::register_slots()
{
    slots.clear();
}

void c_scene_vehicle_component_friction_block::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_friction_block::serialise(const vehicle_serialise_context& context,
                                                        mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // Only the grip is stored; the anchor isn't, so a newly loaded block anchors afresh at its
    // first contact.
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    document.serialise_float(node, "grip_factor", grip_factor, 1.0f);
    // A grip that is not a number would reach the physics as a NaN impulse.
    if (!document.writing && !std::isfinite(grip_factor))
        grip_factor = 1.0f;
}

void c_scene_vehicle_component_friction_block::populate_properties(mm_ui_context& ctx,
                                                                  c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The slider shows percent and the 0.01 scales it to the stored factor: 50 % is a grip_factor
    // of 0.5.
    builder.add_slider(ctx, localisation_get_text(text_grip), mm_string("%.0f%%"), 1.0f, 100.0f, 1.0f, &grip_factor,
                       0.01f);
}

bool c_scene_vehicle_component_friction_block::find_contact(const vehicle_component_update_args& args,
                                                            mm_physics_ray_hit& out) const
{
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    // A mirrored block faces the other way along its y, and the ray has to follow.
    const float up = definition != nullptr && (definition->mirror_flags & 2u) != 0 ? -1.0f : 1.0f;
    const mm_vec3 d = at.to_world({0.0f, up, 0.0f});
    const mm_segment_f64 ray{at.position,
                             {at.position.x + ray_length * d.x, at.position.y + ray_length * d.y,
                              at.position.z + ray_length * d.z}};
    mm_queue<mm_physics_ray_hit> hits;
    args.scene->ray_cast_all(ray, hits, ray_group, ray_mask);
    for (const mm_physics_ray_hit& hit : hits)
    {
        const mm_physics_scene_object* object = hit.object;
        if (object == nullptr || object->body == nullptr)
            continue;
        const physics_owner_head owner = physics_owner_of(object->get_user_data());
        if (owner.kind == physics_owner_character)
            continue;
        // Compares the vehicle's id, not the body, so the pad doesn't grip another body of its own
        // vehicle either.
        if ((owner.kind == physics_owner_vehicle || owner.kind == physics_owner_blade) && owner.id == args.vehicle_id)
            continue;
        out = hit;
        return true;
    }
    return false;
}

void c_scene_vehicle_component_friction_block::update(const vehicle_component_update_args& args)
{
    // Cleared before the early returns, so a tick without a pull reports zero and not the last
    // push.
    last_impulse = {0.0f, 0.0f, 0.0f};
    if (args.scene == nullptr || args.physics_object == nullptr)
        return;
    mm_physics_ray_hit hit;
    if (!find_contact(args, hit))
    {
        // Forgetting the object makes the next touch anchor anew, even on the same object;
        // otherwise the pad would be pulled back to where it had let go.
        contact_object = nullptr;
        return;
    }
    mm_physics_scene_object& object = *hit.object;
    const mm_vec3_f64 a = hit.point;
    if (&object != contact_object)
    {
        // The first tick of a contact only anchors.
        contact_object = &object;
        // Kept in the object's own frame, so the anchor travels and turns with a moving object.
        contact_anchor = math_mat4_f64_inverse_transform_point(object.get_transform(), a);
        return;
    }

    mm_vec3_f64 e = math_mat4_f64_transform_point(object.get_transform(), contact_anchor);
    mm_vec3_f64 d{e.x - a.x, e.y - a.y, e.z - a.z};
    const double stretch = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    double slide = 0.0;
    if (stretch > max_stretch)
    {
        // Shortens the stretch to 0.2 m, keeping its direction. A stretch of 0.35 m moves the
        // anchor to 0.2 m from the contact and leaves a slide of 0.15 m, enough for smoke; one of
        // 0.25 m slides 0.05 m and makes none.
        const double k = max_stretch / stretch;
        e = {a.x + d.x * k, a.y + d.y * k, a.z + d.z * k};
        contact_anchor = math_mat4_f64_inverse_transform_point(object.get_transform(), e);
        slide = stretch - max_stretch;
        d = {e.x - a.x, e.y - a.y, e.z - a.z};
    }

    const mm_physics_scene_object& body = *args.physics_object;
    const mm_vec3 v_body = velocity_at(body, a);
    const mm_vec3 v_object = velocity_at(object, a);
    const mm_vec3 u{v_body.x - v_object.x, v_body.y - v_object.y, v_body.z - v_object.z};
    const float t = std::sqrt(hit.squared_distance);
    // The lighter of the two masses sets the strength, so a heavy vehicle doesn't fling a light
    // object; an object with no mass of its own counts as the body's mass.
    const float m = object.mass > 0.0f && object.mass <= body.mass ? object.mass : body.mass;
    const float k = spring * (float(ray_length) - t);
    const float scale = grip_factor * m;
    // With d.x = 0.1, t = 0.05 and u.x = 0.5, k is 3200 * 0.2 = 640 and the x part is 64 - 40 =
    // 24, then times grip and mass.
    last_impulse = {(float(d.x) * k - damper * u.x) * scale, (float(d.y) * k - damper * u.y) * scale,
                    (float(d.z) * k - damper * u.z) * scale};

    if (network_is_server())
    {
        if (impulse_result.get() == nullptr)
            impulse_result.construct_vec3();
        args.scene->apply_impulse_threshold(args.physics_object, last_impulse, impulse_result,
                                            sub(a, math_mat4_f64_translation(body.get_transform())), impulse_limit,
                                            args.island_mass);
        // The touched object gets the opposite push at the same contact point, its offset taken
        // from its own origin.
        args.scene->apply_impulse_clamped(&object, {-last_impulse.x, -last_impulse.y, -last_impulse.z},
                                          sub(a, math_mat4_f64_translation(object.get_transform())), false,
                                          impulse_limit, args.island_mass);
    }

    c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
    if (!(slide > smoke_slide) || particles == nullptr)
        return;
    const c_vehicle_world_emitter* held = smoke.get();
    // One emitter is kept from puff to puff and replaced only when it is missing or no longer
    // alive.
    if (held == nullptr || !held->alive)
        smoke = particles->create_emitter({0.0f, 1.0f, 0.0f}, effect_tyre_smoke);
    c_vehicle_world_emitter* puff = smoke.get();
    if (puff == nullptr || particles->emission_paused)
        return;
    const mm_vec3 axes[3] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    puff->emit(a, {0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f}, 0.5f, 0.5f, axes, 1.0f);
}
