/*
 * Puts a creature into a vehicle seat and takes it out again. Sitting links both sides, the
 * creature's seat pointer and the seat's creature pointer and object id, then saves the seat's
 * name in the creature's record, places the body at an anchor and fixes it there. Leaving reads
 * the seat's velocity, removes the constraint, moves the creature out and only then drops the
 * links. Sitting calls leaving first when the creature still holds a seat, so the two must stay
 * exact opposites.
 */
#include "game/world/characters/attachments/creature_seat.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/characters/attachments/seat_occupant_anchor.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"

namespace
{
constexpr int32_t creature_seat_pose_lying = 3;
// Seated creatures neither collide nor respond; a client's free creature only follows its samples.
constexpr uint32_t creature_seat_mode_seated = 4;
constexpr uint32_t creature_seat_mode_client = 2048;

// A creature without a record has no saved seat, so nothing happens for it.
void creature_seat_clear_saved(c_scene_object_creature& creature)
{
    if (creature.record != nullptr)
        creature.record->attach_state.vehicle_seat = c_vehicle_attachment{};
}

int32_t creature_seat_pose(const c_scene_vehicle_component_seat& seat)
{
    return seat.definition != nullptr ? seat.definition->seat_pose : 0;
}

mm_vec3 creature_seat_render(const c_scene_vehicle_component_seat& seat)
{
    return seat.definition != nullptr ? seat.definition->seat_render : mm_vec3{0.0f, 0.0f, 0.0f};
}

// A quarter turn about x: the lying creature's back along the seat.
mm_mat3 creature_seat_lying_turn()
{
    mm_mat3 m;
    math_mat3_rotation_x(m, 1.5707963267948966f);
    return m;
}

void creature_seat_place(mm_physics_scene& scene, c_scene_object_creature& creature,
                         const seat_occupant_anchor& anchor)
{
    creature.set_rotation(&scene, math_mat3_from_mat4_f64(anchor.world));
    const mm_vec3_f64& at = math_mat4_f64_translation(anchor.world);
    creature.set_position(&scene, at.x, at.y, at.z);
}
} // namespace

bool creature_sit_in_seat_component(mm_physics_scene& scene, c_scene_object_creature& creature,
                                    c_scene_vehicle_component_seat& seat)
{
    // The creature's own presence in the seat is no refusal, so sitting again in the same seat
    // runs the whole routine anew.
    if (seat.seated_character != nullptr || (seat.seated_creature != nullptr && seat.seated_creature != &creature))
    {
        creature_seat_clear_saved(creature);
        return false;
    }
    // Sitting again, or elsewhere, leaves the seat held first.
    if (creature.seat != nullptr)
        creature_leave_seat_component(scene, creature);
    creature.set_state(0);
    // Written after the leave above, which clears the saved seat; in the other order the new name
    // would be lost.
    if (creature.record != nullptr)
        creature.record->attach_state.vehicle_seat = vehicle_attachment_of(seat);
    creature.seat = &seat;
    seat.seated_creature = &creature;
    seat.seated_object_id = int32_t(creature.object_id);

    creature.set_physics_mode(scene, creature_seat_mode_seated);
    if (creature.body != nullptr)
        scene.set_angular_factor(creature.body, 1.0f);

    // Both lengths are the species' values scaled by this creature's size, and zero without type
    // info.
    const float height = creature.type_info != nullptr ? creature.type_info->body_radius * creature.size : 0.0f;
    const float foot_depth = creature.type_info != nullptr ? creature.type_info->leg_height * creature.size : 0.0f;
    const mm_vec3 render = creature_seat_render(seat);
    const bool lying = creature_seat_pose(seat) == creature_seat_pose_lying;
    // Lying, z comes to foot_depth + 0.9 * height + 0.01 + render.z: a height of 0.5 and a foot
    // depth of 0.3 with no render offset give 0.76. Upright, y is render.y + 0.37 + height, so the
    // same creature sits at 0.87.
    const mm_vec3 point =
        lying ? mm_vec3{render.x, render.y + 0.4f,
                        foot_depth - 0.06f - 0.05f * height + (height - 0.05f * height) + 0.07f + render.z}
              : mm_vec3{0.0f, render.y + 0.45f - 0.08f + height, -0.1f};
    seat_occupant_anchor anchor;
    // Without an anchor the creature still counts as seated and the result is true; it is just
    // neither moved nor constrained.
    if (seat_occupant_anchor_at(seat, point, lying ? creature_seat_lying_turn() : mm_mat3{}, anchor))
    {
        // The creature is moved first so that its body already stands where the constraint joins
        // it: anchor.local in the seat's object against the identity frame in the creature.
        creature_seat_place(scene, creature, anchor);
        if (creature.body != nullptr)
            seat.seat_constraint =
                scene.create_constraint_fixed(anchor.object, creature.body, anchor.local, mm_mat4_f64{}, true);
    }
    creature.stop_physics_motion(scene);
    return true;
}

void creature_leave_seat_component(mm_physics_scene& scene, c_scene_object_creature& creature)
{
    c_scene_vehicle_component_seat* seat = creature.seat;
    if (seat != nullptr)
    {
        // Read while the seat is still linked; it carries the exit point one tick ahead and
        // becomes the creature's velocity at the end.
        const mm_vec3 v = seat_point_velocity(*seat);
        if (seat->seat_constraint != nullptr)
        {
            // The constraint goes before the move below, or it would still tie the creature to the
            // vehicle while it is being placed outside.
            scene.destroy_constraint_fixed(seat->seat_constraint);
            seat->seat_constraint = nullptr;
        }
        const float species_size = creature.type_info != nullptr ? creature.type_info->size_factor : 0.0f;
        const mm_vec3 render = creature_seat_render(*seat);
        seat_occupant_anchor anchor;
        const bool has_physics = seat_occupant_anchor_at(
            *seat, {0.0f, species_size * 0.5f + (render.y + 0.45f) + 0.15f, 0.0f}, mm_mat3{}, anchor);
        if (has_physics && !creature.ragdoll_active())
        {
            if (!network_is_server())
                creature_seat_place(scene, creature, anchor);
            // The exit is the creature's place plus a sixtieth of a second of the seat's motion,
            // raised by half the species size and 0.4 more for a hanging seat. With v.y = 6, size
            // 1 and a hanging seat the rise is 0.1 + 0.5 + 0.4 = 1.0.
            mm_vec3_f64 at = math_mat4_f64_translation(creature.transform);
            at.x += double(v.x) / 60.0;
            at.y += double(v.y) / 60.0 + double(species_size) * 0.5 + (seat->is_hanging() ? 0.4 : 0.0);
            at.z += double(v.z) / 60.0;
            // The identity rotation stands the creature upright, however the vehicle is tilted.
            creature.set_rotation(&scene, mm_mat3{});
            creature.set_position(&scene, at.x, at.y, at.z);
        }
        seat->seated_creature = nullptr;
        seat->seated_object_id = c_scene_vehicle_component_seat::no_object_id;
        creature.seat = nullptr;
        creature.set_physics_mode(scene, network_is_server() ? 0u : creature_seat_mode_client);
        // The creature leaves with the seat's speed instead of stopping dead beside a moving
        // vehicle; a ragdolled one gets it too.
        for (mm_physics_scene_object* object : {creature.body, creature.wheel_front})
            if (object != nullptr)
                scene.set_linear_velocity(object, v);
    }
    creature_seat_clear_saved(creature);
}
