/*
 * Runs a real main menu state step by step and reads back its fields to check the fades, start
 * switches, commands, camera, seeds and lists. What the load must see (settings, switches, saves,
 * accounts, clocks) is written before `load`; later changes need a refresh, a rebuild or a direct
 * call. From then on `steps` pairs one fixed update with one frame, while `command` goes straight
 * to the menu's handler. A started game shows first as `fade_phase` at `fade_out`, and as a
 * requested state once that fade has run. A start in progress blocks further commands, so tests
 * that start more than once put `fade_phase` back to `fade_shown` in between.
 */
#include "main_menu_fixture.h"

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_music.h"
#include "engine/audio/mm_audio_al.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_privileged_accounts.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/definition/tile_marker_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using main_menu_start = main_menu_fixture;

double main_menu_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The interface's clock for a test whose steps must each run the interface's update too: the
// real clock moves too little between steps in an optimised build.
uint32_t g_main_menu_ui_ms = 0;
// A plain function over a global, so the test can move the time after handing the clock to the
// interface.
uint32_t main_menu_ui_clock()
{
    return g_main_menu_ui_ms;
}

} // namespace

TEST_F(main_menu_start, without_switches_it_fades_in_over_100_steps_plays_the_theme_and_waits)
{
    // Written before the load, which takes the gains from here. The music plays at their product,
    // 0.5 * 0.4 = 0.2, as the checks after the fade expect.
    data.persistent.volume_master = 0.5f;
    data.persistent.volume_music = 0.4f;
    load();
    c_application_state_menu& m = *menu;
    // An exact count tied to the game's sound data: adding or removing a loaded sound changes it.
    EXPECT_EQ(m.scene.audio.bank.loaded_sounds.size(), 498u);
    EXPECT_FLOAT_EQ(m.scene.audio.master_gain, 0.5f);
    // Without a privileged account there are no editor buttons.
    EXPECT_EQ(m.tile_editor_button, nullptr);
    EXPECT_EQ(m.component_editor_button, nullptr);

    std::vector<int> alphas;
    for (uint32_t i = 0; i <= 100; ++i)
    {
        // One step per sample, so `alphas[i]` is the overlay after i + 1 steps. Step 51 gives 255
        // - trunc(255 * 50 / 100) = 128, and step 101 is the first fully clear one.
        steps(1);
        alphas.push_back(m.fade_overlay->color.a);
    }
    EXPECT_EQ(alphas.front(), 255);
    EXPECT_EQ(alphas[50], 128); // 255 - trunc(127.5)
    EXPECT_EQ(alphas[99], 3);
    EXPECT_EQ(alphas[100], 0);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_LE(alphas[i], alphas[i - 1]) << i;
    EXPECT_EQ(m.fade_phase, c_application_state_menu::fade_shown);
    EXPECT_FALSE(m.fade_overlay->visible);

    // Twice the fade's length again, to show that without a switch the menu asks for no other
    // state by itself.
    steps(200);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_none));
    ASSERT_NE(m.scene.audio.music, nullptr);
    EXPECT_EQ(m.scene.audio.music->current_track, 0u);
    EXPECT_FLOAT_EQ(m.scene.audio.music->volume, 0.2f);
    // The theme's source plays at music times master, and unloading lets the whole bank go.
    ASSERT_NE(m.scene.audio.music->stream.get(), nullptr);
    ASSERT_NE(m.scene.audio.music->stream.get()->source, nullptr);
    // OpenAL gains are never negative, so -1 remains recognisable if the query writes nothing.
    ALfloat gain = -1.0f;
    alGetSourcef(m.scene.audio.music->stream.get()->source->source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.2f);
    // Unloaded by hand to look at the bank afterwards. Clearing `loaded` stops TearDown from
    // unloading the menu a second time.
    m.unload(platform, data);
    loaded = false;
    for (uint32_t id = 0; id < audio_sound_count; ++id)
        EXPECT_EQ(m.scene.audio.bank.get_slot(id).buffer.get(), nullptr) << id;
}

TEST_F(main_menu_start, a_privileged_account_gets_the_editor_buttons)
{
    // The test's own Steam user is made privileged before the load, where the editor buttons are
    // decided.
    const uint64_t own[] = {steam_get_local_id()};
    set_privileged_accounts(own);
    menu->ui.clock_ms = main_menu_ui_clock;
    const auto ui_steps = [&](uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
        {
            // Each step moves the interface's clock 17 ms, so 120 steps make 2040 ms and 200 steps
            // 3400 ms, however fast the test runs.
            g_main_menu_ui_ms += 17;
            steps(1);
        }
    };
    load();
    // Emptied before the first ASSERT, which could leave the test early and pass the privilege on
    // to later tests. The buttons already made stay.
    set_privileged_accounts({});
    ASSERT_NE(menu->tile_editor_button, nullptr);
    ASSERT_NE(menu->component_editor_button, nullptr);
    // They stand in the title screen under its bottom line, one over the other.
    c_ui_main_menu_default_view& title = *ui_interface().default_view;
    // The casts give the list one element type, as the two buttons and the base pointer would not
    // deduce to one otherwise.
    for (const mm_ui_element* button : {static_cast<const mm_ui_element*>(menu->tile_editor_button),
                                        static_cast<const mm_ui_element*>(menu->component_editor_button)})
    {
        EXPECT_EQ(button->parent, &title);
        EXPECT_LT(button->y, title.line_bottom->y);
    }
    // y grows upwards, so the component button's top edge may touch the tile button's bottom edge
    // but not pass it. The 1e-6 absorbs float rounding when they meet exactly.
    EXPECT_LT(menu->component_editor_button->y + menu->component_editor_button->height,
              menu->tile_editor_button->y + 1e-6f);
    // Past the 100 steps of the fade-in, so the title screen is measured and hit with the overlay
    // gone.
    ui_steps(120);
    // The element's centre on the screen: its screen position is a corner, so half the size is
    // added on each axis.
    const auto point_of = [&](const mm_ui_element& element) {
        float x = 0.0f, y = 0.0f;
        menu->ui.get_screen_position(element, x, y);
        return std::pair<float, float>{x + element.width * 0.5f, y + element.height * 0.5f};
    };
    // The logo and the buttons lie inside the window: the root's units are centred, the
    // shorter side 2 long.
    const float half_width = std::max(platform.aspect, 1.0f);
    // With an aspect of 1.6 the halves are 1.6 by 1; with 0.5 they are 1 by 2.
    const float half_height = std::max(1.0f / platform.aspect, 1.0f);
    for (const mm_ui_element* element : {static_cast<const mm_ui_element*>(title.logo),
                                         static_cast<const mm_ui_element*>(menu->tile_editor_button),
                                         static_cast<const mm_ui_element*>(menu->component_editor_button)})
    {
        const auto [x, y] = point_of(*element);
        EXPECT_GE(y - element->height * 0.5f, -half_height);
        EXPECT_LE(y + element->height * 0.5f, half_height);
        EXPECT_GE(x - element->width * 0.5f, -half_width);
        EXPECT_LE(x + element->width * 0.5f, half_width);
    }
    // The hit may be a child such as the button's text or icon, so the walk goes up the parents
    // until it meets the element or runs out.
    const auto hit_is_within = [&](const mm_ui_element& element) {
        const auto [x, y] = point_of(element);
        for (const mm_ui_element* hit = menu->ui.hit_test(x, y); hit != nullptr; hit = hit->parent)
            if (hit == &element)
                return true;
        return false;
    };
    EXPECT_TRUE(hit_is_within(*menu->tile_editor_button));
    EXPECT_TRUE(hit_is_within(*menu->component_editor_button));
    // The New Game view takes the title screen's place, and the buttons go with it.
    data.persistent.tutorial_completed = true;
    command(1);
    ASSERT_EQ(ui_interface().current_view, c_ui_main_menu_interface::view_new_game);
    // The current view changes with the command itself, but the title screen's elements get 3400
    // ms of interface time to leave before they are tested.
    ui_steps(200);
    EXPECT_FALSE(hit_is_within(*menu->tile_editor_button));
    EXPECT_FALSE(hit_is_within(*menu->component_editor_button));
    // Checked apart from the hit test: a button that takes no hits could still have its text and
    // icon drawn.
    EXPECT_FALSE(menu->tile_editor_button->text_icon->visible);
    EXPECT_FALSE(menu->component_editor_button->text_icon->visible);
    // Queued, the editors' commands ask for their states at once.
    command(11);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_tile_editor));
    // This request replaces the one from command 11, so each is read right after its own command.
    command(10);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_component_editor));
}

TEST_F(main_menu_start, resume_starts_the_autosave_at_step_100_without_showing_the_fade_in)
{
    // Save and switch are both in place before the load, because the load itself begins the start:
    // the fade-out is already on when it returns.
    put_user_file("saves/autosave/scene.xml", "<scene/>");
    data.start_options.resume = true;
    load();
    c_application_state_menu& m = *menu;
    EXPECT_EQ(m.fade_phase, c_application_state_menu::fade_out);
    // A resumed game is hosted locally for one player: this side is the server, the session is
    // closed to others and the limit is 1.
    EXPECT_TRUE(network_is_server());
    EXPECT_FALSE(network_session_is_open());
    EXPECT_EQ(data.network.player_limit, 1u);
    steps(1);
    // The fade-out begins from clear.
    EXPECT_EQ(m.fade_overlay->color.a, 0);
    // The fade-out mirrors the fade-in. Step 100 gives trunc(255 * 99 / 100) = 252 with nothing
    // requested yet, and step 101 asks for the game.
    steps(99);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_none));
    EXPECT_EQ(m.fade_overlay->color.a, 252);
    steps(1);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_game));
    EXPECT_STREQ(data.custom_game.save_name.c_str(), "autosave");
    EXPECT_EQ(data.custom_game.benchmark, 0);
}

TEST_F(main_menu_start, the_command_line_switches_choose_resume_over_benchmark_over_new_game)
{
    struct row
    {
        // The three switches come first, then what they must lead to: the save's name, the
        // benchmark mode and whether a game starts.
        bool resume, benchmark, new_game;
        const char* save;
        uint8_t benchmark_mode;
        bool starts;
    };
    // Row two sets resume and benchmark and expects the autosave with mode 0, so resume wins. Row
    // four sets benchmark and new game and expects the benchmark save with mode 1.
    const row rows[] = {
        {true, false, true, "autosave", 0, true},  {true, true, false, "autosave", 0, true},
        {false, true, false, "benchmark", 1, true}, {false, true, true, "benchmark", 1, true},
        {false, false, true, "", 0, true},         {false, false, false, "", 0, false},
    };
    // Loaded with no switch set, so the rows below make the first start.
    load();
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.resume << r.benchmark << r.new_game);
        // The row before may have left a fade-out running, during which a further start does not
        // begin afresh.
        menu->fade_phase = c_application_state_menu::fade_shown;
        // Values that no row expects for the name, and a mode of 1, so a start must overwrite
        // them. The last row starts nothing and still expects the mode back at 0.
        data.custom_game.save_name = mm_string("unchanged");
        data.custom_game.benchmark = 1;
        // Filled by position: new game comes second and benchmark last here, unlike the order of
        // the row's own fields.
        data.start_options = {r.resume, r.new_game, false, r.benchmark};
        menu->start_from_command_line(data);
        EXPECT_EQ(menu->fade_phase == c_application_state_menu::fade_out, r.starts);
        if (r.starts)
        {
            EXPECT_STREQ(data.custom_game.save_name.c_str(), r.save);
        }
        EXPECT_EQ(data.custom_game.benchmark, r.benchmark_mode);
        // The benchmark runs once.
        if (!r.resume)
        {
            EXPECT_FALSE(data.start_options.benchmark);
        }
        // So does every start: the menu the player comes back to stays.
        EXPECT_FALSE(data.start_options.resume || data.start_options.new_game || data.start_options.benchmark);
    }
}

TEST_F(main_menu_start, commands_during_the_fade_out_do_nothing_and_a_second_start_keeps_the_fade)
{
    data.start_options.new_game = true;
    load();
    steps(10);
    // Ten steps in, a restarted fade would show as a count below 10, which the checks below rely
    // on.
    ASSERT_EQ(menu->fade_step, 10u);
    command(9);
    command(4);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_none));
    EXPECT_EQ(ui_interface().current_view, c_ui_main_menu_interface::view_default);
    // Asks for another game directly, past the command handler. The running fade keeps its count
    // instead of going back to 0.
    menu->start_game_session(data, false, false, mm_string("other"), mm_string(), 1);
    EXPECT_EQ(menu->fade_step, 10u);
    // The same command by the other way in, through the interface's queue, which the step works
    // off. It is refused too, and the fade moves on by one.
    menu->ui.commands.push_back(9);
    steps(1);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_none));
    EXPECT_EQ(menu->fade_step, 11u);
}

TEST_F(main_menu_start, continue_needs_the_resume_saves_scene_file)
{
    // A name is remembered but no such save is on disk, so the button starts disabled.
    data.persistent.resume_save_name = mm_string("my game");
    load();
    EXPECT_FALSE(ui_interface().default_view->continue_button->enabled);
    // Sent although the button is disabled, as the handler checks the save for itself. Finding no
    // scene file, it starts nothing and forgets the name.
    command(3);
    EXPECT_NE(menu->fade_phase, c_application_state_menu::fade_out);
    EXPECT_TRUE(data.persistent.resume_save_name.empty());
    EXPECT_FALSE(ui_interface().default_view->continue_button->enabled);

    put_user_file("saves/my game/scene.xml", "<scene/>");
    // Set again because the refused command cleared it. Building the overlay anew then looks at
    // the disk and enables the button.
    data.persistent.resume_save_name = mm_string("my game");
    menu->build_overlay(platform, data);
    EXPECT_TRUE(ui_interface().default_view->continue_button->enabled);
    command(3);
    EXPECT_EQ(menu->fade_phase, c_application_state_menu::fade_out);
    EXPECT_STREQ(data.custom_game.save_name.c_str(), "my game");
}

TEST_F(main_menu_start, the_camera_swings_about_its_look_at_point)
{
    load();
    c_application_state_menu& m = *menu;
    // Copies of the two points the swing is measured against, so the expected values do not depend
    // on what the swing writes.
    const mm_vec3_f64 from = m.camera_position;
    const mm_vec3_f64 to = m.camera_target;
    // Used as a divisor below, hence the check that the two points are well apart.
    const double base = main_menu_distance(from, to);
    ASSERT_GT(base, 1.0);

    m.swing_camera();
    const mm_vec3_f64& eye = math_mat4_f64_translation(m.camera.transform);
    // The first swing after the load leaves the eye at its starting point.
    EXPECT_NEAR(main_menu_distance(eye, from), 0.0, 1e-6);
    // The third column looks from the eye to the target.
    EXPECT_NEAR(m.camera.transform.m[8], (to.x - from.x) / base, 1e-5);
    // Elements 8 to 10 hold that column's x, y and z. Dividing by the distance makes the expected
    // direction a unit vector.
    EXPECT_NEAR(m.camera.transform.m[9], (to.y - from.y) / base, 1e-5);
    EXPECT_NEAR(m.camera.transform.m[10], (to.z - from.z) / base, 1e-5);

    // Jumps far along the swing instead of running 942 steps. There the eye stands 1.185 times as
    // far from the target and is turned by 0.4 radians.
    m.orbit_step = 942;
    m.swing_camera();
    EXPECT_EQ(m.orbit_step, 943u);
    const mm_vec3_f64& swung = math_mat4_f64_translation(m.camera.transform);
    EXPECT_NEAR(main_menu_distance(swung, to) / base, 1.185, 0.001);
    // The turn about the vertical axis, seen from above.
    const double before = std::atan2(to.x - from.x, to.z - from.z);
    const double after = std::atan2(to.x - swung.x, to.z - swung.z);
    // The remainder brings the difference into -pi to pi. A turn from 3.0 to -2.883 differs by
    // -5.883 but still reads as 0.4.
    EXPECT_NEAR(std::remainder(after - before, 2.0 * M_PI), 0.4, 0.001);
    // A turn about the vertical axis leaves heights alone, so the height over the target grows by
    // the distance's factor. The tolerance is 1% of the starting distance.
    EXPECT_NEAR(swung.y - to.y, (from.y - to.y) * 1.185, 0.01 * base);
}

TEST_F(main_menu_start, the_camera_takes_the_islands_vista_markers_or_the_defaults)
{
    // The draw that picks arid_island_3_7.
    uint32_t seed = 1;
    // The search stops at the first seed that draws this island, so the island must stay among
    // those the menu can pick.
    for (;; ++seed)
    {
        mm_srand(seed);
        if (std::string(menu_scene_island_path(0, mm_rand())) == "data/tiles/arid_island_3_7.xml")
            break;
    }
    // Static because a lambda without captures can read it, unlike the local `seed`. It is
    // assigned separately since a static's initialiser runs once, which would keep an old value if
    // the test is repeated.
    static uint32_t clock_seed;
    clock_seed = seed;
    menu->calendar_seconds = [] { return clock_seed; };
    load();
    ASSERT_STREQ(menu->scene.tile_path.c_str(), "data/tiles/arid_island_3_7.xml");
    // Of each marker kind the one nearest the tile's origin counts, the same lookup that the
    // camera's points are compared with.
    c_scene_object_tile_marker* from = find_nearest_tile_marker(
        menu->scene.tile.tile_markers, c_scene_object_tile_marker::marker_type_vista_from, mm_vec3_f64{0.0, 0.0, 0.0});
    c_scene_object_tile_marker* to = find_nearest_tile_marker(
        menu->scene.tile.tile_markers, c_scene_object_tile_marker::marker_type_vista_to, mm_vec3_f64{0.0, 0.0, 0.0});
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_NEAR(main_menu_distance(menu->camera_position, from->get_world_position()), 0.0, 1e-9);
    EXPECT_NEAR(main_menu_distance(menu->camera_target, to->get_world_position()), 0.0, 1e-9);
    // The markers lie away from the default position, so the two checks above cannot pass on the
    // defaults.
    EXPECT_GT(main_menu_distance(menu->camera_position, mm_vec3_f64{-91.0, 48.3, 20.0}), 1.0);

    // A tile with no markers, which makes the camera fall back to the fixed points.
    const c_scene_tile_definition bare;
    menu->set_camera_points(bare);
    // Compared exactly, so the expected values must be floats widened to double: 48.3f becomes
    // about 48.2999992, which is not the double 48.3.
    EXPECT_EQ(menu->camera_position.x, double(-91.0f));
    EXPECT_EQ(menu->camera_position.y, double(48.3f));
    EXPECT_EQ(menu->camera_position.z, double(20.0f));
    EXPECT_EQ(menu->camera_target.x, double(-39.9f));
    EXPECT_EQ(menu->camera_target.y, double(49.5f));
    EXPECT_EQ(menu->camera_target.z, double(32.6f));
}

TEST_F(main_menu_start, the_first_offered_seed_comes_from_the_sequence_seeded_with_the_load_time)
{
    // A worker's sequence starts at seed 1 unless seeded: a run must not offer the same seed
    // as the last.
    menu->calendar_seconds = [] { return 1765000000u; };
    load();
    // Repeats the load's seeding and takes the first draw. The remainder by 65535 keeps the
    // offered seed between 0 and 65534.
    mm_srand(1765000000u);
    const uint32_t expected = uint32_t(mm_rand()) % 65535;
    // Shows that this load time and the unseeded start give different values; otherwise the match
    // below would prove nothing.
    mm_srand(1);
    EXPECT_NE(uint32_t(mm_rand()) % 65535, expected);
    EXPECT_STREQ(ui_interface().new_game_view->world_seed_text().c_str(), std::to_string(expected).c_str());
}

TEST_F(main_menu_start, the_chooser_lists_the_31_start_bases_in_order_and_the_first_is_island12)
{
    load();
    const c_ui_main_menu_new_game_view& new_game = *ui_interface().new_game_view;
    ASSERT_EQ(new_game.locations.size(), 31u);
    // A reference to the grid's own list, so the clicks further down use the very cards the
    // chooser shows.
    const auto& cards = ui_interface().base_chooser->grid->items;
    ASSERT_EQ(cards.size(), 31u);
    EXPECT_STREQ(new_game.locations.get(0)->tile_path.c_str(), "data/tiles/island12.xml");
    EXPECT_STREQ(new_game.locations.get(0)->map_geometry_path.c_str(), "data/tiles/island12_map_geometry.bin");
    EXPECT_STREQ(new_game.locations.get(0)->display_name.c_str(), localisation_get_text(974).c_str());
    EXPECT_STREQ(new_game.locations.get(2)->tile_path.c_str(), "data/tiles/island_43_multiplayer_base.xml");
    EXPECT_STREQ(new_game.locations.get(30)->tile_path.c_str(), "data/tiles/arid_island_24_3.xml");
    EXPECT_STREQ(new_game.locations.get(30)->description.c_str(), localisation_get_text(2180).c_str());
    using card_t = c_ui_mission_editor_location_selector::location;
    // Compares pointers: each card must refer to the New Game view's own entry at that index, not
    // to an equal copy. The cast relies on the grid holding nothing but location cards.
    for (uint32_t i = 0; i < 31; ++i)
        EXPECT_EQ(static_cast<const card_t*>(cards.get(i))->location_option, new_game.locations.get(i)) << i;

    // No choice: the Career start location the menu chose at load.
    data.persistent.tutorial_completed = true;
    command(1);
    // Starts a game with the base untouched. The result is the Career location, not the first of
    // the list, so the list's order does not set the default.
    command(2);
    EXPECT_STREQ(game_settings_get_game_mode_settings().base_island.c_str(), "data/tiles/arid_island_5_14.xml");

    // The chooser's second base, then its first.
    menu->fade_phase = c_application_state_menu::fade_shown;
    c_ui_element_grid_container& grid = *ui_interface().base_chooser->grid;
    // Stands in for the player's click. Command 31 then opens the chooser, and 32 takes the
    // clicked card and returns to the New Game view.
    grid.clicked_item = cards.get(1);
    command(31);
    EXPECT_EQ(ui_interface().current_view, c_ui_main_menu_interface::view_base_chooser);
    command(32);
    EXPECT_EQ(ui_interface().current_view, c_ui_main_menu_interface::view_new_game);
    EXPECT_EQ(new_game.start_location_row->location, new_game.locations.get(1));
    grid.clicked_item = cards.get(0);
    // Sent without opening the chooser again: command 32 goes by the clicked card, whichever view
    // is showing.
    command(32);
    EXPECT_EQ(new_game.start_location_row->location, new_game.locations.get(0));
    command(2);
    EXPECT_STREQ(game_settings_get_game_mode_settings().base_island.c_str(), "data/tiles/island12.xml");
}

TEST(main_menu_start_entry, an_empty_tile_name_gives_empty_paths)
{
    // An entry may have no tile, as open sea does. Both paths then stay empty instead of being
    // built around an empty name.
    const mission_location_entry entry =
        mission_location_entry_make(mm_string("Open sea"), mm_string(""), mm_string("Water"));
    EXPECT_TRUE(entry.tile_path.empty());
    EXPECT_TRUE(entry.map_geometry_path.empty());
    EXPECT_STREQ(entry.display_name.c_str(), "Open sea");
}

// The load view's pictures are made while the menu runs: a save's tile shows its picture (the
// placeholder, a save having none) after the frames the application runs, which flush the
// state's resources but create none of its textures.
TEST_F(main_menu_start, the_load_views_save_tiles_show_their_pictures)
{
    load();
    put_user_file("saves/harbour/scene.xml", "<scene/>");
    c_ui_main_menu_load_game_view& view = *ui_interface().load_game_view;
    // The save was written after the load, so the view has to read the folder again to list it.
    view.refresh(menu->ui.ctx);
    ui_interface().show_view(menu->ui.ctx, data, c_ui_main_menu_interface::view_load_game);
    for (uint32_t i = 0; i < 40; ++i)
    {
        // Written out instead of using `steps`, whose frame also calls `create_pending`. That call
        // could create the texture and hide a picture that the running menu never makes.
        menu->update_fixed(platform, data);
        menu->update(platform, data);
        menu->resource_manager.flush_and_release(platform.file_system);
    }
    ASSERT_EQ(view.grid->entries.size(), 1u);
    const c_ui_element_file_thumbnail& tile = *view.grid->entries.get(0);
    // Checked in the order the picture comes about: image read, texture object present, then a
    // name from OpenGL, where 0 means no texture.
    ASSERT_TRUE(tile.image_loaded);
    ASSERT_NE(tile.texture, nullptr);
    EXPECT_NE(tile.texture->gl_name, 0u);
}
