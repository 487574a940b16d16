/*
 * Applies a list of events from the server to the running game, one at a time and in list order.
 * apply_server_events gathers what the appliers need into one server_event_walk, and
 * server_event_walk_apply hands each entry to server_event_apply_one, which offers it to groups of
 * appliers until one takes it. Routed kinds left over go to the session logic through
 * apply_routed, which puts steps of its own before or after that call for a few of them. The order
 * of the groups matters, since an event taken by an earlier group does not reach a later one.
 */
#include "game/app/game/c_application_state_game.h"

#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/platform/mm_platform.h"
#include "game/app/server/server_event_walk.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/appliers/server_event_routes.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/map/c_map_tiles.h"

#include <cmath>

namespace
{

// Both ends are valid kinds: 1 and 173 pass the check in server_event_apply_one, while 0 and 174
// are passed over.
constexpr uint32_t first_event_kind = 1;
constexpr uint32_t last_event_kind = 173;

// A single NaN or infinity among the sixteen elements is enough to fail the matrix.
bool is_finite_matrix(const mm_mat4_f64& m)
{
    for (uint32_t i = 0; i < 16; ++i)
        if (!std::isfinite(m.m[i]))
            return false;
    return true;
}

// A bought island's terminals go off and its barriers go when its tile is live here.
void release_purchased_island(c_scene& scene, int32_t cell_x, int32_t cell_z)
{
    // A cell can be in the layout without being live or holding a tile, so all three are checked
    // before the tile's definition is read.
    c_pseudo_data_tile* cell = scene.tile_layout.find_tile_at_cell(cell_x, cell_z);
    if (cell == nullptr || !cell->is_live() || cell->tile == nullptr)
        return;
    for (c_scene_object_interactable* interactable : cell->tile->definition.interactables)
    {
        // The loop goes on after a match, so a tile with two purchase terminals has both handled.
        if (interactable->interact_type != c_scene_object_interactable::interact_type_purchase)
            continue;
        cell->tile->apply_island_purchase(&scene.physics, *interactable);
    }
}

// The drill rod's body is put where the host has it before its constraints are rebuilt; a
// matrix that is not finite would put the body out of the world, so it changes nothing.
void place_drill_rod(server_event_walk& walk, const c_server_to_client_event_update_drill_rod_constraints& event)
{
    // The id comes from the event, so the object may be absent, discarded or of another type here,
    // or be a record with no body. The checks run left to right, each pointer tested before the
    // one behind it is read, and any failure leaves out both the move and the constraints.
    dynamic_object_data* record = walk.scene->dynamic_objects.find(event.object_id);
    if (record == nullptr || record->is_discard || record->type != dynamic_object_type_drill_rod ||
        record->instance == nullptr || record->instance->object == nullptr ||
        record->instance->object->body == nullptr || !is_finite_matrix(event.transform))
        return;
    walk.scene->physics.set_transform(record->instance->object->body, event.transform);
    walk.logic->apply_update_drill_rod_constraints(*record);
}

// The routed kinds with the walk's own steps around the session logic's applier.
void apply_routed(server_event_walk& walk, c_server_to_client_event& event)
{
    // walk.logic and walk.scene are used unchecked from here on; server_event_apply_one calls in
    // only when both are set, and another caller would have to ensure the same.
    const server_event_applier_context context = walk.applier_context();
    switch (event.kind)
    {
    // The use is applied only when the character has an instance here; otherwise the event is
    // dropped, not kept for later.
    case c_server_to_client_event_on_use_inventory_equipment::event_kind:
    {
        const auto& use = static_cast<const c_server_to_client_event_on_use_inventory_equipment&>(event);
        const dynamic_object_data* record = walk.scene->dynamic_objects.find(use.character_id);
        if (record == nullptr || record->instance == nullptr || record->instance->character == nullptr)
            return;
        walk.logic->apply_routed_event(event, context);
        return;
    }
    case c_server_to_client_event_purchase_fuel_from_vehicle::event_kind:
        // Without a queue only the display is left out; the purchase below is still applied.
        if (walk.logic_to_game != nullptr)
            walk.logic_to_game->push_show_currency_display();
        walk.logic->apply_routed_event(event, context);
        return;
    case c_server_to_client_event_purchase_island::event_kind:
    {
        const auto& purchase = static_cast<const c_server_to_client_event_purchase_island&>(event);
        walk.logic->apply_routed_event(event, context);
        // This does nothing while the tile is not live, but the map flag below is set either way,
        // so an island whose tile is not loaded still becomes a place to travel to.
        release_purchased_island(*walk.scene, purchase.cell_x, purchase.cell_z);
        // The map offers the bought island's points for travel from now on.
        if (map_tile_record* tile = walk.scene->map_tiles.find(purchase.cell_x, purchase.cell_z))
            tile->flag = 1;
        return;
    }
    case c_server_to_client_event_fast_travel::event_kind:
        walk.logic->apply_routed_event(event, context);
        // There is no peer check here, unlike the respawn below: whoever applies a fast travel
        // asks for the spawning state.
        if (walk.game_states != nullptr)
            walk.game_states->request_spawning_state();
        return;
    case c_server_to_client_event_respawn_character::event_kind:
        walk.logic->apply_routed_event(event, context);
        // The logic applies a respawn of any peer, but only the player's own changes the game
        // state. With own_peer_id 3, an event for peer 5 leaves the state alone.
        if (walk.game_states != nullptr &&
            static_cast<const c_server_to_client_event_respawn_character&>(event).peer_id == walk.session.own_peer_id)
            walk.game_states->request_spawning_state();
        return;
    // This kind does not go through apply_routed_event: place_drill_rod calls the logic's
    // constraint step itself once the body is in place.
    case c_server_to_client_event_update_drill_rod_constraints::event_kind:
        place_drill_rod(walk, static_cast<const c_server_to_client_event_update_drill_rod_constraints&>(event));
        return;
    default:
        walk.logic->apply_routed_event(event, context);
        return;
    }
}

} // namespace

// The context holds pointers to what the walk refers to, so it must not be used after those
// objects are gone. logic_to_game and game_state_switch are null when the walk has none.
server_event_applier_context server_event_walk::applier_context() const
{
    server_event_applier_context context;
    context.session = &session;
    context.logic_to_game = logic_to_game;
    context.game_state_switch = game_states != nullptr ? &game_states->shared : nullptr;
    context.resources = &resources;
    context.files = &platform.file_system;
    context.application = &data;
    return context;
}

// Offers one event to the appliers in a fixed order and stops at the first that takes it. Only the
// motion group can end the walk; each other way out returns next, also for an event that nothing
// takes.
server_event_result server_event_apply_one(server_event_walk& walk, c_server_to_client_event& event)
{
    // An unknown kind is passed over without ending the walk, so the events behind it are still
    // applied.
    if (event.kind < first_event_kind || event.kind > last_event_kind)
        return server_event_result::next;
    // Without a world there is nothing to apply to.
    if (walk.scene == nullptr)
        return server_event_result::next;
    if (server_event_apply_inline(walk, event))
        return server_event_result::next;
    // The flag says whether the motion group took the event. The result alone could not, because
    // next is returned both for a handled event and for one left to the others.
    bool motion = false;
    const server_event_result result = server_event_apply_motion(walk, event, motion);
    if (motion)
        return result;
    // The second call runs only when the first returns false, so the receivers see just what the
    // world group left.
    if (server_event_apply_world(walk, event) || server_event_apply_receivers(walk, event))
        return server_event_result::next;
    // An event that is not routed, or that comes while there is no logic, ends here without
    // effect.
    if (walk.logic != nullptr && is_routed_server_event_kind(event.kind))
        apply_routed(walk, event);
    return server_event_result::next;
}

void server_event_walk_apply(server_event_walk& walk, const c_server_to_client_event_list& events)
{
    // The count is read each step: the list belongs to the caller and is not changed here.
    for (uint32_t i = 0; i < events.events.size(); ++i)
    {
        c_server_to_client_event* event = events.events.get(i);
        if (event == nullptr)
            continue;
        // Ending the walk drops the rest of the list: if the fourth of ten events ends it, the
        // last six are not applied.
        if (server_event_apply_one(walk, *event) == server_event_result::end_walk)
            return;
    }
}

// Members handed over by address let an applier work on this state directly. Values such as
// network_tick and chat_popup_suppressed are copied, so they stay as they were when the walk
// began, even if an event changes the source.
void c_application_state_game::apply_server_events(mm_platform& platform, mm_network_api& session,
                                                   c_resource_manager_deferred& resource_events,
                                                   c_server_to_client_event_list& events, c_application_data& data)
{
    server_event_walk walk{platform, session, resource_events, data};
    walk.scene = scene.get();
    walk.simulation = simulation;
    // The logic is part of the simulation, so both are null together; the routed kinds are then
    // skipped while the other groups still run.
    walk.logic = simulation != nullptr ? &simulation->logic : nullptr;
    walk.game_states = &game_states;
    walk.logic_to_game = &logic_to_game;
    // The cast gives null when there is no pause menu or when it is of another type, so users of
    // walk.pause_menu have to allow for null.
    walk.pause_menu = dynamic_cast<c_ui_pause_menu_interface*>(pause_menu);
    walk.tick_rate_setting = &tick_rate_setting;
    walk.tick_rate_lock = &tick_rate_lock;
    walk.transform_interval = transform_send_interval;
    walk.unlocked_research = &unlocked_research_ids;
    walk.door_open_sound_a = &door_open_sound_a;
    walk.door_open_sound_b = &door_open_sound_b;
    walk.network_tick = session.network_tick;
    walk.chat_popup_suppressed = chat_popup_suppressed;
    walk.audio_mood = &audio_mood;
    // A new mood restarts the music's count of its time in the mood.
    walk.audio_mood_timer = scene->audio.music != nullptr ? &scene->audio.music->mood_ticks : &audio_mood_timer;
    server_event_walk_apply(walk, events);
}
