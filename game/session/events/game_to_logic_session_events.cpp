/*
 * Carries out the events that steer the session as a whole: pausing, saving, input, and the
 * settings that reach into the world. Most kinds store one value in the logic or the scene.
 * Settings that blocks hold for themselves are pushed through a shared walk over the blocks of
 * spawned vehicles, and the wildlife setting goes out as an event to the joined peers. A kind that
 * belongs here is reported as handled even when a missing platform, session or resource manager
 * left it without effect.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_apply_settings.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_clear_keypad_button.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_key_action.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_save_scene.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_drill_speed.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_controller.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_simulation_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_monitor_quality.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_tree_quality.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_view_distance.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_toggle_cinematic_camera.h"
#include "game/session/events/game_to_logic_handlers.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/interaction/seat_control_labels.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/view/tree_quality_distances.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Every block of every running vehicle of the world.
template <class function_t>
void for_each_running_block(c_scene& world, function_t&& function)
{
    // An entry can be listed before its vehicle is spawned, so that test comes before its group is
    // followed. The callback runs inside three nested loops over live containers and must not add
    // or remove vehicles, bodies or blocks.
    for (c_vehicle_local_container_entry* entry : world.vehicles.entries)
    {
        if (!entry->is_spawned())
            continue;
        for (c_scene_vehicle_body* body : entry->group->bodies)
            for (c_scene_vehicle_component_base* block : body->components)
                function(*block);
    }
}

void set_is_controller(const game_to_logic_context& context, bool is_controller)
{
    c_game_state_logic& logic = context.logic;
    // The input kind is stored before the tests below, so it holds even when the player sits in no
    // seat or no queue can take new labels.
    logic.is_controller = is_controller ? 1 : 0;
    c_scene_object_character* character = logic.scene->get_focus_character();
    if (character == nullptr || character->seat == nullptr || context.applier.logic_to_game == nullptr)
        return;
    // The seat's labels name the keys or the pad's inputs: they change with the input kind.
    bool has_labels = false;
    mm_string name;
    mm_string text;
    // The lookup fills the flag and both texts. The update is sent whatever the flag says, so a
    // seat without labels is reported as such too.
    seat_control_labels(*character->seat, is_controller, has_labels, name, text);
    context.applier.logic_to_game->push_update_pilot_seat_labels(has_labels, name, text);
}

void set_monitor_quality(const game_to_logic_context& context, int32_t quality)
{
    c_scene& world = *context.logic.scene;
    // The scene keeps the value first, so the choice is stored even when there is no resource
    // manager to rebuild the screens with.
    world.monitor_quality = quality;
    c_resource_manager_deferred* resources = context.applier.resources;
    if (resources == nullptr)
        return;
    for_each_running_block(world, [&](c_scene_vehicle_component_base& block) {
        if (c_scene_vehicle_component_monitor* monitor = block.as_monitor())
        {
            // A monitor's render resources are made for one quality, so a change means dropping
            // the old ones and making new ones. The order matters: creating first would have the
            // destroy call take away what was just made.
            monitor->destroy_render_resources(*resources);
            monitor->create_render_resources(*resources, uint32_t(quality));
        }
    });
}

} // namespace

bool handle_session_game_to_logic_event(const game_to_logic_context& context, const c_event_game_to_logic& event)
{
    c_game_state_logic& logic = context.logic;
    c_scene& world = *logic.scene;
    switch (event.get_type())
    {
    case c_event_game_to_logic_set_is_simulation_paused::event_kind:
        // Any nonzero byte is stored as 1, so the logic's flag only ever receives 0 or 1 from
        // here.
        logic.simulation_paused = game_to_logic_as<c_event_game_to_logic_set_is_simulation_paused>(event).paused != 0 ? 1 : 0;
        return true;
    case c_event_game_to_logic_save_scene::event_kind:
        // A save needs the platform to write through; without one the event is used up and no save
        // starts.
        if (context.platform != nullptr)
            logic.start_game_save(*context.platform, false, mm_string());
        return true;
    case c_event_game_to_logic_set_is_controller::event_kind:
        set_is_controller(context, game_to_logic_as<c_event_game_to_logic_set_is_controller>(event).is_controller != 0);
        return true;
    case c_event_game_to_logic_toggle_cinematic_camera::event_kind:
        // The event carries no state, only the wish to flip, so two of them in a row cancel out.
        logic.player_view.cinematic_camera = logic.player_view.cinematic_camera != 0 ? 0 : 1;
        return true;
    case c_event_game_to_logic_key_action::event_kind:
    {
        const auto& key = game_to_logic_as<c_event_game_to_logic_key_action>(event);
        // Keys are not acted on here: the logic turns the action and its state into requests
        // through the applier's context.
        logic.local_input_to_requests(context.applier, key.action, key.state);
        return true;
    }
    case c_event_game_to_logic_clear_keypad_button::event_kind:
        logic.keypad_button = nullptr;
        return true;
    case c_event_game_to_logic_apply_settings::event_kind:
        // The host shares the setting with every peer, itself included; a client has no say.
        if (network_is_server() && context.applier.session != nullptr)
        {
            // Read once before the loop, so every peer is sent the same value.
            const bool enabled = game_to_logic_as<c_event_game_to_logic_apply_settings>(event).wildlife_enabled != 0;
            for_each_joined_peer_events(*context.applier.session, [&](c_server_to_client_event_list& events) {
                events.push_set_wildlife_enabled(enabled);
            });
        }
        return true;
    case c_event_game_to_logic_set_view_distance::event_kind:
        logic.view_distance = uint32_t(game_to_logic_as<c_event_game_to_logic_set_view_distance>(event).view_distance);
        return true;
    case c_event_game_to_logic_set_tree_quality::event_kind:
        // The quality level is turned into distances written straight into the trees' own table,
        // and the level itself is not kept here.
        tree_quality_distances(game_to_logic_as<c_event_game_to_logic_set_tree_quality>(event).quality,
                               world.trees.lod_distances);
        return true;
    case c_event_game_to_logic_set_monitor_quality::event_kind:
        set_monitor_quality(context, game_to_logic_as<c_event_game_to_logic_set_monitor_quality>(event).quality);
        return true;
    case c_event_game_to_logic_set_drill_speed::event_kind:
    {
        // The speed is written into the well heads of vehicles spawned at this moment and is not
        // stored in the scene or the logic by this case.
        const float speed = game_to_logic_as<c_event_game_to_logic_set_drill_speed>(event).speed;
        for_each_running_block(world, [&](c_scene_vehicle_component_base& block) {
            c_scene_vehicle_component_oil_rig* rig = block.as_oil_rig();
            // The cast gives null for blocks of other classes, so it is tested before the kind is
            // asked for. Other kinds of the rig class keep their speed.
            if (rig != nullptr && rig->get_kind() == c_scene_vehicle_component_oil_rig::kind_well_head)
                rig->drill_speed = speed;
        });
        return true;
    }
    default:
        return false;
    }
}
