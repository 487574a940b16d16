#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/vehicles/workbench_grid.h"
#include "game/session/vehicles/workbench_vehicle_block.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/network/body_reset_for_removal.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

// The microcontroller: a player may place it before researching it.
constexpr int32_t component_type_microprocessor = 37;

const dynamic_object_data* sender_character(mm_network_api& session, uint16_t peer_id)
{
    c_network_peer* sender = session.find_joined_peer(peer_id);
    return sender != nullptr ? static_cast<const dynamic_object_data*>(sender->character) : nullptr;
}

// What a vehicle read from an editor's block costs, counted block by block as the editor
// counts it: the parts it lists for no price (static and deprecated blocks, the second
// halves of jointed blocks) are free.
struct spawn_price
{
    uint64_t cost = 0;
    bool locked = false;
};

spawn_price price_of(const c_scene_vehicle_group& vehicle, bool unlock_all)
{
    constexpr uint32_t unpriced = component_definition::flag_static | component_definition::flag_multibody_child |
                                  component_definition::flag_deprecated;
    spawn_price price;
    for (const c_scene_vehicle_body* body : vehicle.bodies)
        for (const c_scene_vehicle_component_base* component : body->components)
        {
            if (component->definition == nullptr || (component->definition->flags & unpriced) != 0)
                continue;
            // Research unlocks and prices the block type, which its unmirrored variant stands for.
            const component_definition& base = component->definition->get_primary();
            if (!unlock_all && base.type != component_type_microprocessor && base.unlocked == 0)
                price.locked = true;
            price.cost += base.value;
        }
    return price;
}

// The vehicle taken off the world for a workbench: its bodies forget their peers, its ropes
// go, it is written into `block`, refunded, announced to the scripts as despawned by the
// peer and its record asked to remove it.
void take_to_workbench(c_game_state_logic& logic, c_vehicle_spawn_record& spawn, c_scene_vehicle_group& vehicle,
                       const c_scene_object_edit_grid& grid, uint16_t peer_id, c_resource_manager_deferred& resources,
                       mm_byte_buffer& block)
{
    c_scene& world = *logic.scene;
    for (c_scene_vehicle_body* body : vehicle.bodies)
        body_reset_for_removal(*body);
    world.ropes.remove_vehicle_ropes(resources, world.physics, spawn.id);
    block = workbench_vehicle_block(world, vehicle);
    logic.refund_vehicle(vehicle, grid);
    if (world.scripts != nullptr)
        world.scripts->dispatch_on_vehicle_despawn(spawn.id, peer_id);
    spawn.mark_despawn();
}

bool on_vehicle(const c_scene_vehicle_component_base* component, uint32_t vehicle_id)
{
    return component != nullptr && component->body != nullptr && component->body->group != nullptr &&
           component->body->group->vehicle_id == vehicle_id;
}

void release_held(c_scene_vehicle_component_base*& held)
{
    if (held != nullptr)
        if (c_scene_vehicle_component_dynamic_base* dynamic = held->as_dynamic())
            dynamic->clear_input();
    held = nullptr;
}

} // namespace

void c_game_state_logic::handle_use_workbench(mm_network_api& session, uint16_t peer_id,
                                              const c_client_to_server_request_use_workbench& request,
                                              c_resource_manager_deferred& resources)
{
    const dynamic_object_data* character = sender_character(session, peer_id);
    if (character == nullptr)
        return;
    c_scene_tile_definition* tile = workbench_tile_at(*scene, math_mat4_f64_translation(character->transform));
    c_scene_object_edit_grid* grid = tile != nullptr ? workbench_grid_by_number(*tile, request.workbench_id) : nullptr;
    if (grid == nullptr)
        return;

    uint32_t counted = 0;
    c_vehicle_local_container_entry* last_counted = nullptr;
    for (c_vehicle_local_container_entry* entry : scene->vehicles.entries)
    {
        if (!entry->is_spawned())
            continue;
        // A vehicle already taken this tick (by another peer's request) is refunded once.
        const c_vehicle_spawn_record* spawn = scene->vehicle_spawns.find(entry->vehicle_id);
        if (spawn != nullptr && spawn->despawn_pending)
            continue;
        const c_scene_vehicle_group& vehicle = *entry->group;
        if (!workbench_holds_vehicle(*grid, vehicle))
            continue;
        if (grid->is_static && !vehicle.is_static)
            return;
        if (entry->is_editable != 0 && vehicle.is_static == grid->is_static)
        {
            ++counted;
            last_counted = entry;
        }
    }
    if (counted > 1)
        return;

    mm_byte_buffer block;
    if (counted == 1 && !last_counted->group->has_occupants())
    {
        // Without its record the world could not remove the vehicle: it stays, and is not paid for.
        c_vehicle_spawn_record* spawn = scene->vehicle_spawns.find(last_counted->vehicle_id);
        if (spawn != nullptr)
            take_to_workbench(*this, *spawn, *last_counted->group, *grid, peer_id, resources, block);
    }
    mm_byte_buffer compressed;
    buffer_compress(block, compressed);

    const mm_vec3_f64& position = math_mat4_f64_translation(grid->transform);
    for_each_joined_peer_update(session, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
        events.push_set_currency(scene->career.currency, scene->career.research_points);
    });
    if (c_network_peer* sender = session.find_joined_peer(peer_id))
        sender->outgoing_single.push_server_to_client_use_workbench(peer_id, position, grid->numeric_id, compressed);
}

void c_game_state_logic::handle_spawn_vehicle(mm_file_system& files, mm_network_api& session, uint16_t peer_id,
                                              const c_network_message_client_to_server_request_spawn_vehicle& message)
{
    // At a workbench: the grid the message names, and the player and the spawn by it.
    c_scene_object_edit_grid* grid = nullptr;
    if (!message.edit_grid_id.empty())
    {
        const dynamic_object_data* character = sender_character(session, peer_id);
        c_scene_tile_definition* tile = workbench_tile_at(*scene, message.edit_grid_position);
        grid = tile != nullptr ? workbench_grid_by_name(*tile, message.edit_grid_id) : nullptr;
        if (character == nullptr || grid == nullptr ||
            !workbench_within_reach(*grid, math_mat4_f64_translation(character->transform)) ||
            !workbench_within_reach(*grid, math_mat4_f64_translation(message.transform)))
            return;
    }

    // The block is read before anything is charged or recorded.
    c_scene_vehicle_group vehicle(message.transform);
    if (!workbench_read_vehicle_block(*scene, message.vehicle, vehicle) || vehicle.bodies.empty())
        return;
    const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    const spawn_price price = price_of(vehicle, mode.unlock_all_components);
    if (price.locked || price.cost > uint64_t(std::numeric_limits<int32_t>::max()))
        return;
    const int64_t cost = int64_t(price.cost);
    // Everything may be placed, but not for free: the test passes and the money is still taken.
    const int64_t tested = mode.unlock_all_components ? 0 : cost;
    if (!mode.infinite_money && tested > int64_t(scene->career.currency))
        return;

    // The map names a vehicle after its first author: one spawned without one is the spawning
    // player's.
    if (vehicle.authors.empty())
        if (const c_network_peer* sender = session.find_joined_peer(peer_id))
            vehicle.add_author(sender->steam_id, sender->name);
    c_vehicle_spawn_record* spawn = scene->vehicle_spawns.add(message.transform);
    spawn->edit_grid_id = message.edit_grid_id;
    spawn->edit_grid_position = message.edit_grid_position;
    spawn->file_name = message.vehicle_name;
    if (!vehicle.save_file(files, vehicle_save_file_path(spawn->id), workbench_block_context(*scene), true))
    {
        // Without its file the record would never load: it goes, and nothing is charged.
        spawn->mark_despawn();
        return;
    }

    const int32_t before = scene->career.currency;
    if (!mode.infinite_money)
        scene->career.currency =
            int32_t(std::max(int64_t(before) - cost, int64_t(std::numeric_limits<int32_t>::min())));
    const tile_inventory* stock = nullptr;
    if (grid != nullptr)
    {
        const mm_vec2_s32 cell = workbench_cell(*grid);
        stock = &scene->tile_layout.workbench_inventories.get_or_create(cell.x, cell.y);
    }
    for_each_joined_peer_update(session, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
        events.push_set_currency(scene->career.currency, scene->career.research_points);
        if (stock != nullptr)
            events.push_update_workbench_inventory(stock->cell, stock->coal, stock->uranium, stock->diesel,
                                                   stock->jet_fuel);
    });
    if (scene->scripts != nullptr)
        scene->scripts->dispatch_on_vehicle_spawn(spawn->id, peer_id, math_mat4_f64_translation(spawn->transform),
                                                  int32_t(int64_t(before) - int64_t(scene->career.currency)));
}

void c_game_state_logic::handle_edit_vehicle(mm_network_api& session, uint16_t peer_id,
                                             const c_client_to_server_request_edit_vehicle& request,
                                             c_event_logic_to_game_queue& logic_to_game,
                                             c_resource_manager_deferred& resources)
{
    const uint32_t vehicle_id = request.vehicle_id;
    // The host's own inputs are let go first, whatever becomes of the request: the keypad
    // entry when it is open on this vehicle, the held inputs whatever they hold.
    if (on_vehicle(keypad_button, vehicle_id))
    {
        keypad_button = nullptr;
        logic_to_game.push_hide_keypad_input();
    }
    release_held(held_button);
    release_held(held_button_alt);

    const dynamic_object_data* character = sender_character(session, peer_id);
    c_vehicle_spawn_record* spawn = scene->vehicle_spawns.find(vehicle_id);
    c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(vehicle_id);
    if (character == nullptr || spawn == nullptr || spawn->despawn_pending || spawn->edit_grid_id.empty() ||
        !spawn->is_editable || entry == nullptr || !entry->is_spawned() || entry->group->has_occupants())
        return;
    c_scene_vehicle_group& vehicle = *entry->group;

    c_scene_tile_definition* tile = workbench_tile_at(*scene, spawn->edit_grid_position);
    c_scene_object_edit_grid* grid = tile != nullptr ? workbench_grid_by_name(*tile, spawn->edit_grid_id) : nullptr;
    if (grid == nullptr)
        return;
    mm_aabb_f64 voxels{};
    vehicle.get_voxel_bounds(voxels);
    if (!((voxels.max.x - voxels.min.x) * 0.25 < double(grid->size.x) &&
          (voxels.max.y - voxels.min.y) * 0.25 < double(grid->size.y) &&
          (voxels.max.z - voxels.min.z) * 0.25 < double(grid->size.z)))
        return;
    if (!workbench_within_reach(*grid, math_mat4_f64_translation(spawn->transform)))
        return;
    // Without a place to arrive the player would lose the vehicle: refused like the rest.
    const c_scene_object_tile_zone* zone = workbench_arrival_zone(*tile, grid->id);
    if (zone == nullptr)
        return;

    mm_byte_buffer block;
    take_to_workbench(*this, *spawn, vehicle, *grid, peer_id, resources, block);
    mm_byte_buffer compressed;
    buffer_compress(block, compressed);
    release_characters_from_vehicle(vehicle_id);

    // 1 m beyond the zone's side.
    const mm_vec3_f64 arrival =
        math_mat4_f64_transform_point(zone->transform, {double(zone->size.x) * 0.5 + 1.0, 0.0, 0.0});
    if (c_network_peer* sender = session.find_joined_peer(peer_id))
        sender->outgoing_single.push_server_to_client_use_workbench(peer_id, arrival, grid->numeric_id, compressed);
    for_each_joined_peer_update(session, false, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
        if (!peer.is_local)
            events.push_set_currency(scene->career.currency, scene->career.research_points);
        events.push_teleport_player(peer_id, arrival, false);
    });
}
