/*
 * Drives c_game_state_hud_ui the way a running game would: make_map builds the map screen,
 * init_map queues its GPU work, and the fixture then runs that queue. The tests call the service
 * and read the outcome from the widgets, from the posted events and outgoing requests, or from the
 * pixels of a drawn target. The service remembers the map it made, ignores map calls for a
 * different one, and must cope once its own is deleted. The drawing tests fix a camera first, so
 * that known world points land on known pixels.
 */
#include "engine/audio/c_audio_environment_manager.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_platform_input.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_font.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_camera_data.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_minimised.h"
#include "game/session/map/c_map_render_data.h"
#include "game/ui/c_game_state_hud_ui.h"
#include "game/ui/hud/c_ui_element_hud_interface.h"
#include "game/ui/hud/c_ui_element_hud_mask_image.h"
#include "game/ui/hud/c_ui_element_hud_stats.h"
#include "game/ui/hud/c_ui_element_hud_stats_stat_bar.h"
#include "game/services/items/c_item_data.h"
#include "game/ui/hud/c_ui_element_inventory_bar.h"
#include "game/ui/hud/c_ui_element_minimap_notification_panel.h"
#include "game/ui/hud/c_ui_element_notification.h"
#include "game/ui/hud/c_ui_element_notification_system.h"
#include "game/ui/hud/c_ui_element_text_loading_icon.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"
#include "game/ui/map/c_ui_element_hud_marker.h"
#include "game/ui/map/c_ui_element_map_context_menu.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/ui/map/c_ui_map_purchase_view.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/ui/map/c_ui_map_research_view_button.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/research/research_tree_node.h"
#include "game/world/environment/clock/world_date_time.h"
#include "game/session/map/hud_marker_entry.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/world/tiles/paths/world_path_node.h"

#include "tests/game/ui/map/map_window_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

// The HUD service's map and HUD operations on a map it made, with the running game's
// queues and its deferred GPU queue run as the main thread runs it.
class hud_service_map : public map_window_test
{
protected:
    void SetUp() override
    {
        map_window_test::SetUp();
        // A failed ASSERT in the base's SetUp only leaves that function, so without this check the
        // rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // These settings live outside the fixture, so each test starts by giving them a known
        // value instead of whatever an earlier one left.
        game_settings_get_game_mode_settings().infinite_money = false;
        // Opening and closing the map post to this queue, so the service needs it before any test
        // runs.
        hud.game_to_logic = &events;
        map.reset(hud.make_map(0.1f, 0.1f, 0.2f, 0.2f));
        ASSERT_NE(map, nullptr);
        // Passing this as the user pointer lets the static on_card find its way back to the
        // fixture.
        hud.init_map(*map, platform, manager, pending, data, audio, data.main_font, nullptr, &on_card, this);
        // The count is kept so that a test can show that init_map left work in the queue instead
        // of doing it itself.
        queued_by_init = run_queued_gpu_work();
    }

    void TearDown() override
    {
        // The map goes first, while the context, manager and other base members it was built with
        // still exist.
        map.reset();
        map_window_test::TearDown();
    }

    // The callback is a plain function pointer with a void user value, hence static and the cast.
    // It only records the kind for the tests to compare.
    static void on_card(void* user, int32_t kind) { static_cast<hud_service_map*>(user)->card_kinds.push_back(kind); }

    // The downcast holds because make_map creates a c_mission_map. It must not be used on a map of
    // another type or after map has been reset.
    c_mission_map& screen() { return static_cast<c_mission_map&>(*map); }
    c_ui_element_hud_interface& root() { return *screen().hud_root; }
    mm_ui_context& ctx() { return screen().ui_root.ctx; }

    // The kinds of the events posted since the last call, with the minimised flags.
    std::vector<int32_t> posted(std::vector<bool>* minimised = nullptr)
    {
        std::vector<int32_t> kinds;
        c_event_game_to_logic* e = nullptr;
        while (events.try_pop(e))
        {
            kinds.push_back(e->get_type());
            if (auto* m = dynamic_cast<c_event_game_to_logic_set_map_minimised*>(e); m != nullptr && minimised)
                minimised->push_back(m->minimised != 0);
        }
        delete e;
        return kinds;
    }

    // The map-state requests sent since the last call: their open flags.
    std::vector<bool> map_state_requests()
    {
        mm_queue_owned<c_client_to_server_request> sent;
        data.network.outgoing_requests.take_all(sent);
        std::vector<bool> open;
        for (c_client_to_server_request* r : sent)
            if (auto* state = dynamic_cast<c_client_to_server_request_set_map_state*>(r))
                open.push_back(state->is_map_open);
        return open;
    }

    c_audio_environment_manager audio;
    c_game_state_hud_ui hud;
    std::unique_ptr<c_mission_map_base> map;
    uint32_t queued_by_init = 0;
    std::vector<int32_t> card_kinds;
};

TEST_F(hud_service_map, init_leaves_gpu_work_to_the_owner_and_cards_reach_the_state)
{
    EXPECT_EQ(hud.map_screen, &screen());
    EXPECT_GT(queued_by_init, 0u) << "a worker's init runs no GPU request itself";
    const auto* atlas = dynamic_cast<const c_resource_object_atlas*>(screen().icon_set.atlas.object);
    ASSERT_NE(atlas, nullptr);
    // The texture exists only because SetUp ran the queue after init_map; before that run there
    // would be the atlas object without it.
    EXPECT_NE(atlas->texture, nullptr) << "made by the owner's run";
    EXPECT_FALSE(hud.is_map_open(*map));

    // The third argument is the card's kind, and it has to reach on_card unchanged, exactly once.
    map->notify(mm_string("Title"), mm_string("Text"), 3);
    ASSERT_EQ(card_kinds.size(), 1u);
    EXPECT_EQ(card_kinds[0], 3);
}

TEST_F(hud_service_map, the_logic_events_feed_the_hud_and_the_map_panel)
{
    // The three levels differ, 0.25, 0.5 and 0.75, so a mix-up between the health, oxygen and air
    // bars would show.
    hud.update_health_ui(*map, 1u << 2, 0.25f, 0.5f, true, 0.75f, 1.0f);
    c_ui_element_hud_stats& stats = *root().hud_stats;
    EXPECT_FLOAT_EQ(stats.health_bar->value, 0.25f);
    EXPECT_FLOAT_EQ(stats.oxygen_bar->value, 0.5f);
    EXPECT_FLOAT_EQ(stats.air_bar->value, 0.75f);
    EXPECT_EQ(stats.breathing_equipment, 1u);

    // One call feeds two places: the HUD label gets the bare text and the map panel puts a dollar
    // sign before it. The last argument, 7, is the research readout.
    hud.set_currency_display(*map, mm_string("0"), 0xFF0000DCu, 0xFF0000DCu, 0, 7);
    EXPECT_STREQ(root().currency->money_label->text.c_str(), "0");
    EXPECT_STREQ(screen().panel->money_readout->text.c_str(), "$ 0");
    EXPECT_STREQ(screen().panel->research_readout->text.c_str(), "7");
    hud.show_currency_display(*map, 180);
    EXPECT_EQ(root().currency_timer, 180u);

    // The final false hides the HUD's panel, yet its text is still written, so the date is right
    // when it is shown again. Day 2 and month 0 count from zero and give 03/01.
    hud.set_time_and_date(*map, 3.14159265f, world_date_time{0, 12, 2, 0, 2033}, false);
    EXPECT_FALSE(root().time_date_panel->visible);
    EXPECT_STREQ(root().time_date_panel->calendar->text.c_str(), "03/01/2033");
    EXPECT_STREQ(screen().panel->date_readout->text.c_str(), "03/01/2033");

    // Only slot 4 is filled, and 4 is also the selected slot, so the checks below cover both the
    // copy of the items and the selection.
    c_inventory_item slots[c_ui_element_inventory_bar::slot_count];
    slots[4].item = 5;
    hud.update_inventory(*map, slots, c_ui_element_inventory_bar::slot_count, 4);
    hud.update_inventory_compass(*map, 90);
    EXPECT_EQ(root().inventory_bar->cached_items[4].item, 5u);
    EXPECT_EQ(root().inventory_bar->selected, 4);
    EXPECT_EQ(root().inventory_bar->compass_heading, 90);

    // The last two arguments are the tile's cell: 3 is x and 4 is z.
    hud.set_island_purchase(*map, 250, 1000, 3, 4);
    ASSERT_NE(screen().purchase_tile, nullptr);
    EXPECT_EQ(screen().purchase_tile->cell_x, 3u);
    EXPECT_EQ(screen().purchase_tile->cell_z, 4u);

    // The event's record is freed after the drain: the view keeps the service's copy.
    {
        auto progress = std::make_unique<research_progress>();
        progress->tech_id = 9;
        hud.set_active_research(*map, progress.get());
    }
    ASSERT_NE(screen().panel->research_view->active_research, nullptr);
    EXPECT_EQ(screen().panel->research_view->active_research->tech_id, 9u);
    // Null is a valid argument and means that no research is active; the view's copy goes away.
    hud.set_active_research(*map, nullptr);
    EXPECT_EQ(screen().panel->research_view->active_research, nullptr);
}

TEST_F(hud_service_map, research_buttons_and_completion_cards_come_from_the_library)
{
    component_definition_library library;
    // The node is added through library.nodes as well as to the root. The buttons are built from
    // that list, so their number has to equal its size.
    research_tree_node* tech = library.root.add_child(library.nodes, research_node_kind_technology, 12,
                                                      mm_string(), mm_string("Hulls"), mm_string("hull"), 10);
    hud.build_research_buttons(*map, library);
    EXPECT_EQ(screen().panel->research_view->button_grid->buttons.size(), library.nodes.size());

    // The technology is looked up by its id. 12 is the node added above, so the card points at
    // that very node and not at a copy.
    hud.show_research_complete(*map, 12);
    ASSERT_EQ(root().notification_system->cards.size(), 1u);
    EXPECT_EQ(root().notification_system->cards.get(0)->research_node, tech);
    hud.show_research_complete(*map, 99);
    EXPECT_EQ(root().notification_system->cards.size(), 1u) << "an unknown technology makes no card";
}

TEST_F(hud_service_map, opening_and_closing_tell_the_logic_and_the_server)
{
    std::vector<bool> minimised;
    // view_none opens the map without a view. The event carries a minimised flag, the opposite of
    // open, so opening posts false, while the request to the server carries true.
    hud.open_map_view(*map, c_ui_element_map_interface::view_none);
    EXPECT_TRUE(hud.is_map_open(*map));
    EXPECT_TRUE(map->is_open());
    posted(&minimised);
    EXPECT_EQ(minimised, std::vector<bool>{false});
    EXPECT_EQ(map_state_requests(), std::vector<bool>{true});

    // An offered purchase keeps an open map open and shows its view.
    hud.open_map_view(*map, c_ui_element_map_interface::view_purchase);
    EXPECT_TRUE(hud.is_map_open(*map));
    EXPECT_TRUE(hud.is_map_view_shown(*map));
    EXPECT_TRUE(map->blocks_input());

    hud.close_map(*map);
    EXPECT_FALSE(hud.is_map_open(*map));
    // The list holds just the one false although open_map_view was called again since the last
    // check: opening a map that is already open sends no second request.
    EXPECT_EQ(map_state_requests(), std::vector<bool>{false});
    hud.set_map_open(*map, false);
    EXPECT_TRUE(map_state_requests().empty()) << "already closed";
    hud.set_map_open(*map, true);
    EXPECT_TRUE(hud.is_map_open(*map));

    // The running game's own toggle and close go through the map's base.
    map->close(data, events);
    EXPECT_FALSE(map->is_open());
    map->toggle(data, events);
    EXPECT_TRUE(map->is_open());
}

TEST_F(hud_service_map, input_reaches_the_open_map_unless_photo_mode_took_it)
{
    hud.set_map_open(*map, true);
    mm_platform_cursor cursor;
    cursor.x = 0.25f;
    cursor.y = -0.25f;
    // The return value tells the caller whether the map used the input. It is true here because
    // the map is open and its input is enabled.
    EXPECT_TRUE(hud.map_on_mouse_move(*map, platform, cursor, 0.0f, 0.0f, 0));
    double x = 0.0, z = 0.0;
    EXPECT_TRUE(hud.get_map_cursor(*map, x, z));

    hud.map_open_context_menu(*map, platform, cursor);
    EXPECT_EQ(screen().context_menu->closed, 0);
    // An open context menu is enough to block the game's input, even with no view shown.
    EXPECT_TRUE(map->blocks_input());
    hud.map_close_context_menu(*map);
    EXPECT_NE(screen().context_menu->closed, 0);

    // The pad's back button (flag bit 1) closes a shown view.
    screen().panel->show_view(ctx(), c_ui_element_map_interface::view_dim, true);
    EXPECT_TRUE(hud.map_on_gamepad_button(*map, platform, 1u << 1, 0, 0, 1));
    EXPECT_FALSE(hud.is_map_view_shown(*map));

    // Input is switched off while the map stays open, so the three refusals below come from this
    // switch and not from a closed map.
    hud.set_map_input_enabled(*map, false);
    EXPECT_FALSE(hud.map_on_mouse_move(*map, platform, cursor, 0.0f, 0.0f, 1));
    EXPECT_FALSE(hud.map_on_gamepad_axis(*map, platform, mm_vec2{1.0f, 0.0f}, mm_vec2{0.0f, 1.0f}));
    EXPECT_FALSE(hud.map_on_gamepad_button(*map, platform, 1u << 1, 0, 0, 1));
}

TEST_F(hud_service_map, the_frame_step_updates_the_map_and_sets_the_hud_visibility)
{
    struct row
    {
        c_game_state_hud::frame_visibility shown;
    };
    c_game_state_hud::frame_visibility all;
    all.minimap_notifications = all.stats = all.inventory_bar = all.inventory_key_hints = true;
    all.notifications = all.mask_image = all.controller_icon = all.speaker_icon = true;
    // Two passes, one with the flags set above and one with the defaults, so each part is compared
    // with its flag in both.
    for (const c_game_state_hud::frame_visibility& shown : {all, c_game_state_hud::frame_visibility{}})
    {
        hud.set_frame_visibility(shown);
        EXPECT_EQ(root().minimap_notification_panel->visible != 0, shown.minimap_notifications);
        EXPECT_EQ(root().hud_stats->visible != 0, shown.stats);
        EXPECT_EQ(root().inventory_bar->visible != 0, shown.inventory_bar);
        EXPECT_EQ(root().inventory_bar->show_hints != 0, shown.inventory_key_hints);
        EXPECT_EQ(root().notification_system->visible != 0, shown.notifications);
        EXPECT_EQ(root().mask_image->visible != 0, shown.mask_image);
    }

    // Hidden, the bar stays hidden through its own updates, even while a fresh item label would
    // keep it up (the open map lay under a bar that showed itself again); shown, it is back.
    c_ui_element_inventory_bar& bar = *root().inventory_bar;
    // Putting an item in a slot gives the bar a fresh label, which is the case where its own
    // update would want to show it.
    bar.set_slot(ctx(), 2, c_inventory_item(c_item_data::item_equipment_flashlight));
    for (const bool shown : {false, true})
    {
        c_game_state_hud::frame_visibility frame;
        frame.inventory_bar = shown;
        hud.set_frame_visibility(frame);
        // Several updates run because the bar's own step could bring it back on a later frame than
        // the one that hid it.
        for (int i = 0; i < 3; ++i)
            bar.update(platform, ctx());
        EXPECT_EQ(bar.visible != 0, shown);
    }

    // This step also hands the game camera to the service. update_markers has no camera argument
    // and depends on the one stored here.
    hud.update_map_frame(*map, platform, data, events, game_camera);
    EXPECT_EQ(hud.marker_camera, &game_camera);
    // The waypoint marker follows the frame's blend between its two positions.
    c_ui_element_hud_marker& marker = *screen().waypoint_marker;
    // The two positions lie 20 m either side of x = 0, so blends of 0 and 1 must give different
    // places on screen.
    marker.world_position = mm_vec3_f64{-20.0, 0.0, -100.0};
    marker.previous_position = mm_vec3_f64{20.0, 0.0, -100.0};
    hud.update_markers(ctx(), 0.0f);
    const float at_tick = marker.x;
    // Written again so that the second pass blends the same pair whatever the first one did to it.
    marker.previous_position = mm_vec3_f64{20.0, 0.0, -100.0};
    hud.update_markers(ctx(), 1.0f);
    EXPECT_NE(marker.x, at_tick);
    bool camera_posted = false;
    // Other events may be posted in the same frame, so the check looks for one kind among them
    // instead of comparing the whole list.
    for (int32_t kind : posted())
        camera_posted = camera_posted || kind == c_event_game_to_logic_set_map_camera_data::event_kind;
    EXPECT_TRUE(camera_posted) << "the map's frame update ran";
}

TEST_F(hud_service_map, the_map_screen_draws_through_the_service)
{
    mm_resource_target* target = manager.create_target(1280, 720, 4, 0, "map screen");
    hud.set_map_open(*map, true);
    c_mission_map& m = screen();
    // Following is turned off so that the camera stays where the next lines put it.
    m.follow_player = 0;
    math_mat4_f64_translation(m.map_camera.transform) = mm_vec3_f64{0.0, 200.0, 0.0};
    m.map_camera.set_extents(-100.0f * platform.aspect, 100.0f * platform.aspect, -100.0f, 100.0f);
    // A marker of the frame's map record, 30 m east of the centre; no grid.
    c_map_render_data frame;
    frame.map_flags[0] = 0;
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = mm_vec3_f64{30.0, 0.0, 0.0};
    frame.icons.add_marker(nullptr, at, 0xff0000ffu);
    begin_drawing(*target);
    hud.render_map_screen(*map, platform, frame, nullptr);
    // The projection is read after the draw, so it uses the camera as the draw left it. It runs
    // from -1 to 1 on both axes; 0, 0 becomes pixel 640, 360.
    const mm_vec2 p = m.map_camera.project_point(mm_vec3_f64{30.0, 0.0, 0.0});
    const int px = int((p.x * 0.5f + 0.5f) * 1280.0f);
    const int py = int((p.y * 0.5f + 0.5f) * 720.0f);
    int painted = 0;
    for (int y = py - 6; y <= py + 6; ++y)
        for (int x = px - 6; x <= px + 6; ++x)
        {
            const std::array<uint8_t, 4> c = pixel(x, y);
            // A pixel counts as painted when red or green differs from the ocean by more than 4,
            // which leaves room for rounding. The 13 by 13 window allows for the marker's shape
            // not covering its exact centre.
            painted += (std::abs(c[0] - ocean.r) > 4 || std::abs(c[1] - ocean.g) > 4) ? 1 : 0;
        }
    EXPECT_GT(painted, 0) << "the record's marker drew with the map's camera";
}

TEST_F(hud_service_map, a_monitors_map_draws_at_its_target_size_with_its_camera)
{
    mm_resource_target* target = manager.create_target(256, 128, 4, 0, "monitor map");
    // The record as a script's drawMap leaves it: the view's size in metres; the pass gives
    // the target's pixels.
    c_map_render_data monitor;
    monitor.map_flags[0] = monitor.map_flags[1] = 0;
    monitor.width = 200.0f;
    monitor.height = 100.0f;
    monitor.aspect = 2.0f;
    monitor.icons.target_width = 256.0f;
    monitor.icons.target_height = 128.0f;
    monitor.icons.target_aspect = 2.0f;
    // A quarter turn about x points the camera straight down; it then hangs 200 m above 500, 500.
    math_mat4_f64_set_rotation_x(monitor.camera.transform, 3.14159265358979 / 2.0);
    math_mat4_f64_translation(monitor.camera.transform) = mm_vec3_f64{500.0, 200.0, 500.0};
    // 200 m across 256 pixels is 1.28 pixels per metre, and 100 m down 128 pixels is the same, so
    // shapes are not stretched.
    monitor.camera.set_extents(-100.0f, 100.0f, -50.0f, 50.0f);
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = mm_vec3_f64{500.0, 0.0, 500.0};
    monitor.icons.add_marker(nullptr, at, 0xff0000ffu);
    begin_drawing(*target);
    // The pixel positions below count on the drawing filling the whole 256 by 128 target.
    glViewport(0, 0, 256, 128);
    // A fill layer west of the centre, in the script's land colour.
    c_tile_map_geometry_layer land;
    // In the layer's own space the land runs from x -90 to -40. The record's offset of 500 moves
    // it to 410 to 460, the bounds it is inserted with below.
    for (const mm_vec3& v : {mm_vec3{-90.0f, 0.0f, -40.0f}, mm_vec3{-40.0f, 0.0f, -40.0f},
                             mm_vec3{-40.0f, 0.0f, 40.0f}, mm_vec3{-90.0f, 0.0f, 40.0f}})
        land.vertices.push_back(v);
    for (uint16_t i : {0, 1, 2, 0, 2, 3})
        land.indices.push_back(i);
    c_resource_handle fill;
    // The upload only goes into the pending queue. It has to be run, and the resources created and
    // flushed, before render_map can draw from them.
    land.upload(pending, fill);
    pending.execute_all(manager);
    manager.create_pending(files);
    manager.flush_and_release(files);
    auto* layer = new map_geometry_layer_record();
    layer->transform.m[12] = 500.0f;
    layer->transform.m[14] = 500.0f;
    layer->geometry = fill.object;
    c_map_render_data world;
    world.geometry_layers[0].insert({410.0f, 460.0f}, {460.0f, 540.0f}, layer);
    const mm_color8 script_land{200, 30, 40, 255};
    // The colour is set on the monitor's record while the geometry comes from the world's, so the
    // same land can look different on each monitor.
    monitor.terrain_colours[c_map_render_data::terrain_land] = script_land;
    target->bind_and_clear(ocean, false);
    // The first record supplies the camera, colours and icons, the second the land. No map is
    // passed, so this drawing does not depend on the map screen.
    hud.render_map(monitor, &world);
    int painted = 0;
    // The camera's centre is pixel 128, 64, and the window reaches 6 pixels from it each way.
    for (int y = 58; y <= 70; ++y)
        for (int x = 122; x <= 134; ++x)
        {
            const std::array<uint8_t, 4> c = pixel(x, y);
            painted += (std::abs(c[0] - ocean.r) > 4 || std::abs(c[1] - ocean.g) > 4) ? 1 : 0;
        }
    EXPECT_GT(painted, 0) << "the marker at the monitor camera's centre";
    // The view starts at x = 400, so the land covers columns (410 - 400) * 1.28 = 12.8 to (460 -
    // 400) * 1.28 = 76.8. Column 40 is well inside it.
    const std::array<uint8_t, 4> west = pixel(40, 64);
    EXPECT_NEAR(west[0], script_land.r, 4) << "the land in the script's colour";
    EXPECT_NEAR(west[1], script_land.g, 4);

    // Twice the view in metres on the same target: the marker keeps its width in pixels
    // (the land ends left of the columns counted).
    const auto marker_width = [&] {
        int columns = 0;
        // Counting starts at column 90, to the right of the land's edge at 76.8, so only the
        // marker can add to the sum.
        for (int x = 90; x < 166; ++x)
        {
            const std::array<uint8_t, 4> c = pixel(x, 64);
            columns += (std::abs(c[0] - ocean.r) > 4 || std::abs(c[1] - ocean.g) > 4) ? 1 : 0;
        }
        return columns;
    };
    const int near_width = marker_width();
    monitor.width = 400.0f;
    monitor.height = 200.0f;
    // The extents have to follow width and height. At 400 m the scale drops to 0.64 pixels per
    // metre, so a marker sized in metres would come out half as wide.
    monitor.camera.set_extents(-200.0f, 200.0f, -100.0f, 100.0f);
    target->bind_and_clear(ocean, false);
    // A null world is allowed: the marker is drawn without any land.
    hud.render_map(monitor, nullptr);
    // Needed for the next check to mean anything: a marker of 4 pixels shrunk to 2 would still
    // pass with a tolerance of 2.
    EXPECT_GT(near_width, 4);
    EXPECT_NEAR(marker_width(), near_width, 2);
    // Destroying is queued like uploading, so the queue has to run once more before the test ends.
    pending.destroy_object(fill);
    pending.execute_all(manager);
    EXPECT_FALSE(map->is_open()) << "the map screen stays closed";
}

// The map screen with the logic's geometry record: each layer in its own colour, in the
// drawing order (fill first, grass over it), framed by the frame's record.
TEST_F(hud_service_map, the_land_layers_of_the_logics_record_draw_under_the_frames_items)
{
    mm_resource_target* target = manager.create_target(1280, 720, 4, 0, "map land");
    hud.set_map_open(*map, true);
    c_mission_map& m = screen();
    m.follow_player = 0;
    math_mat4_f64_translation(m.map_camera.transform) = mm_vec3_f64{1000.0, 200.0, 0.0};
    m.map_camera.set_extents(-100.0f * platform.aspect, 100.0f * platform.aspect, -100.0f, 100.0f);
    // Two squares in tile space: the fill 60 m across, the grass 20 m across.
    const auto square = [](float half) {
        c_tile_map_geometry_layer layer;
        for (const mm_vec3& v : {mm_vec3{-half, 0.0f, -half}, mm_vec3{half, 0.0f, -half}, mm_vec3{half, 0.0f, half},
                                 mm_vec3{-half, 0.0f, half}})
            layer.vertices.push_back(v);
        // Two triangles share the diagonal from corner 0 to corner 2 and together fill the square.
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            layer.indices.push_back(i);
        return layer;
    };
    c_resource_handle fill;
    c_resource_handle grass;
    square(30.0f).upload(pending, fill);
    square(10.0f).upload(pending, grass);
    // Runs before place is called, because place copies handle.object into the record.
    pending.execute_all(manager);
    c_map_render_data geometry;
    const auto place = [&](uint32_t layer, const c_resource_handle& handle) {
        auto* record = new map_geometry_layer_record();
        // Moves the squares, built around 0, to x = 1000 under the camera. The wide bounds in the
        // insert keep the record inside any view used here.
        record->transform.m[12] = 1000.0f;
        record->geometry = handle.object;
        geometry.geometry_layers[layer].insert({500.0f, -500.0f}, {1500.0f, 500.0f}, record);
    };
    place(0, fill);
    place(1, grass);
    c_map_render_data frame;
    frame.map_flags[0] = 0;
    // Layer 0 is drawn with entry 6 and layer 1 with entry 2. The colours come from the frame's
    // record, not from the record holding the geometry.
    frame.icons.palette[6] = mm_color8{208, 208, 198, 255};
    frame.icons.palette[2] = mm_color8{164, 184, 117, 255};
    begin_drawing(*target);
    hud.render_map_screen(*map, platform, frame, &geometry);
    const auto colour_at = [&](double x, double z) {
        const mm_vec2 p = m.map_camera.project_point(mm_vec3_f64{x, 0.0, z});
        return pixel(int((p.x * 0.5f + 0.5f) * 1280.0f), int((p.y * 0.5f + 0.5f) * 720.0f));
    };
    const auto near = [](const std::array<uint8_t, 4>& c, mm_color8 want) {
        return std::abs(c[0] - want.r) < 4 && std::abs(c[1] - want.g) < 4 && std::abs(c[2] - want.b) < 4;
    };
    // The three points go outwards: 0 m from the centre is inside both squares, 20 m is past the
    // grass's 10 but within the fill's 30, and 60 m is past both.
    EXPECT_TRUE(near(colour_at(1000.0, 0.0), frame.icons.palette[2])) << "grass over the fill";
    EXPECT_TRUE(near(colour_at(1020.0, 20.0), frame.icons.palette[6])) << "the fill around it";
    EXPECT_TRUE(near(colour_at(1060.0, 0.0), ocean)) << "ocean beyond the tile's land";
    pending.destroy_object(fill);
    pending.destroy_object(grass);
    pending.execute_all(manager);
}

// The developer drawing of the ocean path graph: a link drawn only under its flag.
TEST_F(hud_service_map, debug_drawing_shows_the_path_graph_under_its_flag)
{
    platform.line_program.create(files);
    mm_vf_pos* ends = platform.line_buffer.vertices();
    // Both ends are written before the buffer is created, so that they are part of what it
    // uploads.
    ends[0] = {0.0f, 0.0f, 0.0f};
    ends[1] = {1.0f, 1.0f, 1.0f};
    platform.line_buffer.create(files);
    ASSERT_TRUE(platform.line_program.usable());
    mm_resource_target* target = manager.create_target(1280, 720, 4, 0, "map debug");
    hud.set_map_open(*map, true);
    c_mission_map& m = screen();
    math_mat4_f64_translation(m.map_camera.transform) = mm_vec3_f64{0.0, 200.0, 0.0};
    m.map_camera.set_extents(-100.0f * platform.aspect, 100.0f * platform.aspect, -100.0f, 100.0f);
    // No map draw comes before the debug drawing here, so the camera has to be brought up to date
    // by hand before it is used and projected.
    m.map_camera.update(platform.aspect);
    manager.create_pending(files);
    manager.flush_and_release(files);
    c_scene world;
    auto* west = new world_path_node();
    west->x = -50.0f;
    auto* east = new world_path_node();
    east->x = 50.0f;
    // A link goes one way only, so the pair needs two calls.
    world_path_node::link(west, east);
    world_path_node::link(east, west);
    // The nodes are found through this index by area, and each gets a box 2 m wide around its
    // position.
    world.tile_layout.node_index.insert({-51.0f, -1.0f}, {-49.0f, 1.0f}, west);
    world.tile_layout.node_index.insert({49.0f, -1.0f}, {51.0f, 1.0f}, east);
    const auto painted_on_link = [&](uint32_t flags) {
        const mm_color8 black{0, 0, 0, 255};
        // On a black background, any red above 0 must come from the line.
        target->bind_and_clear(black, false);
        hud.render_map_debug(*map, platform, world.tile_layout, flags);
        int painted = 0;
        const mm_vec2 p = m.map_camera.project_point(mm_vec3_f64{0.0, 0.0, 0.0});
        const int px = int((p.x * 0.5f + 0.5f) * 1280.0f);
        const int py = int((p.y * 0.5f + 0.5f) * 720.0f);
        // The link runs from x -50 to 50 through the origin, so it crosses the centre column; five
        // rows allow for the thin line falling a pixel off.
        for (int y = py - 2; y <= py + 2; ++y)
            painted += pixel(px, y)[0] > 0 ? 1 : 0;
        return painted;
    };
    EXPECT_EQ(painted_on_link(0), 0);
    EXPECT_GT(painted_on_link(0x20000u), 0) << "the link between the two nodes";
    platform.line_program.release_gl();
    platform.line_buffer.release_gl();
}

TEST_F(hud_service_map, the_keypad_reads_the_waypoint_and_the_look_stick_zooms)
{
    double x = 0.0, z = 0.0;
    EXPECT_FALSE(hud.get_map_waypoint(*map, x, z)) << "no waypoint yet";
    hud.set_map_open(*map, true);
    // 0, 0 is the middle of the screen. The reading must match the position the map stored,
    // whatever world point that is.
    screen().set_waypoint_at_screen(platform, mm_vec2{0.0f, 0.0f});
    EXPECT_TRUE(hud.get_map_waypoint(*map, x, z));
    EXPECT_DOUBLE_EQ(x, screen().waypoint_position.x);
    EXPECT_DOUBLE_EQ(z, screen().waypoint_position.z);

    // The pad's look stick zooms the open map out; the cursor stick alone leaves the zoom.
    const float before = screen().zoom_target;
    // The first stick moves the cursor and the second zooms. One call with the second at full y
    // multiplies the target by 1.05, so 100 would become 105.
    EXPECT_TRUE(hud.map_on_gamepad_axis(*map, platform, mm_vec2{0.0f, 0.0f}, mm_vec2{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(screen().zoom_target, before * 1.05f);
    // The call still reports the input as used, yet the zoom stays at the value of the previous
    // step.
    EXPECT_TRUE(hud.map_on_gamepad_axis(*map, platform, mm_vec2{1.0f, 0.0f}, mm_vec2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(screen().zoom_target, before * 1.05f);
}

TEST_F(hud_service_map, mission_markers_follow_the_frames_map_objects)
{
    // Gives the service its marker camera, which the update_markers call further down needs.
    hud.update_map_frame(*map, platform, data, events, game_camera);
    c_mission_map& m = screen();
    mm_queue<hud_marker_entry> entries;
    const auto add = [&](int32_t kind, const char* label, double x) {
        hud_marker_entry& entry = entries.push_back(hud_marker_entry());
        entry.kind = kind;
        entry.label = mm_string(label);
        entry.position = mm_vec3_f64{x, 0.0, -100.0};
    };
    add(0, "Rescue", 10.0);
    add(5, "Fire", -10.0);
    // The list is the full set for the frame, not a change to it: markers are added, kept or
    // removed until they match it.
    hud.set_mission_markers(*map, entries);
    ASSERT_EQ(m.mission_markers.size(), 2u);
    EXPECT_EQ(m.active_mission_index, 0);
    EXPECT_EQ(m.mission_markers_shown, 1) << "closed, with 3D waypoints on";
    EXPECT_EQ(m.mission_markers.get(1)->kind, 5u);
    EXPECT_STREQ(m.mission_markers.get(0)->label_text.c_str(), "Rescue");
    EXPECT_DOUBLE_EQ(m.mission_markers.get(1)->world_position.x, -10.0);
    EXPECT_TRUE(m.mission_markers.get(0)->visible);
    // Placed in the 3D view by the frame's marker pass: the two on either side of the centre.
    hud.update_markers(ctx(), 1.0f);
    // The entries lie at x 10 and -10, so their screen positions have opposite signs and the
    // product is negative.
    EXPECT_LT(m.mission_markers.get(0)->x * m.mission_markers.get(1)->x, 0.0f);

    // An object gone: its marker goes with it; none left: no active mission, none shown.
    c_ui_element_hud_marker* first = m.mission_markers.get(0);
    // Drops the last entry, Fire. The pointer compared below shows that the marker for Rescue is
    // kept and not built anew.
    entries.pop_back();
    hud.set_mission_markers(*map, entries);
    ASSERT_EQ(m.mission_markers.size(), 1u);
    EXPECT_EQ(m.mission_markers.get(0), first);
    entries.clear();
    hud.set_mission_markers(*map, entries);
    EXPECT_TRUE(m.mission_markers.empty());
    // -1 stands for no active mission, so code that uses the index has to test for it first.
    EXPECT_EQ(m.active_mission_index, -1);

    // While the map is open the markers stay hidden.
    add(3, "Here", 0.0);
    hud.set_map_open(*map, true);
    // Each change of state is followed by a new call, and the visible flag is read only after it.
    hud.set_mission_markers(*map, entries);
    EXPECT_FALSE(m.mission_markers.get(0)->visible);
    hud.set_map_open(*map, false);
    hud.set_mission_markers(*map, entries);
    EXPECT_TRUE(m.mission_markers.get(0)->visible);
    game_settings_get_difficulty_settings().show_3d_waypoints = false;
    hud.set_mission_markers(*map, entries);
    EXPECT_FALSE(m.mission_markers.get(0)->visible) << "3D waypoints off";
}

// A map the service did not make (a game state's own) gets no map operation.
class hud_service_other_map final : public c_mission_map_base
{
public:
    void notify(const mm_string&, const mm_string&, int32_t) override {}
    void notify_reward(const mm_queue<mission_reward_record>&) override {}
};

TEST_F(hud_service_map, a_map_it_did_not_make_is_left_alone)
{
    hud_service_other_map other;
    // Each call has to be harmless: no event is posted and the queries answer false. Casting this
    // map to c_mission_map would be undefined, so the service must compare before it casts.
    hud.update_map_frame(other, platform, data, events, game_camera);
    hud.set_map_open(other, true);
    hud.update_health_ui(other, 1, 0.5f, 0.5f, false, 0.5f, 0.5f);
    EXPECT_TRUE(posted().empty());
    EXPECT_FALSE(hud.is_map_open(other));
    EXPECT_FALSE(hud.is_map_view_shown(other));
    EXPECT_FALSE(hud.map_on_gamepad_button(other, platform, 1, 0, 0, 1));
    EXPECT_FALSE(hud.is_map_open(*map)) << "its own map untouched";

    // Its own map deleted by the state that owned it: the frame's calls find no map.
    map.reset();
    // Deleting the map also clears the service's pointer to it, so no dangling address is left for
    // the two calls below. TearDown resets map again, which does nothing on an empty pointer.
    EXPECT_EQ(hud.map_screen, nullptr);
    hud.set_frame_visibility(c_game_state_hud::frame_visibility{});
    mm_ui_context spare;
    hud.update_markers(spare, 0.5f);
}

TEST_F(hud_service_map, the_loading_icon_sits_centred_with_its_text)
{
    mm_ui_element* made = hud.make_loading_icon(ctx(), screen().ui_root, mm_string("SPAWNING"));
    ASSERT_NE(made, nullptr);
    auto& icon = *static_cast<c_ui_element_text_loading_icon*>(made);
    EXPECT_EQ(icon.anchor, 4u);
    EXPECT_STREQ(icon.text->text.c_str(), "SPAWNING");
    // Text and spinner span equally either side of the centre, also after a new text.
    const auto centre_of = [&] { return icon.x + 0.5f * (icon.width + 0.05f + icon.height); };
    EXPECT_NEAR(centre_of(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(icon.y, -0.5f * icon.height);
    hud.set_loading_icon_text(ctx(), icon, mm_string("PLEASE WAIT A LITTLE LONGER"));
    EXPECT_STREQ(icon.text->text.c_str(), "PLEASE WAIT A LITTLE LONGER");
    // A longer text widens the block, so x must have moved left by half the growth for the centre
    // to stay at 0.
    EXPECT_NEAR(centre_of(), 0.0f, 1e-6f);

    // The saving indicator keeps its corner.
    auto& saving = *static_cast<c_ui_element_text_loading_icon*>(hud.make_saving_icon(ctx(), screen().ui_root));
    const float corner = saving.x;
    // The same call must not centre this icon: the service has to tell the two kinds apart and
    // change only the text here.
    hud.set_loading_icon_text(ctx(), saving, mm_string("Saving game..."));
    EXPECT_FLOAT_EQ(saving.x, corner);
}

} // namespace
