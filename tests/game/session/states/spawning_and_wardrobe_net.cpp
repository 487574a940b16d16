#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_resource_manager.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_photo_mode_time_parameters.h"
#include "game/session/states/c_game_state_character_editor.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_spawning.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/map/hud_marker_entry.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include "support/host_flag.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{

uint32_t spawning_requests_of_kind(const c_application_data& data, uint32_t kind)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < data.network.outgoing_requests.requests.size(); ++i)
        count += data.network.outgoing_requests.requests.get(i)->kind == kind ? 1u : 0u;
    return count;
}

// The spawning screen on the shared session world, as the host shows it, without the
// simulation it hands over to.
class spawning_on_world : public testing::Test
{
protected:
    // The simulation pointer is null, so tests on this member end at the requested switch. Only
    // the client test builds a spawning state that has a simulation.
    spawning_on_world()
        : world(test_session_world::shared()), data(world.journey->application),
          spawning(world.journey->resources, manager, world.world(), nullptr)
    {
    }
    // The shared world is not ticked here: the tiles streaming holds are made live for the
    // test and put back after it.
    void SetUp() override
    {
        // A fatal failure here skips the test body but TearDown still runs, with kept_states
        // empty.
        ASSERT_TRUE(world.awake);
        data.network.outgoing_requests.requests.clear();
        for (c_pseudo_data_tile* record : world.world().tile_layout.active_cells)
        {
            // States are saved by position, not by tile, so the restore relies on active_cells
            // keeping its order during the test.
            kept_states.push_back(record->state);
            record->state = tile_live;
        }
    }
    void TearDown() override
    {
        // Runs after every test, including those that never entered or have already left, so leave
        // has to tolerate both.
        spawning.leave(platform, data, game_state_switch);
        data.network.outgoing_requests.requests.clear();
        c_world_tile_layout& layout = world.world().tile_layout;
        // Both bounds are needed: kept_states is empty if SetUp stopped early, and the active list
        // may have become shorter than it was when saved.
        for (uint32_t i = 0; i < kept_states.size() && i < layout.active_cells.size(); ++i)
            layout.active_cells.get(i)->state = kept_states[i];
    }

    // Updates until the state asks for a switch, at most `limit` of them; the count made.
    uint32_t update_until_switch(uint32_t limit)
    {
        // A result below the limit proves a switch was requested. A result equal to the limit does
        // not rule one out on the very last update, so callers also check the phase or make a
        // further call. If another state is already requested, the result is 0 and nothing is
        // updated.
        uint32_t count = 0;
        while (count < limit && game_state_switch.requested == game_state_index_spawning)
        {
            spawning.update(platform, data, game_state_switch, game_to_logic, logic_to_game);
            ++count;
        }
        return count;
    }

    // Declared first, so it is constructed before the states below and destroyed after them.
    host_flag hosting{true};
    test_session_world& world;
    c_application_data& data;
    mm_platform platform;
    mm_resource_manager manager;
    c_game_state_spawning spawning;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue game_to_logic;
    c_event_logic_to_game_queue logic_to_game;
    std::vector<e_tile_cell_state> kept_states;
};

} // namespace

TEST_F(spawning_on_world, its_screen_holds_the_sprite_of_its_loading_spinner)
{
    spawning.create(platform, manager, data, world.world().audio_environment, world.world(), logic_to_game);
    EXPECT_NE(spawning.ui.ctx.find_sprite(mm_string("loading")), nullptr);
    spawning.destroy_ui(platform, data);
}

// Requests are never cleared between the visits, so the expected count grows from 1 to 2. Checking
// the total as well as the kind shows that enter queues nothing else.
TEST_F(spawning_on_world, enter_asks_the_host_once_and_silences_the_ambient_bed_until_leaving)
{
    game_state_switch.requested = game_state_index_spawning;
    for (int visit = 0; visit < 2; ++visit)
    {
        // A report that arrives before enter must not count: enter puts the phase back to 0 and
        // the countdown to 30, on the second visit too.
        spawning.notify_host_ready();
        spawning.enter(platform, data, game_state_switch);
        EXPECT_EQ(spawning.phase, 0);
        EXPECT_EQ(spawning.countdown, 30);
        EXPECT_EQ(spawning_requests_of_kind(data, c_client_to_server_request_notify_waiting_to_spawn::request_kind),
                  uint32_t(visit + 1));
        EXPECT_EQ(data.network.outgoing_requests.requests.size(), uint32_t(visit + 1));
        EXPECT_EQ(world.world().audio_environment.wind.stopped, 1);
        EXPECT_EQ(world.world().audio_environment.ocean.stopped, 1);
        spawning.leave(platform, data, game_state_switch);
        EXPECT_EQ(world.world().audio_environment.wind.stopped, 0);
    }
    // Waiting for the host: no update moves on.
    spawning.enter(platform, data, game_state_switch);
    // A hundred updates are well past the countdown of 30, so it is the absent report that holds
    // the state. Phase 0 afterwards confirms that the countdown stage was never reached.
    EXPECT_EQ(update_until_switch(100), 100u);
    EXPECT_EQ(spawning.phase, 0);
}

// The phases seen here are 0 until the host reports, 1 while the countdown and the tiles are
// awaited, and 3 once the next state has been requested.
TEST_F(spawning_on_world, a_ready_report_at_once_still_waits_thirty_updates_then_the_look_decides_the_next_state)
{
    c_scene& scene = world.world();
    ASSERT_NE(scene.focus_object, nullptr);
    // The focus object belongs to the shared world. The checks after this point are non-fatal, so
    // the restore at the end is reached even when a case fails.
    const bool kept_look = scene.focus_object->visual_data.is_generated;
    const struct
    {
        bool look_set;
        int32_t next;
    } cases[] = {{false, game_state_index_character_editor}, {true, game_state_index_simulation}};
    for (const auto& c : cases)
    {
        scene.focus_object->visual_data.is_generated = c.look_set;
        // The previous case left another state requested; without this reset update_until_switch
        // would return 0 at once.
        game_state_switch.requested = game_state_index_spawning;
        spawning.enter(platform, data, game_state_switch);
        spawning.notify_host_ready();
        // Makes 29 of the 30 updates. The count alone would also fit a switch on the 29th, which
        // the demand for at least one more update below excludes.
        EXPECT_EQ(update_until_switch(29), 29u);
        EXPECT_EQ(spawning.phase, 1);
        // The limit of 600 turns a screen that never finishes into a failed check instead of an
        // endless loop.
        const uint32_t more = update_until_switch(600);
        EXPECT_GE(more, 1u);
        EXPECT_EQ(spawning.phase, 3);
        EXPECT_EQ(game_state_switch.requested, c.next) << c.look_set;
        // A late second report keeps the phase.
        spawning.notify_host_ready();
        EXPECT_EQ(spawning.phase, 3);
    }
    scene.focus_object->visual_data.is_generated = kept_look;
}

// When the world tick has already stepped the layout, the spawning update must not step it again,
// or the settle countdown would drop twice for one tick.
TEST_F(spawning_on_world, a_client_steps_the_tile_layout_only_on_ticks_the_world_tick_left_it)
{
    host_flag client{false};
    // The spawning state reads world_ticked through this simulation, so it is passed in and has to
    // outlive on_client.
    c_game_state_simulation simulation(world.journey->resources, manager, world.world());
    c_game_state_spawning on_client(world.journey->resources, manager, world.world(), &simulation);
    // The layout's cells are set aside, so the client's step touches none of the shared
    // world's tiles; each step shows in the settle countdown it counts down.
    c_world_tile_layout& layout = world.world().tile_layout;
    // The cells are moved out and moved back at the end. No fatal check stands in between, since
    // an early return would leave the shared layout without its cells.
    mm_queue<c_pseudo_data_tile*> kept_cells = std::move(layout.all_cells);
    const int32_t kept_countdown = layout.settle_countdown;
    // Five updates with three steps take this from 100 to 97, so the countdown never gets near
    // zero, where it could no longer show a step.
    layout.settle_countdown = 100;
    game_state_switch.requested = game_state_index_spawning;
    on_client.enter(platform, data, game_state_switch);
    // After a session tick whose world tick stepped the layout, then two updates with no
    // session tick between, then another ticked one and one more without.
    const struct
    {
        bool world_ticked;
        // The value expected after the update. A ticked row keeps the previous number and an
        // unticked row is one lower: 100, 99, 98, 98, 97.
        int32_t countdown;
    } updates[] = {{true, 100}, {false, 99}, {false, 98}, {true, 98}, {false, 97}};
    for (const auto& u : updates)
    {
        // The flag is only ever set here, never cleared. The unticked row after a ticked one still
        // expects a step, so the update itself must use the flag up.
        if (u.world_ticked)
            simulation.logic.world_ticked = 1;
        on_client.update(platform, data, game_state_switch, game_to_logic, logic_to_game);
        EXPECT_EQ(layout.settle_countdown, u.countdown) << u.world_ticked;
    }
    on_client.leave(platform, data, game_state_switch);
    layout.all_cells = std::move(kept_cells);
    layout.settle_countdown = kept_countdown;
}

TEST_F(spawning_on_world, a_tile_that_stays_unloaded_keeps_the_screen_up)
{
    c_world_tile_layout& layout = world.world().tile_layout;
    ASSERT_FALSE(layout.active_cells.empty());
    // Taking the last active cell means that a check which looked only at the earlier cells would
    // let the screen close and fail the test.
    c_pseudo_data_tile* held = layout.active_cells.get(layout.active_cells.size() - 1);
    held->state = tile_loading;
    game_state_switch.requested = game_state_index_spawning;
    spawning.enter(platform, data, game_state_switch);
    spawning.notify_host_ready();
    // The countdown runs out long before 200 updates, then stays at 0 with the phase still 1, so
    // both conditions are needed to move on.
    EXPECT_EQ(update_until_switch(200), 200u);
    EXPECT_EQ(spawning.phase, 1);
    EXPECT_EQ(spawning.countdown, 0);
    held->state = tile_live;
    // Strictly fewer than the limit, so the loop must have ended because a switch was requested.
    EXPECT_LT(update_until_switch(600), 600u);
}

namespace
{

// The wardrobe on the shared world's player character.
class wardrobe_on_world : public spawning_on_world
{
protected:
    wardrobe_on_world() : wardrobe(world.journey->resources, manager, world.world()) {}
    void SetUp() override
    {
        spawning_on_world::SetUp();
        character = world.world().get_focus_character();
        ASSERT_NE(character, nullptr);
        ASSERT_NE(character->appearance, nullptr);
        // Copied before enter, so TearDown can bring back the look whatever the wardrobe or the
        // test does to it.
        kept_look.assign(*character->appearance);
        // A known speed gives the drag test a fixed result: a move of 0.25 turns the character by
        // 0.5.
        wardrobe.rotation_speed = 2.0f;
        wardrobe.enter(platform, data, game_state_switch);
        ASSERT_EQ(wardrobe.character, character);
    }
    void TearDown() override
    {
        // The wardrobe leaves first, so the kept look is written last and overrides anything
        // leaving does to the character.
        wardrobe.leave(platform, data, game_state_switch);
        character->appearance->assign(kept_look);
        spawning_on_world::TearDown();
    }
    void command(uint32_t code) { wardrobe.handle_ui_command(platform, data, game_state_switch, game_to_logic, code); }

    c_game_state_character_editor wardrobe;
    c_scene_object_character* character = nullptr;
    character_appearance kept_look;
};

// Compares looks by their serialised bytes, so a field that serialise does not write cannot make
// two looks differ. The arguments are const, hence the copies that are serialised in their place.
bool same_look(const character_appearance& a, const character_appearance& b)
{
    mm_document da(mm_document_binary, 1);
    mm_document db(mm_document_binary, 1);
    character_appearance ca;
    character_appearance cb;
    ca.assign(a);
    cb.assign(b);
    ca.serialise(da, nullptr);
    cb.serialise(db, nullptr);
    mm_byte_buffer ba;
    mm_byte_buffer bb;
    da.to_buffer(ba);
    db.to_buffer(bb);
    // The sizes are compared first, so memcmp never reads past the shorter buffer.
    return ba.size == bb.size && std::memcmp(ba.data, bb.data, ba.size) == 0;
}

} // namespace

TEST_F(wardrobe_on_world, gender_twice_brings_back_the_look_with_its_earlier_choices)
{
    character_appearance& look = *character->appearance;
    // Explicit hat and hair values, so that a choice lost in the first change and not brought back
    // by the second shows up in the comparison.
    look.hat_mesh = 3;
    look.color_mesh_hair = mm_color8{10, 20, 30, 255};
    character_appearance before;
    before.assign(look);
    command(c_game_state_character_editor::command_gender);
    // Without this check a command that did nothing at all would pass the final comparison.
    EXPECT_NE(look.is_male, before.is_male);
    command(c_game_state_character_editor::command_gender);
    EXPECT_TRUE(same_look(look, before));
}

// Exit throws away the edits: the glasses and the gender change must be missing from both the
// request and the stored default look.
TEST_F(wardrobe_on_world, exit_after_changes_sends_and_stores_the_entry_look)
{
    character_appearance entry;
    entry.assign(*character->appearance);
    character->appearance->glasses_mesh = 2;
    command(c_game_state_character_editor::command_gender);
    command(c_game_state_character_editor::command_exit);

    // Fatal because the cast below needs this request to exist. It also relies on the request
    // being first in the queue, which the base SetUp emptied.
    ASSERT_EQ(spawning_requests_of_kind(data, c_client_to_server_request_leave_wardrobe::request_kind), 1u);
    const auto& request =
        static_cast<const c_client_to_server_request_leave_wardrobe&>(*data.network.outgoing_requests.requests.get(0));
    // Mode 0 reads from a buffer, where same_look uses mode 1 to write one.
    mm_document document(mm_document_binary, 0);
    document.from_buffer(request.outfit);
    character_appearance sent;
    sent.serialise(document, nullptr);
    ASSERT_FALSE(document.failed());
    // The one permitted difference from the entry look: the sent and stored looks have
    // is_generated set, whatever it was on entry.
    entry.is_generated = true;
    EXPECT_TRUE(same_look(sent, entry));
    EXPECT_TRUE(same_look(data.persistent.default_appearance, entry));

    // The default look is in the player's settings file.
    std::ifstream in(std::string(std::getenv("TIDEHOLLOW_USER_DIR")) + "/save.xml");
    // If the file cannot be opened the text stays empty, and the search below fails the test.
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("default_appearance"), std::string::npos);
}

TEST_F(wardrobe_on_world, the_wheel_zooms_to_the_head_and_a_drag_turns_the_character)
{
    const mm_platform_cursor mouse{};
    EXPECT_EQ(wardrobe.zoom.target, 0.0f);
    // The last argument is the wheel: one notch with no movement takes the zoom target from 0 to
    // 1.
    wardrobe.on_mouse_move(platform, data, game_state_switch, game_to_logic, mouse, 0.0f, 0.0f, 1);
    EXPECT_EQ(wardrobe.zoom.target, 1.0f);

    const float yaw = wardrobe.yaw;
    // Movement with no button held must leave the yaw alone; the same movement counts once button
    // 0 is down.
    wardrobe.on_mouse_move(platform, data, game_state_switch, game_to_logic, mouse, 0.25f, 0.0f, 0);
    EXPECT_EQ(wardrobe.yaw, yaw);
    wardrobe.on_mouse_button(platform, data, game_state_switch, game_to_logic, mouse, 0, 1);
    wardrobe.on_mouse_move(platform, data, game_state_switch, game_to_logic, mouse, 0.25f, 0.0f, 0);
    // The yaw falls by rotation speed times movement, 2.0 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(wardrobe.yaw, yaw - 2.0f * 0.25f);
    wardrobe.on_mouse_button(platform, data, game_state_switch, game_to_logic, mouse, 0, 0);
}

TEST(wardrobe_emotes, ten_thousand_seeded_draws_never_ask_for_the_third)
{
    // The fixed seed makes the draws repeatable, so the result does not vary from run to run.
    mm_srand(12345);
    bool seen[8] = {};
    for (int i = 0; i < 10000; ++i)
    {
        const uint32_t index = c_game_state_character_editor::random_emote_index();
        // Fatal, because the index is used to write into the eight-entry array on the next line.
        ASSERT_LT(index, 8u);
        seen[index] = true;
    }
    EXPECT_FALSE(seen[3]);
    for (uint32_t index : {0u, 1u, 2u, 4u, 5u, 6u, 7u})
        EXPECT_TRUE(seen[index]) << index;
}

namespace
{

// The HUD service as the frame sync drives it: the last visibility it was given.
class frame_sync_recording_hud final : public c_game_state_hud
{
public:
    void render_map(c_map_render_data&, c_map_render_data*) override {}
    void set_frame_visibility(const frame_visibility& shown) override
    {
        // Keeps only the latest visibility, so a test has to read it after each sync and before
        // the next.
        last = shown;
        ++calls;
    }
    void update_map_frame(c_mission_map_base&, mm_platform&, c_application_data&, c_event_game_to_logic_queue&,
                          const mm_camera& camera) override
    {
        // Keeps the address, not a copy, so a test can check that it is the simulation's own
        // camera object.
        map_camera = &camera;
        ++map_frames;
    }
    bool get_map_waypoint(c_mission_map_base&, double& x, double& z) override
    {
        x = z = 0.0;
        return has_waypoint;
    }
    bool is_map_open(c_mission_map_base&) override { return map_open; }
    void set_mission_markers(c_mission_map_base&, const mm_queue<hud_marker_entry>& entries) override
    {
        marker_count = entries.size();
    }
    frame_visibility last;
    uint32_t calls = 0;
    const mm_camera* map_camera = nullptr;
    uint32_t map_frames = 0;
    bool has_waypoint = false;
    bool map_open = false;
    uint32_t marker_count = 0;
};

// A map screen that only is one.
class frame_sync_plain_map final : public c_mission_map_base
{
public:
    void notify(const mm_string&, const mm_string&, int32_t) override {}
    void notify_reward(const mm_queue<mission_reward_record>&) override {}
};

// The photo panel's sliders at the ends of their ranges.
class frame_sync_photo_menus final : public c_game_state_menus
{
public:
    // The position appears to run from 0 to 1 across the range, so 1.0 stands for the maximum of
    // either slider. The panel element is ignored, which lets a test pass an empty one.
    bool get_photo_mode_slider(mm_ui_element&, uint32_t slider, photo_mode_slider& out) override
    {
        // {min, max, position, step}
        out = slider == photo_slider_time ? photo_mode_slider{0.0f, 1.0f, 1.0f, 0.0f}
                                          : photo_mode_slider{0.5236f, 1.5708f, 1.0f, 0.017453292f};
        return true;
    }
    uint8_t photo_mode_override_time(mm_ui_element&) override { return 1; }
};

// The clock is a plain function pointer with no context argument, so its time lives in this
// global. It keeps its last value from one test to the next.
uint32_t frame_sync_now = 0;
uint32_t frame_sync_clock_now()
{
    return frame_sync_now;
}

// The simulation state of the shared world, not created: the frame sync alone.
class frame_sync_on_world : public testing::Test
{
protected:
    frame_sync_on_world()
        : world(test_session_world::shared()), data(world.journey->application),
          simulation(world.journey->resources, manager, world.world())
    {
        simulation.services.hud = &hud;
        simulation.services.menus = &menus;
        simulation.frame_sync_clock = &frame_sync_clock_now;
        // Marks the current view distance as already sent, so the first sync posts nothing for it.
        // Without this the first frame would also carry an event of kind 32.
        simulation.last_synced_settings[0] = data.graphics.view_distance;
        kept_graphics_view = data.graphics.view_distance;
    }
    ~frame_sync_on_world() override
    {
        data.graphics.view_distance = kept_graphics_view;
        c_event_game_to_logic* held = nullptr;
        while (game_to_logic.try_pop(held))
        {
        }
        // The same pointer is handed back to every try_pop, and only what it holds after the loop
        // is deleted here.
        delete held;
    }
    // Passes no render frame; the marker test calls the sync itself to supply one.
    void sync() { simulation.sync_game_to_logic_settings(platform, data, game_state_switch, game_to_logic, nullptr); }
    // The kinds posted since the last call, in order.
    std::vector<int32_t> posted()
    {
        // Reading the kinds empties the queue, so each call reports only what was posted since the
        // one before.
        std::vector<int32_t> kinds;
        c_event_game_to_logic* held = nullptr;
        while (game_to_logic.try_pop(held))
            kinds.push_back(held->get_type());
        delete held;
        return kinds;
    }

    test_session_world& world;
    c_application_data& data;
    mm_platform platform;
    mm_resource_manager manager;
    frame_sync_recording_hud hud;
    frame_sync_photo_menus menus;
    c_game_state_simulation simulation;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue game_to_logic;
    uint32_t kept_graphics_view = 0;
};

} // namespace

// The first sync posts 33 and 34 and an unchanged second one posts nothing. After the view
// distance changes, two syncs post a single 32, so the new value is remembered once sent.
TEST_F(frame_sync_on_world, settings_go_to_the_logic_once_per_change_and_both_qualities_on_the_first_frame)
{
    sync();
    EXPECT_EQ(posted(), (std::vector<int32_t>{33, 34}));
    sync();
    EXPECT_TRUE(posted().empty());
    data.graphics.view_distance += 1000;
    sync();
    sync();
    EXPECT_EQ(posted(), (std::vector<int32_t>{32}));
}

TEST_F(frame_sync_on_world, the_hud_shows_what_the_situation_allows)
{
    const struct
    {
        bool map_open;
        uint8_t in_bed, photo, creative;
        bool minimap, stats, bar, notifications;
    } cases[] = {
        {false, 0, 0, 0, true, true, true, true},     // playing
        {true, 0, 0, 0, false, false, false, true},   // the map open
        {false, 1, 0, 0, false, true, false, true},   // in bed
        {false, 0, 1, 0, false, false, false, false}, // photo mode
        {false, 0, 0, 1, false, false, false, false}, // the creative menu open over the view
    };
    // The map screen says whether it is open, as the running game's does.
    simulation.map = new frame_sync_plain_map;
    // Each row sets all four inputs, so no row depends on the one before. In bed, for example, the
    // minimap and the bar go but the stats and notifications stay.
    for (const auto& c : cases)
    {
        hud.map_open = c.map_open;
        simulation.in_bed = c.in_bed;
        simulation.photo_mode = c.photo;
        simulation.creative_menu_open = c.creative;
        sync();
        EXPECT_EQ(hud.last.minimap_notifications, c.minimap);
        EXPECT_EQ(hud.last.stats, c.stats);
        EXPECT_EQ(hud.last.inventory_bar, c.bar);
        EXPECT_EQ(hud.last.notifications, c.notifications);
    }
    simulation.creative_menu_open = 0;
}

TEST_F(frame_sync_on_world, the_map_screen_steps_once_a_frame_with_the_simulation_camera)
{
    sync();
    EXPECT_EQ(hud.map_frames, 0u) << "no map, no step";
    simulation.map = new frame_sync_plain_map;
    sync();
    sync();
    // Two syncs with a map give two steps; the sync made before the map existed added none.
    EXPECT_EQ(hud.map_frames, 2u);
    EXPECT_EQ(hud.map_camera, &simulation.camera_controller.camera_main);
}

TEST_F(frame_sync_on_world, the_keypad_offers_the_maps_waypoint_and_the_markers_follow_the_frame)
{
    simulation.map = new frame_sync_plain_map;
    // A local object that is destroyed before the fixture's simulation, so the pointer to it is
    // cleared once the loop is done.
    c_ui_button_keypad_input keypad;
    simulation.keypad_input = &keypad;
    // True comes first, so the second pass shows that the flag is cleared again when the waypoint
    // goes away.
    for (bool waypoint : {true, false})
    {
        hud.has_waypoint = waypoint;
        sync();
        EXPECT_EQ(keypad.waypoint_available, waypoint);
    }
    simulation.keypad_input = nullptr;

    c_render_frame frame;
    frame.hud_markers.push_back(hud_marker_entry());
    frame.hud_markers.push_back(hud_marker_entry());
    simulation.sync_game_to_logic_settings(platform, data, game_state_switch, game_to_logic, &frame);
    EXPECT_EQ(hud.marker_count, 2u);
}

TEST_F(frame_sync_on_world, a_photo_time_of_day_of_one_goes_as_just_below_one)
{
    // The panel holds no sliders; frame_sync_photo_menus supplies their values without looking at
    // it.
    mm_ui_element_composite photo_panel(0.0f, 0.0f, 1.0f, 1.0f, 4, mm_color8{});
    simulation.photo_mode_ui = &photo_panel;
    simulation.photo_mode = 1;
    simulation.camera_controller.photo_camera = true;
    posted();
    sync();
    c_event_game_to_logic* held = nullptr;
    // Starting values that cannot satisfy the checks below, so the test fails if no event of kind
    // 9 was posted.
    float time_of_day = -1.0f;
    uint8_t override_time = 0;
    while (game_to_logic.try_pop(held))
        if (held->get_type() == 9)
        {
            const auto* event = static_cast<const c_event_game_to_logic_set_photo_mode_time_parameters*>(held);
            // The values are copied out at once because the next try_pop takes the same pointer
            // again.
            time_of_day = event->time_of_day;
            override_time = event->override_time;
        }
    delete held;
    // The slider stands at 1.0, but the time that is sent must stay below 1.
    EXPECT_EQ(time_of_day, 0.9999f);
    EXPECT_EQ(override_time, 1);
    // The expected angle is 90 steps of 0.017453292, about 1.5707963, and not the slider's stated
    // maximum of 1.5708.
    EXPECT_FLOAT_EQ(simulation.camera_controller.fov_photo, 1.5707964f);
    simulation.photo_mode_ui = nullptr;
}

// Commands run only when more than 16 ms have passed, so exactly 16 is still too soon. The elapsed
// time is an unsigned difference that survives the wrap: from 0xFFFFFFF8 to 8 is 16 and does not
// run, to 9 is 17 and does.
TEST_F(frame_sync_on_world, ui_commands_run_at_most_every_16_ms_also_across_the_clock_wrap)
{
    const struct
    {
        uint32_t last, now;
        bool runs;
    } cases[] = {{0, 16, false}, {0, 17, true}, {100, 110, false}, {0xFFFFFFF8u, 8, false}, {0xFFFFFFF8u, 9, true}};
    for (const auto& c : cases)
    {
        simulation.last_ui_tick_ms = c.last;
        frame_sync_now = c.now;
        // A queued command serves as the probe: an empty queue after the sync means the commands
        // were run.
        simulation.ui.commands.push_back(3);
        sync();
        EXPECT_EQ(simulation.ui.commands.empty(), c.runs) << c.last << " " << c.now;
        // The stored time moves only when commands run. If skipped frames moved it too, a steady
        // run of short frames would never add up to 16 ms.
        EXPECT_EQ(simulation.last_ui_tick_ms, c.runs ? c.now : c.last);
        // Rows that did not run leave their command behind, so it is removed before the next row
        // adds its own.
        simulation.ui.commands.clear();
    }
}
