/*
 * Carries out the developer panel's events on the session logic. One switch matches the event's
 * kind: simple kinds set a flag or call into the world on the spot, while most spawns build a
 * request and put it on the session's outgoing queue. The spawns share one step that finds the
 * local character and a point before it, and a spawn without that character ends quietly. A
 * matched kind is reported as handled even when a missing character, platform or file left nothing
 * to do, so the result tells whose event it was and not whether it worked.
 */
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/platform/mm_platform_base.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_add_damage_raycast.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_physics_snapshot.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_extinguish_all_trees.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_ignite_tree.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_reload_particles.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_scene_step.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_set_is_scene_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_set_vehicle_render_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_animal.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_character.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_creature.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_dynamic_object.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_fish.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_vehicle.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_toggle_flying.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/events/game_to_logic_handlers.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/events/game_to_logic_view_ray.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/vehicles/workbench_vehicle_block.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <cmath>
#include <mutex>

namespace
{

// The developer's damage ray and what one hit does.
constexpr double damage_ray_length = 200.0;
// These two numbers go unchanged into the contact record of a hit; neither distance nor the block
// struck alters them here.
constexpr float damage_ray_damage = 0.5f;
constexpr float damage_ray_raw_value = 1000.0f;
// Trees this near the camera can be set alight.
constexpr float ignite_radius = 100.0f;
// Things are spawned this far before the player.
constexpr double spawn_ahead = 5.0;
// The fish spawn takes a random draw modulo this count, so the species it asks for run from 0 to
// 42.
constexpr uint32_t fish_species_count = 43;
// A vehicle file larger than this is no vehicle the panel lists.
constexpr uint32_t vehicle_file_limit = 64u << 20;

// The view position of the local character and the point `spawn_ahead` along the camera
// before it; false without a local character.
bool spawn_point(const c_game_state_logic& logic, mm_vec3_f64& view, mm_vec3_f64& ahead)
{
    // Both out values are written only on the path that returns true, so a caller has to leave on
    // false before it reads them.
    const c_scene_object_character* character = logic.scene->get_focus_character();
    if (character == nullptr)
        return false;
    view = character->get_view_position(character->first_person, true);
    // The forward axis is the camera's and not the character's, so its pitch counts: looking down
    // puts the point lower. With the eyes at (10, 20, 30) and forward (0, 0, 1) the point is (10,
    // 20, 35).
    const mm_vec3_f64 forward = game_to_logic_camera_forward(logic);
    ahead = {view.x + spawn_ahead * forward.x, view.y + spawn_ahead * forward.y, view.z + spawn_ahead * forward.z};
    return true;
}

// The peers that hear of a tree fire now: on the host every joined peer whose update is open
// (the world tick's own list is stale before the tick runs); none on a client.
c_network_message_sink tree_fire_peers(const game_to_logic_context& context)
{
    // An empty sink is a valid result: the tree calls below still run with it and merely have no
    // peer to tell.
    c_network_message_sink sink;
    if (!network_is_server() || context.applier.session == nullptr)
        return sink;
    // Each entry keeps a pointer to the peer's own event list and not a copy, so what the trees
    // push lands straight in that peer's open update. The sink is therefore built anew for each
    // event and used up within it, never stored.
    for_each_joined_peer_update(*context.applier.session, false,
                                [&](c_network_peer& peer, c_server_to_client_event_list& events) {
                                    c_network_message_sink::peer entry;
                                    entry.update = &events;
                                    entry.is_local = peer.is_local;
                                    sink.peers.push_back(entry);
                                });
    return sink;
}

mm_mat4_f64 translation(const mm_vec3_f64& at)
{
    // Only the translation is written; the rest stays as the matrix's construction left it, so the
    // result adds no turn of its own.
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = at;
    return transform;
}

// Casts one ray from the eyes of every live character of type 0, not just the local one, and
// queues a damage contact for each vehicle body hit. Each step that finds nothing moves on to the
// next character, so one miss does not end the round. The damage itself is not dealt here: the
// records wait in the world's contact list.
void add_damage_raycast(c_game_state_logic& logic)
{
    c_scene& world = *logic.scene;
    for (dynamic_object_data* record : world.dynamic_objects.records)
    {
        if (record->type != dynamic_object_type_character || record->char_type != 0)
            continue;
        c_scene_object_character* character = applier_live_character(record);
        if (character == nullptr)
            continue;
        // The look direction: rot_y(yaw) × rot_x(pitch) applied to +z.
        const double yaw = character->look_yaw;
        // Positive pitch looks down, hence the minus on y. Yaw 0 and pitch 0 give (0, 0, 1); a yaw
        // of a quarter turn gives (1, 0, 0).
        const double pitch = character->look_pitch;
        mm_vec3_f64 look{std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
        // The sines and cosines already give a length of about 1, so this mainly catches bad
        // angles: an infinite or NaN yaw makes the length NaN, the comparison with zero fails, and
        // the ray falls back to +x instead of carrying NaN into the physics query.
        const double length = std::sqrt(look.x * look.x + look.y * look.y + look.z * look.z);
        look = length > 0.0 && std::isfinite(length) ? mm_vec3_f64{look.x / length, look.y / length, look.z / length}
                                                     : mm_vec3_f64{1.0, 0.0, 0.0};
        const mm_vec3_f64 from = character->get_view_position(character->first_person, true);
        const mm_vec3_f64 to{from.x + damage_ray_length * look.x, from.y + damage_ray_length * look.y,
                             from.z + damage_ray_length * look.z};
        mm_vec3_f64 hit;
        mm_physics_scene_object* object = nullptr;
        // The hit point and the object are read only after this test, since a cast that finds
        // nothing need not have set them.
        if (!game_to_logic_ray_cast(logic, from, to, hit, object) || object == nullptr)
            continue;
        // The owner's kind has to be known before the user data is read as a vehicle's record
        // below; other kinds of owner are passed over here.
        const physics_owner_head owner = physics_owner_of(object->user_data);
        if (owner.kind != physics_owner_vehicle)
            continue;
        const auto* user = static_cast<const physics_user_record*>(object->user_data);
        // The physics object names its vehicle by id and its body by index, so both are looked up
        // again in the world. The index is checked against the group's present body count before
        // it is used, as a group may be gone or hold fewer bodies.
        c_vehicle_local_container_entry* entry = world.vehicles.find_entry(user->id);
        if (entry == nullptr || entry->group == nullptr || user->index >= entry->group->bodies.size())
            continue;
        c_scene_vehicle_body* body = entry->group->bodies.get(user->index);
        // The body's transform comes from its physics object, so without one the hit cannot be
        // brought into the body's space.
        if (body->physics_object == nullptr)
            continue;
        // The contact is kept in the body's own space, so it stays on the same spot as the vehicle
        // moves. It also makes the narrowing to float harmless far from the origin: a hit at x =
        // 100000.25 on an unturned body at x = 100000 is stored as 0.25.
        const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(body->physics_object->get_transform(), hit);
        vehicle_contact_record contact;
        contact.vehicle_id = user->id;
        contact.body_index = user->index;
        contact.damage = damage_ray_damage;
        contact.raw_value = damage_ray_raw_value;
        contact.position = {float(local.x), float(local.y), float(local.z)};
        world.contact_damage_records.push_back(contact);
    }
}

// One of the player's own vehicle files (in the user folder, read whole up to a limit) sent
// to the host as the editor sends a spawn; a file that does not read, or is no vehicle, sends
// nothing.
void spawn_vehicle_from_file(const game_to_logic_context& context, const mm_string& path,
                             const mm_mat4_f64& transform)
{
    c_game_state_logic& logic = context.logic;
    // The spawn message carries the local peer's id, so a session without a local peer is turned
    // away before any file is touched.
    mm_network_api* session = context.applier.session;
    if (session == nullptr || session->local_peer == nullptr)
        return;
    // The applier's file system comes first and the platform's is the fallback; with neither, the
    // test below ends the spawn.
    mm_file_system* files = context.applier.files;
    if (files == nullptr && context.platform != nullptr)
        files = &context.platform->file_system;
    mm_file_location where;
    if (files == nullptr || !user_file_locate(path, where))
        return;
    mm_byte_buffer text;
    {
        // The lock spans the read alone and is let go before the parsing and packing, which work
        // on the buffer in memory. The two file helpers report in opposite ways: locating returns
        // true on success, reading returns true on failure. The limit passed is 64 << 20, which is
        // 67108864 bytes.
        std::lock_guard<mm_ticket_lock> hold(files->lock);
        if (file_read_whole(where, text, vehicle_file_limit))
            return;
    }
    // The reader needs the scene's component definitions to make sense of the blocks the file
    // names. The group it fills is a local one that never joins the scene: it exists to be checked
    // and packed again, and is gone when the function returns.
    vehicle_serialise_context read_context;
    read_context.definition_library = &logic.scene->components;
    read_context.flags = vehicle_serialise_context::flag_structure;
    c_scene_vehicle_group vehicle;
    if (!vehicle.read_document(read_context, mm_document_xml, text))
        return;
    // Packed as the editor packs a spawn, which is how the host reads every spawn message.
    mm_byte_buffer compressed;
    // The block is made from the parsed group and not from the file's text, so what is sent has
    // been through the reader once.
    buffer_compress(workbench_vehicle_block(*logic.scene, vehicle), compressed);
    const mm_queue<component_count_entry> no_counts;
    // This goes onto the single messages' queue directly and not through the request helper the
    // other spawns use. The vehicle's name is the one read from the document, not the file's name.
    session->pending_single_messages.push_client_to_server_request_spawn_vehicle(
        transform, mm_string(), mm_vec3_f64{}, compressed, no_counts, session->local_peer->peer_id, vehicle.name);
}

// Mode 1 treats the event's text as a path in the user folder and sends the vehicle's contents;
// any other mode sends only the text as a file name, in a debug request. Both use the same
// placement.
void spawn_vehicle(const game_to_logic_context& context, const c_event_game_to_logic_debug_spawn_vehicle& event)
{
    const c_scene_object_character* character = context.logic.scene->get_focus_character();
    if (character == nullptr)
        return;
    // Ten metres before the player's look and five above its eyes, upright.
    const mm_vec3_f64 view = character->get_view_position(character->first_person, true);
    // Pitch is left out, so looking at the sky or the ground does not change the distance. With
    // eyes at (100, 20, 50) and yaw 0 the vehicle is placed at (100, 25, 60).
    const double yaw = character->look_yaw;
    const mm_mat4_f64 transform =
        translation({view.x + 10.0 * std::sin(yaw), view.y + 5.0, view.z + 10.0 * std::cos(yaw)});
    if (event.mode == 1)
    {
        spawn_vehicle_from_file(context, event.text, transform);
        return;
    }
    // The request is handed over with the push below and must not be used after it; the same holds
    // for the requests of the other spawns.
    auto* request = new c_client_to_server_request_debug_spawn_vehicle;
    request->transform = transform;
    request->file_name = event.text;
    game_to_logic_push_request(context, request);
}

} // namespace

bool handle_developer_game_to_logic_event(const game_to_logic_context& context, const c_event_game_to_logic& event)
{
    c_game_state_logic& logic = context.logic;
    c_scene& world = *logic.scene;
    // Shared by the spawn cases, which fill them through the spawn point helper. They stand before
    // the switch because C++ does not let a jump to a later case pass an initialised local, which
    // is also why cases with locals of their own have braces.
    mm_vec3_f64 view;
    mm_vec3_f64 ahead;
    switch (event.get_type())
    {
    case c_event_game_to_logic_debug_set_vehicle_render_mode::event_kind:
        logic.debug_vehicle_render_mode = uint32_t(game_to_logic_as<c_event_game_to_logic_debug_set_vehicle_render_mode>(event).mode);
        return true;
    case c_event_game_to_logic_debug_set_is_scene_paused::event_kind:
        logic.debug_scene_paused = game_to_logic_as<c_event_game_to_logic_debug_set_is_scene_paused>(event).paused != 0 ? 1 : 0;
        return true;
    case c_event_game_to_logic_debug_scene_step::event_kind:
        // A flag and not a count: two step events that arrive before it is cleared ask for one
        // step.
        logic.debug_scene_step = 1;
        return true;
    case c_event_game_to_logic_debug_reload_particles::event_kind:
        if (context.platform != nullptr)
            world.particles.load_effects(context.platform->file_system);
        return true;
    case c_event_game_to_logic_debug_add_damage_raycast::event_kind:
        add_damage_raycast(logic);
        return true;
    case c_event_game_to_logic_debug_ignite_tree::event_kind:
    {
        // The sink must outlive the call below, which takes its address.
        c_network_message_sink peers = tree_fire_peers(context);
        world.trees.ignite_nearest_tree(logic.camera_position, &peers, &world.particles.forest_fire_lists,
                                        ignite_radius);
        return true;
    }
    case c_event_game_to_logic_debug_extinguish_all_trees::event_kind:
    {
        c_network_message_sink peers = tree_fire_peers(context);
        world.trees.extinguish_all(&peers);
        return true;
    }
    case c_event_game_to_logic_debug_spawn_vehicle::event_kind:
        spawn_vehicle(context, game_to_logic_as<c_event_game_to_logic_debug_spawn_vehicle>(event));
        return true;
    case c_event_game_to_logic_debug_spawn_character::event_kind:
    {
        // Without a local character there is no place to spawn at, yet the event was this
        // family's, so the answer is still true.
        if (!spawn_point(logic, view, ahead))
            return true;
        const auto& spawn = game_to_logic_as<c_event_game_to_logic_debug_spawn_character>(event);
        auto* request = new c_client_to_server_request_debug_spawn_character;
        request->transform = translation(ahead);
        request->visual_flag = spawn.flag != 0;
        request->outfit = uint32_t(spawn.outfit);
        request->item_type = uint32_t(spawn.equipment);
        // The clock serves as the seed, so characters spawned at different milliseconds get
        // different seeds.
        request->color_seed = get_time_ms();
        game_to_logic_push_request(context, request);
        return true;
    }
    case c_event_game_to_logic_debug_spawn_dynamic_object::event_kind:
    {
        if (!spawn_point(logic, view, ahead))
            return true;
        const auto& spawn = game_to_logic_as<c_event_game_to_logic_debug_spawn_dynamic_object>(event);
        // Only the four entries of a turn about the vertical axis are written. An angle of 0
        // leaves the object unturned; a quarter turn sets entries 0 and 10 to 0, entry 2 to -1 and
        // entry 8 to 1.
        mm_mat4_f64 turned;
        const double angle = spawn.angle;
        turned.m[0] = std::cos(angle);
        turned.m[2] = -std::sin(angle);
        turned.m[8] = std::sin(angle);
        turned.m[10] = std::cos(angle);
        // The object goes straight into this world's container, with no request to the host. The
        // translation stands on the left of the product, so the object turns about its own origin
        // and is then moved to the point.
        world.dynamic_objects.add_object(math_mat4_f64_mul(translation(ahead), turned),
                                         e_dynamic_object_type(spawn.object_type));
        return true;
    }
    case c_event_game_to_logic_debug_spawn_animal::event_kind:
    {
        if (!spawn_point(logic, view, ahead))
            return true;
        const auto& spawn = game_to_logic_as<c_event_game_to_logic_debug_spawn_animal>(event);
        auto* request = new c_client_to_server_request_debug_spawn_animal;
        // Raised ten metres above the point before the player, as the fish is below.
        request->transform = translation({ahead.x, ahead.y + 10.0, ahead.z});
        request->animal_kind = uint32_t(spawn.animal_kind);
        request->scale = spawn.scale;
        game_to_logic_push_request(context, request);
        return true;
    }
    case c_event_game_to_logic_debug_spawn_creature::event_kind:
    {
        if (!spawn_point(logic, view, ahead))
            return true;
        const auto& spawn = game_to_logic_as<c_event_game_to_logic_debug_spawn_creature>(event);
        auto* request = new c_client_to_server_request_spawn_creature;
        // The event's offset is added along the world's axes and not the player's. An offset of
        // (0, 2, 3) puts the creature 7 metres above the point and 3 further along +z, whichever
        // way the player faces.
        request->transform = translation({ahead.x + double(spawn.offset.x), ahead.y + 5.0 + double(spawn.offset.y),
                                          ahead.z + double(spawn.offset.z)});
        request->creature_kind = uint32_t(spawn.creature_kind);
        request->scale = spawn.value;
        game_to_logic_push_request(context, request);
        return true;
    }
    case c_event_game_to_logic_debug_spawn_fish::event_kind:
    {
        if (!spawn_point(logic, view, ahead))
            return true;
        auto* request = new c_client_to_server_request_spawn_fish;
        // The draw is made unsigned before the remainder is taken, so the result can't be
        // negative: a draw of 100 gives 100 - 2 * 43 = 14.
        request->fish_type = uint32_t(mm_rand()) % fish_species_count;
        request->position = {ahead.x, ahead.y + 10.0, ahead.z};
        request->vector = {0.0f, 0.0f, 1.0f};
        request->value = 1.0f;
        game_to_logic_push_request(context, request);
        return true;
    }
    case c_event_game_to_logic_debug_toggle_flying::event_kind:
    {
        const bool flying = game_to_logic_as<c_event_game_to_logic_debug_toggle_flying>(event).flying != 0;
        // The flag changes at once, while the move on landing is only asked for and comes when the
        // request has been handled. Taking off sends nothing.
        logic.player_view.debug_flying = flying ? 1 : 0;
        // Landing puts the player where the free camera was.
        if (!flying)
        {
            auto* request = new c_client_to_server_request_teleport;
            request->destination = logic.camera_position;
            game_to_logic_push_request(context, request);
        }
        return true;
    }
    case c_event_game_to_logic_debug_physics_snapshot::event_kind:
        // The world keeps no physics snapshot to take: the developer button does nothing.
        return true;
    default:
        return false;
    }
}
