/*
 * Runs the magnet for one tick: moves the ghost to the magnet point, reports a changed hold,
 * searches the ghost's contacts or releases, then measures the load on the joint. Only the host
 * creates joints and sends messages. The joint is the host's truth, and is_attached is a copy of
 * it refreshed near the start of the tick, so a new grab is announced one tick later.
 */
#include "game/vehicle/components/magall/c_scene_vehicle_component_magall.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// The magnet's tick: it follows its body, tells the other peers when it grabs or lets go,
// searches while free and powered, and tears loose under too much load.

namespace
{

// Objects with mass that a magnet may hold, by the kind of their owner record: vehicles,
// scene objects and kind 6.
bool holdable_kind(int32_t kind)
{
    return kind == 1 || kind == 3 || kind == 6;
}

bool is_suitable(const mm_physics_scene_object& object)
{
    // Mass 0 is accepted whatever the owner; the owner's kind is looked up only for objects with
    // mass.
    if (object.body == nullptr)
        return false;
    return object.mass == 0.0f || holdable_kind(physics_owner_of(object.get_user_data()).kind);
}

} // namespace

void c_scene_vehicle_component_magall::update(const vehicle_component_update_args& args)
{
    const bool host = network_is_server();
    // Damage counts as switched off, so a damaged magnet also lets go of what it holds further
    // down.
    is_attracting = input_on_off.value && damage == 0 ? 1 : 0;

    if (ghost != nullptr && args.scene != nullptr && args.physics_object != nullptr)
    {
        // The ghost keeps the body's rotation, but its position becomes the magnet point in world
        // space. This comes before the search because a grab takes its anchor from the ghost's
        // position.
        mm_mat4_f64 at = args.physics_object->get_transform();
        math_mat4_f64_translation(at) =
            math_mat4_f64_transform_point(args.physics_object->get_transform(), magnet_point(args.center_of_mass));
        args.scene->set_transform_ghost(ghost, at);
    }

    if (host)
    {
        // A message goes out only on a change. is_attached is updated even without a sink, so a
        // change that passes unsent is not sent later.
        const uint8_t attached = joint != nullptr ? 1 : 0;
        if (is_attached != attached && args.message_sink != nullptr)
            args.message_sink->push_update_magall_state(voxel_position, args.vehicle_id, body_id, attached != 0,
                                                        load_to_u32(output_float.value));
        is_attached = attached;
    }

    // While holding, switched off or cooling down there is no search and no charge is drawn. Of
    // these, only being switched off releases the joint here.
    if (is_attached != 0 || is_attracting == 0 || cooldown > 0)
    {
        if (joint != nullptr && is_attracting == 0 && args.scene != nullptr)
            release(*args.scene);
    }
    else
    {
        const bool infinite = game_settings_get_game_mode_settings().infinite_batteries;
        const float factor = electric_factor();
        if (!infinite)
            if (float* stored = electric_slot_stored_charge(electric))
                *stored -= std::min(*stored, search_draw * factor);
        if ((infinite || factor > 0.0f) && ghost != nullptr)
            for (const mm_physics_ghost_contact& contact : ghost->contacts)
            {
                mm_physics_scene_object* object = contact.object;
                if (object == nullptr || !is_suitable(*object))
                    continue;
                if (host && args.scene != nullptr && args.physics_object != nullptr && joint == nullptr)
                {
                    // Both anchors name the same world point, one in each body's frame, so the
                    // joint starts with no gap to close.
                    const mm_vec3_f64 point = math_mat4_f64_translation(ghost->get_transform());
                    const mm_vec3_f64 held_point =
                        math_mat4_f64_inverse_transform_point(object->get_transform(), point);
                    joint = args.scene->create_constraint_ball_socket(args.physics_object, object,
                                                                      magnet_point(args.center_of_mass), held_point,
                                                                      false);
                    args.scene->set_constraint_ball_socket_feedback(joint, true);
                    held_object = object;
                    // The callback tells the magnet when the held object is removed. It carries a
                    // raw pointer to this component, so the entry must not outlive it.
                    object->removal_callbacks.push_back({this, &on_held_object_removed});
                    play_at_ghost();
                    if (args.world != nullptr && args.world->sources != nullptr && sound.definition != nullptr)
                        args.world->sources->add_sound_source(point, sound.volume * sound.definition->range_outer);
                    output_bool.value = true;
                }
                // The first suitable contact ends the search, also on peers that create no joint.
                break;
            }
    }

    if (joint != nullptr)
    {
        const float load = std::fabs(joint->get_value());
        output_float.value = load;
        // The limit shrinks with the supply: at a factor of 0.5 half the load tears the magnet
        // loose, and at 0 any load above zero does.
        if (load > load_limit * electric_factor() && args.scene != nullptr)
        {
            release(*args.scene);
            cooldown = cooldown_ticks;
        }
    }
    else if (host)
        output_float.value = 0.0f;
    // This also runs in the tick that sets the cooldown, so a cooldown_ticks of 10 would block the
    // search for the 9 ticks that follow.
    if (cooldown > 0)
        cooldown -= 1;
}
