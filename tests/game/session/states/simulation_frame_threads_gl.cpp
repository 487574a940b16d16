#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_font.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_popup.h"
#include "game/session/events/session_tick_game_to_logic_events.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/states/session_logic_tick.h"
#include "game/session/ui/c_ui_network_hud.h"
#include "game/world/characters/c_scene_object_character.h"

#include "support/gl/render_fixture.h"
#include "support/journey_boat.h"
#include "support/journey_world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{

// The remote player whose character and name plate the frames show.
constexpr uint16_t remote_peer = 121;

// The running game's two threads on the journey's new world: the simulation state made as
// the load makes it (on a worker), the logic thread ticking its session under the lock the
// state is lent, and the main thread drawing its frames (no renderer: the HUD, the plates and
// the popups) and handling the logic's events meanwhile.
class simulation_frame_threads : public render_fixture
{
protected:
    simulation_frame_threads() : journey(platform, journey_boat_path()) {}

    void SetUp() override
    {
        render_fixture::SetUp();
        platform.audio.init();
        platform.framebuffer_width = platform.window_width = 64;
        platform.framebuffer_height = platform.window_height = 64;
        platform.aspect = 1.0f;
        // The game's font, as the application loads it at start.
        journey.application.main_font.reset(new mm_font);
        journey.application.main_font.get()->load_bmfont(platform.file_system,
                                                        mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        journey.application.main_font_texture =
            manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/reg_0.txtr"), 0, 0, 0});
        journey.build();
        state = std::make_unique<c_game_state_simulation>(journey.resources, manager, *journey.scene);
        state->game_to_logic = &game_to_logic;
        std::thread loader([&] {
            state->create(platform, manager, journey.application, journey.scene->audio_environment, *journey.scene,
                          logic_to_game);
        });
        loader.join();
        journey.place_player_and_boat();
    }

    void TearDown() override
    {
        // The world tells the scripts of its end, so the logic that holds them goes after it.
        journey.release();
        if (state != nullptr)
            state->destroy_ui(platform, journey.application);
        state.reset();
        render_fixture::TearDown();
    }

    // A joined client with a character on the pier, bound to its announced player as the
    // announcement does.
    void add_remote_player()
    {
        mm_network_api& session = *journey.session;
        c_network_peer* peer = session.add_peer(remote_peer, journey_world::host_steam_id + remote_peer);
        peer->state = network_peer_state_joined;
        session.joined_peers.push_back(peer);
        c_scene& world = *journey.scene;
        dynamic_object_data* record = world.spawn_player_character(
            world.object_instantiation_context(&platform.file_system, &journey.resources, &world.tick_players), session,
            remote_peer, nullptr, 1, 0);
        ASSERT_NE(record, nullptr);
        world.dynamic_objects.unregister_object(record);
        math_mat4_f64_translation(record->transform) = journey_world::pier_position;
        world.dynamic_objects.register_object(record);
        c_network_player* player = session.add_player(remote_peer, mm_string("Ann"), false, false, false);
        player->character = record;
    }

    // One server tick as the running game's logic thread makes it, with the frame for the
    // main thread.
    void logic_tick()
    {
        c_scene& world = *journey.scene;
        if (c_scene_object_character* character = world.get_focus_character())
            journey.player_peer->position = math_mat4_f64_translation(character->transform);
        journey.open_updates();
        // The main thread's events first, as the server tick drains them before the session tick.
        session_tick_game_to_logic_events(state->logic, platform, *journey.session, journey.resources,
                                          logic_to_game, &journey.application, 1, game_to_logic);
        session_logic_tick(state->logic, platform, *journey.session, journey.resources, logic_to_game,
                           &journey.application, 1, nullptr, true, platform.aspect);
        journey.replicate();
        journey.close_updates();
    }

    // What the logic posted, handled as the running game's frame does.
    void handle_logic_events()
    {
        c_event_logic_to_game* event = nullptr;
        while (logic_to_game.try_pop(event))
        {
            std::unique_ptr<c_event_logic_to_game> held(event);
            event = nullptr;
            state->handle_logic_event(platform, journey.application, &logic_lock, game_to_logic, *held);
        }
    }

    mm_platform platform;
    journey_world journey;
    c_event_logic_to_game_queue logic_to_game;
    c_event_game_to_logic_queue game_to_logic;
    c_game_state_switch game_switch;
    mm_ticket_lock logic_lock;
    std::unique_ptr<c_game_state_simulation> state;
};

} // namespace

// The pass reads the world the logic thread moves (a popup riding on the boat, a remote
// player's name plate) only under the lock it is lent; ThreadSanitizer sees no race while
// the boat comes alive and drifts and the frames keep coming.
TEST_F(simulation_frame_threads, frames_drawn_while_the_logic_thread_ticks_read_the_world_under_its_lock)
{
    add_remote_player();
    state->network_hud->add_name_plate(state->ui.ctx, mm_string("Ann"), remote_peer);
    state->network_hud->set_visible(true);
    popup_ui_data popup;
    popup.is_show = 1;
    popup.in_world = 1;
    popup.text = mm_string("Boat");
    popup.y = 3.0f;
    popup.popup_id = 1;
    popup.vehicle_id = int32_t(journey.boat_id);
    c_event_logic_to_game_set_popup set(popup);
    state->handle_logic_event(platform, journey.application, nullptr, game_to_logic, set);
    state->set_logic_lock(&logic_lock);

    // The boat comes alive on the loading workers; the thread then ticks 60 more times, and
    // on until the main thread has drawn a dozen frames: the frame that takes the boat's
    // resources in runs long under ThreadSanitizer, so a count of ticks alone may see a few.
    constexpr uint32_t tick_limit = 3000;
    constexpr uint32_t ticks_alive = 60;
    constexpr uint32_t frames_wanted = 12;
    std::atomic<bool> done{false};
    std::atomic<uint32_t> ticked{0};
    std::atomic<uint32_t> frames{0};
    uint32_t alive_ticks = 0;
    std::thread logic_thread([&] {
        for (uint32_t i = 0; i < tick_limit && (alive_ticks < ticks_alive || frames < frames_wanted); ++i)
        {
            {
                mm_ticket_lock_guard guard(&logic_lock);
                logic_tick();
                alive_ticks += journey.boat_body() != nullptr ? 1 : 0;
            }
            ticked.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        done = true;
    });

    while (!done)
    {
        handle_logic_events();
        state->render(platform, journey.application, game_switch, nullptr, game_to_logic);
        ++frames;
    }
    logic_thread.join();
    handle_logic_events();

    EXPECT_GE(alive_ticks, ticks_alive) << "the boat came alive within " << tick_limit << " ticks";
    EXPECT_GE(frames, frames_wanted);
    EXPECT_NE(state->render_batch, nullptr);
    const c_ui_network_hud::name_plate* plate = state->network_hud->find_name_plate(remote_peer);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(logic_lock.tickets_out(), 0);
}
