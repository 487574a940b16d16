/*
 * Applies events that came from the server to the parts of the local game they concern: notices
 * for the main thread's queue, vehicles, the map, tiles, dynamic objects, the clock and the
 * weather. The entry point at the end offers an event to three helpers in turn, and each helper
 * switches on the kind, casts to the matching type and passes the fields on. A helper returns true
 * once the kind is one of its own, so true means recognised, not that something changed. What the
 * helpers work on comes through the walk, whose scene has to be set for everything but the
 * notices.
 */
#include "game/app/server/server_event_walk.h"

#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_map_vehicle_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_popup.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/world/scene/c_scene.h"
#include "game/world/scene/scene_tile_cells.h"

#include <bit>

namespace
{

// Both pointers lead into the scene, so the context owns nothing and must not outlive it. The
// spawn and the delta case each build a fresh one for their call, which keeps both reading vehicle
// data against the same component library and physics scene.
vehicle_serialise_context vehicle_context(c_scene& scene)
{
    vehicle_serialise_context context;
    context.definition_library = &scene.components;
    context.physics_scene = &scene.physics;
    return context;
}

// Copies the event field by field into the record the queue takes. The four floats of place are
// split here: the first three are the coordinates and the fourth is the popup's value, so a place
// of {1, 2, 3, 50} gives x 1, y 2, z 3 and value 50.
void push_popup(c_event_logic_to_game_queue& queue, const c_server_to_client_event_set_popup& event)
{
    popup_ui_data data;
    data.name = event.name;
    data.is_show = event.is_show ? 1 : 0;
    data.in_world = event.in_world ? 1 : 0;
    data.text = event.text;
    data.x = event.place[0];
    data.y = event.place[1];
    data.z = event.place[2];
    data.value = event.place[3];
    // The three ids change to signed on the way into the record. With C++20 rules an unsigned id
    // above the signed range wraps, so 0xFFFFFFFF arrives as -1.
    data.popup_id = int32_t(event.ui_id);
    data.vehicle_id = int32_t(event.vehicle_id);
    data.object_id = int32_t(event.object_id);
    queue.push_set_popup(data);
}

// What only the main thread shows: the notices posted to it.
bool apply_notice(server_event_walk& walk, const c_server_to_client_event& event)
{
    // The queue may be null. Each case below then drops its notice but still returns true, because
    // the kind is known and must not be offered to the next helpers.
    c_event_logic_to_game_queue* queue = walk.logic_to_game;
    switch (event.kind)
    {
    case c_server_to_client_event_remove_map_label::event_kind:
        if (queue != nullptr)
            queue->push_remove_map_label_render_data(int32_t(server_event_as<c_server_to_client_event_remove_map_label>(event).ui_id));
        return true;
    // The three stepping events carry the opposite sense of the override they set: while the
    // server steps the value there is no override. So is_stepping false pushes true, and
    // is_stepping true pushes false, which lifts the override again.
    case c_server_to_client_event_set_time_of_day_stepping::event_kind:
        if (queue != nullptr)
            queue->push_set_override_time(!server_event_as<c_server_to_client_event_set_time_of_day_stepping>(event).is_stepping);
        return true;
    case c_server_to_client_event_set_weather_stepping::event_kind:
        if (queue != nullptr)
            queue->push_set_override_weather(!server_event_as<c_server_to_client_event_set_weather_stepping>(event).is_stepping);
        return true;
    case c_server_to_client_event_set_wind_direction_stepping::event_kind:
        if (queue != nullptr)
            queue->push_set_override_wind_direction(
                !server_event_as<c_server_to_client_event_set_wind_direction_stepping>(event).is_stepping);
        return true;
    case c_server_to_client_event_add_hud_notification::event_kind:
    {
        // The reference is taken before the queue is tested; that is harmless without a queue,
        // since only the push reads the title, text and type.
        const auto& notice = server_event_as<c_server_to_client_event_add_hud_notification>(event);
        if (queue != nullptr)
            queue->push_notification(notice.title, notice.text, int32_t(notice.notification_type));
        return true;
    }
    case c_server_to_client_event_set_popup::event_kind:
        if (queue != nullptr)
            push_popup(*queue, server_event_as<c_server_to_client_event_set_popup>(event));
        return true;
    case c_server_to_client_event_remove_popup::event_kind:
        if (queue != nullptr)
            queue->push_remove_popup(int32_t(server_event_as<c_server_to_client_event_remove_popup>(event).ui_id));
        return true;
    case c_server_to_client_event_create_popup::event_kind:
        if (queue != nullptr)
            queue->push_create_popup(int32_t(server_event_as<c_server_to_client_event_create_popup>(event).ui_id));
        return true;
    // This notice is pushed as a heap object rather than through a named push call. The null test
    // comes first, so nothing is allocated when there is no queue to take it, and nothing here
    // deletes it after the push.
    case c_server_to_client_event_set_map_vehicle_popup::event_kind:
        if (queue != nullptr)
            queue->push(new c_event_logic_to_game_set_map_vehicle_popup(
                server_event_as<c_server_to_client_event_set_map_vehicle_popup>(event).vehicle_id));
        return true;
    // Not a notice: false lets the caller go on to the vehicle helper.
    default:
        return false;
    }
}

// The vehicle container's own events.
bool apply_vehicle(server_event_walk& walk, const c_server_to_client_event& event)
{
    // Dereferenced before the kind is looked at, so the scene must exist for any event that gets
    // past the notices, even one this helper does not know.
    c_scene& scene = *walk.scene;
    switch (event.kind)
    {
    case c_server_to_client_event_set_initial_vehicle_state::event_kind:
    {
        const auto& state = server_event_as<c_server_to_client_event_set_initial_vehicle_state>(event);
        // The scene fills in its own part of the arguments; the resources and the file system
        // belong to the walk and have to be added before the spawn uses them.
        vehicle_add_to_world_args args = scene.add_to_world_args();
        args.resources = &walk.resources;
        args.files = &walk.platform.file_system;
        scene.vehicles.spawn_loaded_vehicle(state.id, args, state.data, vehicle_context(scene));
        return true;
    }
    // A delta goes to a vehicle by id together with a new context; unlike the full state above it
    // needs no arguments for adding to the world.
    case c_server_to_client_event_delta_update_vehicle_state::event_kind:
    {
        const auto& delta = server_event_as<c_server_to_client_event_delta_update_vehicle_state>(event);
        scene.vehicles.apply_state_delta(delta.id, delta.data, vehicle_context(scene));
        return true;
    }
    case c_server_to_client_event_set_train_connector_state::event_kind:
    {
        // The host's bogie on its track: vehicle id, voxel, the joint's position and direction.
        const auto& bogie = server_event_as<c_server_to_client_event_set_train_connector_state>(event);
        // These three values hold the raw bits of floats, so they are reinterpreted and not
        // converted. The bits 0x3F800000 become 1.0f, while an ordinary cast to float would give
        // 1065353216. bit_cast also makes the build fail if a field stops being the size of a
        // float.
        const mm_vec3 direction{std::bit_cast<float>(bogie.value_e), std::bit_cast<float>(bogie.value_f),
                                std::bit_cast<float>(bogie.value_g)};
        // Voxel coordinates are signed. An unsigned 0xFFFFFFFF in the event becomes -1 here, the
        // voxel just below zero on that axis.
        const mm_vec3_s32 voxel{int32_t(bogie.value_b), int32_t(bogie.value_c), int32_t(bogie.value_d)};
        scene.vehicles.set_bogie_track_joint(scene.physics, bogie.value_a, voxel, bogie.position, direction,
                                             bogie.flag, false);
        return true;
    }
    case c_server_to_client_event_handle_force::event_kind:
    {
        // The body is named by its index within the vehicle, and the index is passed on untested;
        // the vehicle container receives the physics scene along with it because the impulse acts
        // there.
        const auto& force = server_event_as<c_server_to_client_event_handle_force>(event);
        scene.vehicles.apply_body_impulse(scene.physics, force.vehicle_id, force.body_index, force.force, force.point);
        return true;
    }
    default:
        return false;
    }
}

// The map state, the tiles and the objects' records.
bool apply_world_part(server_event_walk& walk, const c_server_to_client_event& event)
{
    c_scene& scene = *walk.scene;
    // An empty peer list for the weather setters, which ask for the peers to tell. It is built on
    // the first call and shared by later ones; being const, it cannot gain a peer.
    static const mm_queue<c_network_peer*> no_peers;
    switch (event.kind)
    {
    // Adding a map vehicle also needs the spawn records, unlike updating or removing one, which
    // work on the map data alone.
    case c_server_to_client_event_add_map_vehicle::event_kind:
        scene.map_data.apply_add_map_vehicle(server_event_as<c_server_to_client_event_add_map_vehicle>(event), scene.vehicle_spawns);
        return true;
    case c_server_to_client_event_remove_map_vehicle::event_kind:
        scene.map_data.apply_remove_map_vehicle(server_event_as<c_server_to_client_event_remove_map_vehicle>(event));
        return true;
    case c_server_to_client_event_update_map_vehicle::event_kind:
        scene.map_data.apply_update_map_vehicle(server_event_as<c_server_to_client_event_update_map_vehicle>(event));
        return true;
    case c_server_to_client_event_add_map_object::event_kind:
        scene.map_data.apply_add_map_object(server_event_as<c_server_to_client_event_add_map_object>(event));
        return true;
    case c_server_to_client_event_remove_map_object::event_kind:
        scene.map_data.apply_remove_map_object(int32_t(server_event_as<c_server_to_client_event_remove_map_object>(event).ui_id));
        return true;
    case c_server_to_client_event_add_map_line::event_kind:
        scene.map_data.apply_add_map_line(server_event_as<c_server_to_client_event_add_map_line>(event));
        return true;
    case c_server_to_client_event_remove_map_line::event_kind:
        scene.map_data.apply_remove_map_line(int32_t(server_event_as<c_server_to_client_event_remove_map_line>(event).ui_id));
        return true;
    case c_server_to_client_event_update_map_addon_zone::event_kind:
        scene.map_data.apply_update_addon_zone(server_event_as<c_server_to_client_event_update_map_addon_zone>(event));
        return true;
    case c_server_to_client_event_remove_map_addon_zone::event_kind:
        scene.map_data.apply_remove_addon_zone(int32_t(server_event_as<c_server_to_client_event_remove_map_addon_zone>(event).zone_id));
        return true;
    // Revealing works on one cell of the map, addressed by its x and z, whereas the clear_fow case
    // below takes no cell and acts on the whole fog.
    case c_server_to_client_event_reveal_tile::event_kind:
    {
        const auto& reveal = server_event_as<c_server_to_client_event_reveal_tile>(event);
        scene.map_data.reveal_cell(reveal.cell_x, reveal.cell_z);
        return true;
    }
    case c_server_to_client_event_clear_fow::event_kind:
        scene.map_data.clear_fog();
        return true;
    case c_server_to_client_event_initialise_island_positions::event_kind:
        scene.tile_layout.apply_island_positions(server_event_as<c_server_to_client_event_initialise_island_positions>(event).islands,
                                                 &walk.resources);
        return true;
    case c_server_to_client_event_add_tile::event_kind:
    {
        const auto& tile = server_event_as<c_server_to_client_event_add_tile>(event);
        scene.tile_layout.apply_add_tile(tile.cell_x, tile.cell_z, tile.flag);
        return true;
    }
    // Removal goes through the layout's queue call, while adding is applied directly. Code after
    // this event should therefore not count on the tile being gone already.
    case c_server_to_client_event_remove_tile::event_kind:
    {
        const auto& tile = server_event_as<c_server_to_client_event_remove_tile>(event);
        scene.tile_layout.queue_remove_tile(tile.cell_x, tile.cell_z);
        return true;
    }
    case c_server_to_client_event_update_tile_state::event_kind:
    {
        // The tile's delta is applied with a scene_tile_cells made for this one call. It is a
        // temporary that dies when the statement ends, so nothing may hold on to it afterwards.
        const auto& tile = server_event_as<c_server_to_client_event_update_tile_state>(event);
        scene.tile_layout.apply_tile_state(
            tile.cell_x, tile.cell_z, tile.state_delta,
            scene_tile_cells(scene, walk.resources, &walk.platform.file_system, walk.session));
        return true;
    }
    // Two events carry a document for an object: this one updates its data by id, the next one its
    // live state, which is why only the next one passes the physics scene.
    case c_server_to_client_event_update_object::event_kind:
    {
        const auto& update = server_event_as<c_server_to_client_event_update_object>(event);
        scene.dynamic_objects.apply_data(update.object_id, update.document);
        return true;
    }
    case c_server_to_client_event_sync_object_physics::event_kind:
    {
        const auto& sync = server_event_as<c_server_to_client_event_sync_object_physics>(event);
        scene.dynamic_objects.apply_live_state(scene.physics, sync.object_id, sync.document);
        return true;
    }
    case c_server_to_client_event_set_time_of_day::event_kind:
    {
        // The clock takes minutes before hours: half past two in the afternoon is passed as (30,
        // 14). Swapping the two would still compile, as both are int32_t.
        const auto& time = server_event_as<c_server_to_client_event_set_time_of_day>(event);
        scene.clock.set_time_of_day(int32_t(time.minute), int32_t(time.hour));
        return true;
    }
    case c_server_to_client_event_set_game_date::event_kind:
    {
        // The same care applies to the date, whose order is day, month, year, all three of one
        // type.
        const auto& date = server_event_as<c_server_to_client_event_set_game_date>(event);
        scene.clock.set_date(int32_t(date.day), int32_t(date.month), int32_t(date.year));
        return true;
    }
    case c_server_to_client_event_set_weather_parameters::event_kind:
    {
        // Applied here only: the host's event already went to every peer.
        const auto& weather = server_event_as<c_server_to_client_event_set_weather_parameters>(event);
        scene.weather.set_parameters(no_peers, weather.fog, weather.rain, weather.wind);
        return true;
    }
    // The wind direction uses the same empty list as the weather above, so this change too is
    // addressed to nobody.
    case c_server_to_client_event_set_wind_direction::event_kind:
        scene.weather.set_wind_direction(no_peers, server_event_as<c_server_to_client_event_set_wind_direction>(event).direction);
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns false only when none of the three helpers knows the kind, which leaves the caller free
// to try elsewhere or report it.
bool server_event_apply_receivers(server_event_walk& walk, c_server_to_client_event& event)
{
    // The || stops at the first helper that claims the event, so it is applied once. The helpers
    // share no kind, so their order does not change which one acts; it only lets the notices run
    // before the scene is touched.
    return apply_notice(walk, event) || apply_vehicle(walk, event) || apply_world_part(walk, event);
}
