#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"
#include "tests/support/addon_script_host.h"
#include "tests/support/joined_host_player.h"
#include "tests/support/session_journey.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A mission's pilot: once told its boat, the addon spawns a character there and makes it an
// AI, seats it at the helm as soon as it is in the world, and sends it `ahead` metres along
// the bow.
const char* const pilot_addon =
    "function onTick(game_ticks)\n"
    "  if boat == nil or sent then return end\n"
    "  if npc == nil then\n"
    "    at = server.getVehiclePos(boat)\n"
    "    npc = server.spawnCharacter(at)\n"
    "    server.setCharacterData(npc, 100, false, true)\n"
    "    return\n"
    "  end\n"
    "  local _, seated = server.getCharacterVehicle(npc)\n"
    "  if not seated then\n"
    "    server.setCharacterSeated(npc, boat, helm_x, helm_y, helm_z)\n"
    "    return\n"
    "  end\n"
    "  server.setAITarget(npc, matrix.multiply(at, matrix.translation(0, 0, ahead)))\n"
    "  server.setAIState(npc, 1)\n"
    "  sent = true\n"
    "end\n";

// The host's own half of the pilot's calls. The game's host player applies what each tick
// sends it and the host relays the session's own requests; the journey's tick does neither,
// so here the character data sent to that player is applied as the player applies it, and each
// seat request as the seat event the host relays for it.
void apply_own_pilot_calls(session_journey& session)
{
    c_network_peer* player = session.journey.player_peer;
    if (player != nullptr && player->current_update != nullptr)
        for (const c_server_to_client_event* event : player->current_update->events.events)
            if (event->kind == c_server_to_client_event_set_character_data::event_kind)
                session.logic->apply_routed_event(*event, server_event_applier_context{});
    mm_queue_owned<c_client_to_server_request> taken;
    session.journey.session->outgoing_requests.take_all(taken);
    for (const c_client_to_server_request* request : taken)
        if (request->kind == c_client_to_server_request_attach_character_to_seat::request_kind)
        {
            const auto& seat = static_cast<const c_client_to_server_request_attach_character_to_seat&>(*request);
            session.logic->apply_attach_character_to_seat(session.journey.session.get(), &session.events,
                                                          seat.character_id, seat.vehicle_id, seat.body_index,
                                                          seat.voxel_position);
        }
}

} // namespace

TEST(npc_boat_net, a_scripted_pilot_starts_the_engine_and_drives_the_boat_toward_its_destination)
{
    // The game's tables, as the application registers them at start.
    script_api_register_tables();
    session_journey session;
    c_application_data& application = session.journey.application;
    application.custom_game.world_seed = journey_world::world_seed;
    c_playlist addon;
    addon.name.assign_c_string("Pilot");
    addon.script.script_text.assign_c_string(pilot_addon);
    ASSERT_TRUE(addon.save(session.platform.file_system, mm_string("data/missions/pilot"), 4));
    application.new_game_playlists.clear();
    application.new_game_playlists.emplace_back()->name.assign_c_string("data/missions/pilot");
    session.setup();
    session.journey.place_player_and_boat();
    c_scene& world = *session.journey.scene;
    const joined_host_player joined{*session.journey.session, *session.journey.player_peer};
    session.before_updates_close = [&] { apply_own_pilot_calls(session); };

    // The player wakes on the start island and the boat by its pier.
    ASSERT_TRUE(session.tick_until([&] { return world.get_focus_character() != nullptr &&
                                                session.journey.boat_body() != nullptr; },
                                   2400));
    ASSERT_EQ(world.playlist_scripts.instances.size(), 1u);
    c_playlist_lua_script& script = world.playlist_scripts.instances.get(0)->host;
    c_scene_vehicle_group& boat = *session.journey.boat_entry()->group;
    const mm_vec3_f64 start = math_mat4_f64_translation(boat.transform);
    const mm_vec3_f64 bow{boat.transform.m[8], boat.transform.m[9], boat.transform.m[10]};
    const double ahead = 500.0;
    const mm_vec3_f64 destination{start.x + bow.x * ahead, start.y + bow.y * ahead, start.z + bow.z * ahead};

    ASSERT_NE(session.journey.boat_seat(), nullptr);
    const mm_vec3_s32 helm = session.journey.boat_seat()->voxel_position;
    const std::string told = "boat = " + std::to_string(session.journey.boat_id) + "\nhelm_x = " +
                             std::to_string(helm.x) + "\nhelm_y = " + std::to_string(helm.y) + "\nhelm_z = " +
                             std::to_string(helm.z) + "\nahead = " + std::to_string(ahead) + "\n";
    ASSERT_TRUE(script.run(mm_string(told.c_str())));
    const bool sent_ok = session.tick_until([&] { return test_addon_global(script, "sent") == "true"; }, 900);
    ASSERT_TRUE(sent_ok) << "the pilot never sat at the helm";
    const uint32_t npc = uint32_t(std::stoul(test_addon_global(script, "npc")));

    c_scene_vehicle_component_seat* seat = session.journey.boat_seat();
    ASSERT_NE(seat, nullptr);
    ASSERT_TRUE(session.tick_until([&] { return seat->seated_character != nullptr &&
                                                seat->seated_character->owner_record != nullptr &&
                                                seat->seated_character->owner_record->id == npc; },
                                   60));
    const dynamic_object_data& record = *seat->seated_character->owner_record;
    EXPECT_TRUE(record.is_ai);
    EXPECT_NE(record.char_type, 0);

    // Some seconds at the helm.
    for (int i = 0; i < 600; ++i)
        session.tick();
    EXPECT_EQ(seat->hotkey_pressed[0], 1) << "the engine is kept on";
    EXPECT_EQ(seat->axis_inputs[1], 1.0f) << "full throttle";
    EXPECT_EQ(record.ai_state, 1) << "still on its way";
    const mm_vec3_f64 now = math_mat4_f64_translation(boat.transform);
    const double before = math_vec3_f64_distance(start, destination);
    const double after = math_vec3_f64_distance(now, destination);
    EXPECT_LT(after, before - 5.0) << "the boat made way toward the destination";
}
