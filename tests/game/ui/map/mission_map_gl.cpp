#include "engine/net/transport/c_network_player.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_platform_input.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_font.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "engine/render/mm_resource_target.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/map/c_map_render_list.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_map_get_hover_data.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_play_sound_global.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_camera_data.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_lod.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_minimised.h"
#include "game/ui/map/c_mission_map.h"
#include "game/ui/map/c_ui_element_hud_marker.h"
#include "game/ui/map/c_ui_element_map_context_menu.h"
#include "game/ui/map/c_ui_element_map_coordinates.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/ui/map/c_ui_map_tooltip.h"
#include "game/vehicle/definitions/research/research_tree_node.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/world/tiles/tile_library_entry.h"

#include "tests/game/ui/map/map_window_fixture.h"

#include "support/ui_click_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

// What the map posted for the logic, in order.
struct posted_event
{
    int32_t kind = 0;
    std::unique_ptr<c_event_game_to_logic> event;
};

// The map controller on the running game's queues, with the client's request queue.
class mission_map : public map_window_test
{
protected:
    void SetUp() override
    {
        map_window_test::SetUp();
        if (HasFatalFailure())
            return;
        game_settings_get_difficulty_settings().fast_travel = true;
        game_settings_get_difficulty_settings().teleport_vehicle = true;
        map = std::make_unique<c_mission_map>(0.1f, 0.1f, 0.2f, 0.2f);
        map->init(platform, manager, pending, data, nullptr);
        queued_by_init = run_queued_gpu_work();
        take_events();
    }

    void TearDown() override
    {
        map.reset();
        map_window_test::TearDown();
    }

    std::vector<posted_event> take_events()
    {
        std::vector<posted_event> out;
        c_event_game_to_logic* holder = nullptr;
        while (events.try_pop(holder))
        {
            out.push_back({holder->get_type(), nullptr});
            // The queue deletes the holder's event at the next pop: copy what the tests read.
            if (auto* e = dynamic_cast<c_event_game_to_logic_set_map_minimised*>(holder))
            {
                auto* copy = new c_event_game_to_logic_set_map_minimised;
                copy->minimised = e->minimised;
                out.back().event.reset(copy);
            }
            else if (auto* e = dynamic_cast<c_event_game_to_logic_play_sound_global*>(holder))
            {
                auto* copy = new c_event_game_to_logic_play_sound_global;
                copy->sound_id = e->sound_id;
                out.back().event.reset(copy);
            }
            else if (auto* e = dynamic_cast<c_event_game_to_logic_set_map_camera_data*>(holder))
            {
                auto* copy = new c_event_game_to_logic_set_map_camera_data;
                copy->view_rect = e->view_rect;
                copy->camera.transform = e->camera.transform;
                out.back().event.reset(copy);
            }
        }
        delete holder;
        return out;
    }

    static int count_kind(const std::vector<posted_event>& list, int32_t kind)
    {
        int count = 0;
        for (const posted_event& e : list)
            count += e.kind == kind ? 1 : 0;
        return count;
    }

    template <class E>
    static const E* find(const std::vector<posted_event>& list)
    {
        for (const posted_event& e : list)
            if (auto* found = dynamic_cast<const E*>(e.event.get()))
                return found;
        return nullptr;
    }

    mm_queue_owned<c_client_to_server_request> take_requests()
    {
        mm_queue_owned<c_client_to_server_request> out;
        client.outgoing_requests.take_all(out);
        return out;
    }

    void command(uint32_t id) { map->handle_ui_command(platform, client, id, events); }
    void update() { map->update(platform, client, events, game_camera); }

    // Sounds posted since the last take, and nothing else of interest.
    std::vector<int32_t> sounds()
    {
        std::vector<int32_t> out;
        for (const posted_event& e : take_events())
            if (auto* sound = dynamic_cast<const c_event_game_to_logic_play_sound_global*>(e.event.get()))
                out.push_back(sound->sound_id);
        return out;
    }

    mm_network_api client;
    std::unique_ptr<c_mission_map> map;
    uint32_t queued_by_init = 0;
};

TEST_F(mission_map, init_makes_every_resource_before_the_first_frame)
{
    EXPECT_GT(queued_by_init, 0u) << "the icon set's requests wait for the owner's run";
    const auto* atlas = dynamic_cast<const c_resource_object_atlas*>(map->icon_set.atlas.object);
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->texture, nullptr);
    for (uint32_t slot = 0; slot < c_map_icon_set::slot_count; ++slot)
    {
        const auto* icon = dynamic_cast<const c_resource_object_geometry*>(map->icon_set.icons[slot].object);
        ASSERT_NE(icon, nullptr) << slot;
        EXPECT_NE(icon->geometry, nullptr) << slot;
    }
    manager.create_pending(files);
    for (const mm_material* material : {static_cast<const mm_material*>(&map->basic_material),
                                        static_cast<const mm_material*>(&map->texture_material),
                                        static_cast<const mm_material*>(&map->fog_material),
                                        static_cast<const mm_material*>(&map->environment_material)})
    {
        ASSERT_NE(material->program, nullptr);
        EXPECT_TRUE(material->program->usable());
    }
    for (const char* name : {"tooltip_arrow_down", "tooltip_arrow_up", "checkbox_cross", "main_ui_testicon", "dot",
                             "waypoint", "circle", "playercircle", "survivor", "firemarker", "icemarker",
                             "delivery_object", "mission", "questionmark", "dashedcircle"})
        EXPECT_NE(map->ui_root.ctx.find_sprite(mm_string(name)), nullptr) << name;
    EXPECT_TRUE(map->minimised);
    EXPECT_FALSE(map->panel->visible);
    EXPECT_FALSE(map->waypoint_marker->visible);
    EXPECT_TRUE(map->hud_root->visible);
    EXPECT_EQ(map->active_mission_index, -1);
}

TEST_F(mission_map, toggle_and_close_tell_the_logic_and_the_server)
{
    map->toggle(platform, client, events);
    auto posted = take_events();
    ASSERT_NE(find<c_event_game_to_logic_set_map_minimised>(posted), nullptr);
    EXPECT_EQ(find<c_event_game_to_logic_set_map_minimised>(posted)->minimised, 0);
    auto requests = take_requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.get(0)->kind, 67u);
    EXPECT_TRUE(static_cast<c_client_to_server_request_set_map_state*>(requests.get(0))->is_map_open);
    EXPECT_TRUE(map->panel->visible);

    map->close(platform, client, events);
    requests = take_requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(static_cast<c_client_to_server_request_set_map_state*>(requests.get(0))->is_map_open);
    EXPECT_EQ(find<c_event_game_to_logic_set_map_minimised>(take_events())->minimised, 1);
    EXPECT_FALSE(map->panel->visible);

    // Closed already: the logic hears it again, the server does not.
    map->close(platform, client, events);
    EXPECT_EQ(take_requests().size(), 0u);
    EXPECT_NE(find<c_event_game_to_logic_set_map_minimised>(take_events()), nullptr);
}

// Whatever was open over the map closes with it, by the toggle or by close: opened again, the
// map shows neither its right-click menu nor a view such as the dimming backdrop.
TEST_F(mission_map, closing_the_map_closes_its_right_click_menu_and_its_views)
{
    for (const bool by_toggle : {true, false})
    {
        SCOPED_TRACE(by_toggle ? "toggled shut" : "closed");
        map->toggle(platform, client, events);
        ASSERT_FALSE(map->minimised);
        map->panel->show_view(map->ui_root.ctx, c_ui_element_map_interface::view_dim, true);
        map->open_context_menu(platform, mm_vec2{0.0f, 0.0f});
        ASSERT_EQ(map->context_menu->closed, 0);
        if (by_toggle)
            map->toggle(platform, client, events);
        else
            map->close(platform, client, events);
        map->toggle(platform, client, events);
        ASSERT_FALSE(map->minimised);
        EXPECT_NE(map->context_menu->closed, 0);
        EXPECT_EQ(map->panel->current_view, c_ui_element_map_interface::view_none);
        map->close(platform, client, events);
        take_events();
        take_requests();
    }
}

TEST_F(mission_map, minimised_it_sends_the_minimap_camera_and_opened_it_jumps_to_the_player)
{
    math_mat4_f64_translation(map->player_transform) = mm_vec3_f64{5000.0, 2.0, -3000.0};
    update();
    auto posted = take_events();
    EXPECT_EQ(count_kind(posted, 6), 0) << "no view distance while closed";
    const auto* camera = find<c_event_game_to_logic_set_map_camera_data>(posted);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->view_rect.x, -250.0f);
    EXPECT_FLOAT_EQ(camera->view_rect.y, 250.0f);
    EXPECT_FLOAT_EQ(camera->view_rect.z, -250.0f);
    EXPECT_FLOAT_EQ(camera->view_rect.w, 250.0f);
    EXPECT_DOUBLE_EQ(math_mat4_f64_translation(camera->camera.transform).x, 5000.0);

    map->toggle(platform, client, events);
    take_events();
    update();
    const mm_vec3_f64& at = math_mat4_f64_translation(map->map_camera.transform);
    EXPECT_DOUBLE_EQ(at.x, 5000.0);
    EXPECT_DOUBLE_EQ(at.z, -3000.0);
    posted = take_events();
    EXPECT_EQ(count_kind(posted, 6), 1) << "the view distance while open";
    const float half = map->zoom;
    EXPECT_FLOAT_EQ(find<c_event_game_to_logic_set_map_camera_data>(posted)->view_rect.w, half);
}

TEST_F(mission_map, the_hover_answer_drives_the_tooltip_and_the_cursor)
{
    map->toggle(platform, client, events);
    map->hover.kind = 10;
    map->hover.value = 250;
    update();
    EXPECT_TRUE(map->map_tooltip->shown);
    EXPECT_STREQ(map->map_tooltip->content_element->title->text.c_str(), "PROPERTY FOR SALE\n$250");
    EXPECT_TRUE(map->cursor_dot->visible);
    EXPECT_FALSE(map->cursor_ring->visible);

    map->hover.kind = 1;
    map->hover.store_values[0] = 12;
    map->hover.store_values[2] = std::bit_cast<int32_t>(3.5f);
    update();
    const std::string detail = map->map_tooltip->content_element->detail->text.c_str();
    EXPECT_NE(detail.find("CLICK TO TRAVEL HERE"), std::string::npos) << detail;
    EXPECT_NE(detail.find("COAL: 12"), std::string::npos) << detail;
    EXPECT_NE(detail.find("DIESEL: 35.0L"), std::string::npos) << detail;

    map->hover.kind = 0;
    update();
    EXPECT_FALSE(map->map_tooltip->shown) << "slid out";
    EXPECT_TRUE(map->cursor_ring->visible);
    EXPECT_FALSE(map->cursor_dot->visible);
}

TEST_F(mission_map, the_wheel_keeps_the_zoom_in_range_and_a_view_stops_drag_and_wheel)
{
    map->toggle(platform, client, events);
    update();
    mm_platform_cursor cursor;
    cursor.x = 0.5f;
    cursor.y = -0.25f;
    // At the lower limit a zoom-in step changes nothing, not even the target.
    const mm_vec3_f64 target = map->camera_target;
    map->on_mouse_move(platform, cursor, 0.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(map->zoom_target, 100.0f);
    EXPECT_DOUBLE_EQ(map->camera_target.x, target.x);
    EXPECT_DOUBLE_EQ(map->camera_target.z, target.z);
    // Out by a step: the point under the cursor stays put.
    map->on_mouse_move(platform, cursor, 0.0f, 0.0f, -1);
    EXPECT_FLOAT_EQ(map->zoom_target, 100.0f / 0.9f);
    EXPECT_NE(map->camera_target.x, target.x);
    for (int i = 0; i < 200; ++i)
        map->on_mouse_move(platform, cursor, 0.0f, 0.0f, -3);
    EXPECT_FLOAT_EQ(map->zoom_target, 100000.0f);

    // A view open: neither drag nor wheel acts.
    map->panel->show_view(map->ui_root.ctx, c_ui_element_map_interface::view_dim, true);
    const mm_vec3_f64 before = math_mat4_f64_translation(map->map_camera.transform);
    cursor.held[0] = 1;
    map->on_mouse_move(platform, cursor, 0.2f, 0.1f, 2);
    EXPECT_FLOAT_EQ(map->zoom_target, 100000.0f);
    EXPECT_DOUBLE_EQ(math_mat4_f64_translation(map->map_camera.transform).x, before.x);
    // Closed again, a drag moves the ground and ends following the player.
    map->panel->show_view(map->ui_root.ctx, c_ui_element_map_interface::view_none, true);
    map->on_mouse_move(platform, cursor, 0.2f, 0.1f, 0);
    EXPECT_NE(math_mat4_f64_translation(map->map_camera.transform).x, before.x);
    EXPECT_FALSE(map->follow_player);
}

TEST_F(mission_map, commands_act_as_tabled_and_each_plays_its_sound)
{
    map->toggle(platform, client, events);
    take_events();
    take_requests();

    // 9 without a waypoint and 11 without markers: the sound only.
    const mm_vec3_f64 target = map->camera_target;
    command(9);
    command(11);
    EXPECT_EQ(sounds(), (std::vector<int32_t>{1, 1}));
    EXPECT_DOUBLE_EQ(map->camera_target.x, target.x);
    // 12 plays sound 9; an unknown id sound 1.
    command(12);
    command(99);
    EXPECT_EQ(sounds(), (std::vector<int32_t>{9, 1}));

    // 14 without a pending target only closes the view.
    map->panel->show_view(map->ui_root.ctx, c_ui_element_map_interface::view_fast_travel, true);
    command(14);
    EXPECT_EQ(map->panel->current_view, c_ui_element_map_interface::view_none);
    EXPECT_EQ(take_requests().size(), 0u);

    // 16 for a tile already owned shows view 0 and leaves the map open.
    c_mission_map::purchase_tile_record owned{3, 4, 1, 1};
    map->purchase_tile = &owned;
    map->panel->show_view(map->ui_root.ctx, c_ui_element_map_interface::view_purchase, true);
    command(16);
    EXPECT_EQ(map->panel->current_view, c_ui_element_map_interface::view_none);
    EXPECT_FALSE(map->minimised);
    EXPECT_EQ(take_requests().size(), 0u);

    // 13: a free teleport to the context target; 14 with a picked location: a fast travel.
    map->context_target = mm_vec3_f64{1200.0, 0.0, -800.0};
    command(13);
    map->fast_travel_pending = 1;
    map->fast_travel_target = mm_vec3_f64{10.0, 20.0, 30.0};
    command(14);
    // 23 with a selected node; 27 with the selected vehicle.
    research_tree_node node;
    node.kind = research_node_kind_component;
    node.tech_id = 0;
    node.name = mm_string("engine_diesel");
    map->panel->research_view->selected_node = &node;
    command(23);
    map->selected_vehicle_id = 77;
    command(27);
    map->panel->research_view->selected_node = nullptr;

    auto requests = take_requests();
    ASSERT_EQ(requests.size(), 4u);
    const auto& teleport = *static_cast<c_client_to_server_request_fast_travel*>(requests.get(0));
    EXPECT_EQ(teleport.kind, 32u);
    EXPECT_DOUBLE_EQ(teleport.destination.x, 1200.0);
    EXPECT_DOUBLE_EQ(teleport.destination.z, -800.0);
    EXPECT_TRUE(teleport.place_on_ground);
    const auto& travel = *static_cast<c_client_to_server_request_fast_travel*>(requests.get(1));
    EXPECT_DOUBLE_EQ(travel.destination.y, 20.0);
    EXPECT_FALSE(travel.place_on_ground);
    const auto& research = *static_cast<c_client_to_server_request_begin_research*>(requests.get(2));
    EXPECT_EQ(research.kind, 68u);
    EXPECT_EQ(research.research_list, 1u);
    EXPECT_STREQ(research.entry_name.c_str(), "engine_diesel");
    const auto& press = *static_cast<c_client_to_server_request_map_vehicle_pressed*>(requests.get(3));
    EXPECT_EQ(press.kind, 86u);
    EXPECT_EQ(press.vehicle_id, 77u);

    // 16 for a tile on sale: the purchase, then the map closes.
    c_mission_map::purchase_tile_record for_sale{3, 4, 1, 0};
    map->purchase_tile = &for_sale;
    command(16);
    requests = take_requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.get(0)->kind, 23u);
    EXPECT_EQ(static_cast<c_client_to_server_request_purchase_island*>(requests.get(0))->cell_z, 4);
    EXPECT_EQ(requests.get(1)->kind, 67u);
    EXPECT_TRUE(map->minimised);
    map->purchase_tile = nullptr;
}

TEST_F(mission_map, selecting_a_vehicle_needs_the_right_and_a_waypoint_lands_under_the_menu)
{
    map->toggle(platform, client, events);
    update();
    map->hover.kind = 5;
    map->hover.vehicle_flag = 1;
    map->hover.vehicle_id = 41;
    c_network_player local;
    client.local_player = &local;
    map->on_select(client);
    EXPECT_EQ(map->ui_root.commands.size(), 0u) << "a player without rights";
    EXPECT_EQ(map->selected_vehicle_id, 0u);
    local.is_authorised = true;
    map->on_select(client);
    ASSERT_EQ(map->ui_root.commands.size(), 1u);
    EXPECT_EQ(map->ui_root.commands.get(0), 27u);
    EXPECT_EQ(map->selected_vehicle_id, 41u);
    map->ui_root.commands.clear();
    client.local_player = nullptr;

    // A right click at the screen centre and "Set Waypoint": the waypoint is the centre's
    // world point.
    map->open_context_menu(platform, mm_vec2{0.0f, 0.0f});
    command(7);
    EXPECT_TRUE(map->has_waypoint);
    const mm_vec3_f64& centre = math_mat4_f64_translation(map->map_camera.transform);
    EXPECT_NEAR(map->waypoint_position.x, centre.x, 0.01);
    EXPECT_NEAR(map->waypoint_position.z, centre.z, 0.01);
    EXPECT_DOUBLE_EQ(map->waypoint_position.y, 5.0);
    // Closed, the waypoint marker shows in the 3D view.
    map->close(platform, client, events);
    EXPECT_TRUE(map->waypoint_marker->visible);
}

// The map drawn into a 1280 x 720 target, open, over the ocean colour.
class mission_map_drawing : public mission_map
{
protected:
    void SetUp() override
    {
        mission_map::SetUp();
        if (HasFatalFailure())
            return;
        target = manager.create_target(1280, 720, 4, 0, "map drawing");
        map->toggle(platform, client, events);
        // A view 200 m high around the origin, looking straight down.
        map->follow_player = 0;
        math_mat4_f64_translation(map->map_camera.transform) = mm_vec3_f64{0.0, 200.0, 0.0};
        map->camera_target = mm_vec3_f64{0.0, 200.0, 0.0};
        map->map_camera.set_extents(-100.0f * platform.aspect, 100.0f * platform.aspect, -100.0f, 100.0f);
        list.palette[8] = mm_color8{83, 185, 209, 255};
        record.map_flags[0] = 0;
    }

    // Laid-out labels give their meshes back while the manager still holds them.
    void TearDown() override
    {
        record.location_labels.clear();
        record.labels.clear();
        mission_map::TearDown();
    }

    void draw(c_map_render_data* geometry)
    {
        begin_drawing(*target);
        map->render_map(platform, map->map_camera, geometry, list);
        picture.assign(size_t(1280) * 720 * 4, 0);
        glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    }

    // Window pixel (x from the left, y from the bottom) of a world point.
    std::array<int, 2> pixel_of(double x, double z)
    {
        const mm_vec2 p = map->map_camera.project_point(mm_vec3_f64{x, 0.0, z});
        return {int((p.x * 0.5f + 0.5f) * 1280.0f), int((p.y * 0.5f + 0.5f) * 720.0f)};
    }

    bool is_ocean(int x, int y) const
    {
        const uint8_t* p = &picture[(size_t(y) * 1280 + size_t(x)) * 4];
        return std::abs(p[0] - ocean.r) < 4 && std::abs(p[1] - ocean.g) < 4 && std::abs(p[2] - ocean.b) < 4;
    }

    // Pixels of the window square of half side `half` around (x, y) that are not ocean.
    int painted_around(int x, int y, int half) const
    {
        int count = 0;
        for (int j = std::max(0, y - half); j <= std::min(719, y + half); ++j)
            for (int i = std::max(0, x - half); i <= std::min(1279, x + half); ++i)
                count += is_ocean(i, j) ? 0 : 1;
        return count;
    }

    mm_resource_target* target = nullptr;
    c_map_render_list list;
    c_map_render_data record;
    std::vector<uint8_t> picture;
};

TEST_F(mission_map_drawing, render_list_items_draw_without_a_geometry_record_and_land_stays_ocean)
{
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = mm_vec3_f64{30.0, 0.0, 20.0};
    list.add_marker(nullptr, at, 0xff0000ffu);
    draw(&record);
    const auto marker = pixel_of(30.0, 20.0);
    EXPECT_GT(painted_around(marker[0], marker[1], 6), 20) << "the marker draws";
    const auto empty = pixel_of(-60.0, -50.0);
    EXPECT_EQ(painted_around(empty[0], empty[1], 10), 0) << "no land without a record";
    // No record at all: the same, and the call is safe.
    draw(nullptr);
    EXPECT_GT(painted_around(marker[0], marker[1], 6), 20);
}

TEST_F(mission_map_drawing, a_marker_outside_the_view_is_pinned_inside_with_its_arrow)
{
    mm_mat4_f64 far_right;
    math_mat4_f64_translation(far_right) = mm_vec3_f64{5000.0, 0.0, 0.0};
    list.add_marker(nullptr, far_right, 0xff0000ffu);
    draw(&record);
    // Pinned at the right edge less the margin, in the middle row.
    int painted = 0;
    for (int x = 1180; x < 1280; ++x)
        painted += is_ocean(x, 360) ? 0 : 1;
    EXPECT_GT(painted, 5);
    const mm_mat4 item = list.scripted_markers.get(0).transform;
    const float d = map->icon_pixel_size * (map->map_camera.extent_right - map->map_camera.extent_left) / 1280.0f;
    EXPECT_TRUE(map->is_marker_clamped(item, map->map_camera, 1.5f * d));
    const mm_mat4 clamped = map->clamp_to_view(item, map->map_camera, 1.5f * d);
    EXPECT_NEAR(clamped.m[12], map->map_camera.extent_right - 1.5f * d, 0.01f);
    EXPECT_NEAR(clamped.m[14], 0.0f, 0.01f);

    // Minimised, the view is a circle of half the width less the margin.
    map->minimised = 1;
    mm_mat4 diagonal = math_mat4_make_identity();
    diagonal.m[12] = 3000.0f;
    diagonal.m[14] = 4000.0f;
    const float radius = (map->map_camera.extent_right - map->map_camera.extent_left) * 0.5f - 10.0f;
    const mm_mat4 on_circle = map->clamp_to_view(diagonal, map->map_camera, 10.0f);
    EXPECT_NEAR(on_circle.m[12], radius * 0.6f, 0.01f);
    EXPECT_NEAR(on_circle.m[14], radius * 0.8f, 0.01f);
    map->minimised = 0;

    // Within the view nothing moves.
    mm_mat4 inside = math_mat4_make_identity();
    inside.m[12] = 10.0f;
    EXPECT_FALSE(map->is_marker_clamped(inside, map->map_camera, 1.5f * d));
}

// The open map pins a marker far away clear of the rows along its top and bottom edges, which
// are drawn over it: the tabs and read-outs, and the cursor's coordinates (the inventory bar
// lies as high beside them).
TEST_F(mission_map_drawing, a_pinned_marker_stays_clear_of_the_rows_along_the_edges)
{
    // Drawn once, so that the camera projects with the window's aspect.
    draw(&record);
    map->ui_root.fit_to_screen(platform.aspect);
    std::vector<const mm_ui_element*> rows{map->panel->coordinates, map->panel->date_readout,
                                           map->panel->money_readout};
    for (const c_ui_element_point_button* tab : map->panel->tab_buttons)
        rows.push_back(tab);
    const float p = (map->map_camera.extent_right - map->map_camera.extent_left) / 1280.0f;
    const float margin = 1.5f * map->icon_pixel_size * p;
    const int marker_pixels = int(std::ceil(margin / p));
    for (const auto& [x, z] : {std::pair{0.0f, -5000.0f}, {3000.0f, -5000.0f}, {5000.0f, -1700.0f},
                               {-5000.0f, -1800.0f}, {0.0f, 5000.0f}, {-2500.0f, 5000.0f}, {4000.0f, 3000.0f}})
    {
        SCOPED_TRACE(std::to_string(x) + " " + std::to_string(z));
        mm_mat4 far = math_mat4_make_identity();
        far.m[12] = x;
        far.m[14] = z;
        const mm_mat4 pinned = map->clamp_to_view(far, map->map_camera, margin);
        const auto at = pixel_of(pinned.m[12], pinned.m[14]);
        // Window rows count down from the top.
        const int px = at[0];
        const int py = 720 - at[1];
        for (const mm_ui_element* row : rows)
        {
            ASSERT_NE(row, nullptr);
            const std::optional<ui_window_rect> r = ui_element_window_rect(map->ui_root, *row, 1280, 720);
            ASSERT_TRUE(r.has_value());
            const bool apart = px + marker_pixels <= r->left || px - marker_pixels >= r->right ||
                               py + marker_pixels <= r->top || py - marker_pixels >= r->bottom;
            EXPECT_TRUE(apart) << "marker at pixel " << px << " " << py << " over the row " << r->left << " "
                               << r->top << " " << r->right << " " << r->bottom;
        }
    }
}

// Under any rules the map screen shows its own player, where the player is; a monitor's map
// shows the player only when the rules show players.
TEST_F(mission_map_drawing, the_map_screen_shows_its_own_player_whatever_the_rules)
{
    math_mat4_f64_translation(map->player_transform) = mm_vec3_f64{30.0, 2.0, 20.0};
    update();
    const auto player = pixel_of(30.0, 20.0);
    for (const bool shown : {false, true})
    {
        SCOPED_TRACE(shown ? "players shown" : "players hidden");
        game_settings_get_difficulty_settings().map_show_players = shown;
        draw(&record);
        EXPECT_GT(painted_around(player[0], player[1], 6), 20) << "the player's marker";

        mm_camera_orthographic monitor = map->map_camera;
        begin_drawing(*target);
        map->render_map(platform, monitor, &record, list);
        glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        EXPECT_EQ(painted_around(player[0], player[1], 6) > 20, shown) << "a monitor's map";
    }
}

TEST_F(mission_map_drawing, a_huge_scripted_circle_draws_its_arc_through_the_view_and_returns)
{
    mm_mat4_f64 centre;
    math_mat4_f64_translation(centre) = mm_vec3_f64{0.0, 0.0, 1.0e9};
    list.add_area_circle(1.0e9f, centre, 0, 0xff00ffffu);
    draw(&record);
    // The arc passes the view centre going across the screen.
    int painted = 0;
    for (int x = 0; x < 1280; x += 8)
        painted += painted_around(x, 360, 3) > 0 ? 1 : 0;
    EXPECT_GT(painted, 60);
    const auto corner = pixel_of(-150.0, -80.0);
    EXPECT_EQ(painted_around(corner[0], corner[1], 5), 0);
}

TEST_F(mission_map_drawing, an_open_map_skips_a_circle_whose_dashes_are_too_far_apart_but_keeps_its_marker)
{
    mm_mat4_f64 centre;
    math_mat4_f64_translation(centre) = mm_vec3_f64{0.0, 0.0, 0.0};
    // Dash length 10 pixels of world: a radius under it / sin(pi / 8) gives a step over pi / 4.
    const float p = (map->map_camera.extent_right - map->map_camera.extent_left) / 1280.0f;
    const float radius = 10.0f * p / std::sin(std::numbers::pi_v<float> / 8.0f) * 0.9f;
    list.add_area_circle(radius, centre, 1, 0xff00ffffu);
    draw(&record);
    const auto edge = pixel_of(double(radius), 0.0);
    EXPECT_GT(painted_around(640, 360, 8), 0) << "the question mark";
    EXPECT_EQ(painted_around(edge[0] + 40, edge[1], 3), 0) << "no dash beyond the marker";
}

// The record's contour strips (layer 12) in the contour colour while contours are shown,
// and its location icons (layer 0) by kind, at their places; an unknown kind draws nothing.
TEST_F(mission_map_drawing, contours_and_location_icons_of_the_record_draw_where_they_lie)
{
    // A strip 60 m long and 4 m wide along z, 50 m west of the centre, sampling the middle
    // row of its line texture.
    c_tile_map_geometry_contour strip;
    for (const auto& [x, z, u] : {std::array{-52.0f, -30.0f, 0.0f}, std::array{-52.0f, 30.0f, 1.0f},
                                  std::array{-48.0f, 30.0f, 1.0f}, std::array{-48.0f, -30.0f, 0.0f}})
    {
        map_geometry_vertex v;
        v.pos = mm_vec3{x, 0.0f, z};
        v.uv = mm_vec2{u, 0.5f};
        strip.vertices.push_back(v);
    }
    c_resource_handle strip_geometry;
    tile_contour_upload(strip, pending, strip_geometry);
    run_queued_gpu_work();
    auto* contour = new map_icon_record();
    contour->source = strip_geometry.object;
    contour->sprite = 0;
    record.marker_icons.insert({-52.0f, -30.0f}, {-48.0f, 30.0f}, contour);
    // Kind 8 (hospital) 50 m east; kind 15 (none such) 50 m north.
    for (const auto& [kind, x, z] : {std::array{8.0f, 50.0f, 0.0f}, std::array{15.0f, 0.0f, 50.0f}})
    {
        auto* icon = new map_icon_record();
        icon->transform.m[12] = x;
        icon->transform.m[14] = z;
        icon->sprite = uint32_t(kind);
        record.location_icons.insert({x - 0.5f, z - 0.5f}, {x + 0.5f, z + 0.5f}, icon);
    }
    list.palette[0] = mm_color8{250, 20, 20, 255};

    list.owner_flags[1] = 0;
    draw(&record);
    // The camera is framed by the drawing.
    const auto line = pixel_of(-50.0, 0.0);
    const auto hospital = pixel_of(50.0, 0.0);
    const auto unknown = pixel_of(0.0, 50.0);
    EXPECT_EQ(painted_around(line[0], line[1], 2), 0) << "contours hidden";
    EXPECT_GT(painted_around(hospital[0], hospital[1], 6), 20) << "the hospital icon";
    EXPECT_EQ(painted_around(unknown[0], unknown[1], 10), 0) << "an unknown kind";

    list.owner_flags[1] = 1;
    draw(&record);
    EXPECT_GT(painted_around(line[0], line[1], 2), 0) << "the contour strip";
    const auto beside = pixel_of(-60.0, 0.0);
    EXPECT_EQ(painted_around(beside[0], beside[1], 2), 0) << "only where the strip lies";
    // Its pixels lean to the contour colour, not the ocean's.
    const uint8_t* p = &picture[(size_t(line[1]) * 1280 + size_t(line[0])) * 4];
    EXPECT_GT(int(p[0]), int(ocean.r) + 20);

    pending.destroy_object(strip_geometry);
    run_queued_gpu_work();
}

// Names lie on the ground beside their points, just right of a location icon, while the
// view is less than 4000 m high; a script's markers draw at any height, its labels only
// below it too. The text is the game's font laid out as the map's drawing lays it out.
TEST_F(mission_map_drawing, labels_lie_just_right_of_their_points_only_below_a_4000_m_view)
{
    map->label_font_texture = manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/reg_0.txtr"), 0, 0, 0});
    const auto make_label = [](float x, float z, const char* text) {
        auto* label = new map_label_text;
        label->transform.m[12] = x;
        label->transform.m[14] = z;
        label->text = mm_string(text);
        return label;
    };
    // A place's name `spread` west of the centre; a script's hospital marker with its label
    // as far east, and a marker of a kind with no picture as far north. Laid out as the
    // game lays them out when the record arrives.
    float spread = 0.0f;
    const auto place = [&](float at) {
        spread = at;
        record.location_labels.clear();
        record.labels.clear();
        record.location_labels.insert({-at - 0.5f, -0.5f}, {-at + 0.5f, 0.5f}, make_label(-at, 0.0f, "HARBOUR"));
        for (const auto& [kind, x, z] : {std::array{8.0f, at, 0.0f}, std::array{20.0f, 0.0f, at}})
        {
            auto* marker = new map_label_marker;
            marker->transform.m[12] = x;
            marker->transform.m[14] = z;
            marker->values[0] = uint32_t(kind);
            record.labels.markers.push_back(marker);
        }
        record.labels.label_texts.push_back(make_label(at, 0.0f, "RESCUE"));
        record.lay_out_labels(data.main_font.get(), &manager);
    };
    const auto view = [&](float height) {
        map->map_camera.set_extents(-0.5f * height * platform.aspect, 0.5f * height * platform.aspect,
                                    -0.5f * height, 0.5f * height);
        draw(&record);
    };
    // Painted pixels in a strip of the text's height beside a point, from `from` to `to`
    // pixels right of it (negative: left).
    const auto beside = [&](double x, double z, int from, int to) {
        const auto at = pixel_of(x, z);
        int count = 0;
        for (int i = from; i <= to; ++i)
            for (int j = -5; j <= 5; ++j)
                count += is_ocean(at[0] + i, at[1] + j) ? 0 : 1;
        return count;
    };
    const auto around = [&](double x, double z, int half) {
        const auto at = pixel_of(x, z);
        return painted_around(at[0], at[1], half);
    };

    place(40.0f);
    view(200.0f);
    // The name starts half an icon (10 pixels) and a little right of its point, reads
    // rightwards and stays near it.
    EXPECT_GT(beside(-spread, 0.0, 12, 60), 40) << "the place's name";
    EXPECT_EQ(beside(-spread, 0.0, -60, -2), 0) << "nothing left of the point";
    EXPECT_EQ(beside(-spread, 0.0, 0, 9), 0) << "the gap an icon takes";
    EXPECT_GT(beside(spread, 0.0, 12, 60), 40) << "the script's label";
    EXPECT_GT(around(spread, 0.0, 5), 20) << "its hospital marker";
    EXPECT_EQ(around(0.0, spread, 10), 0) << "a kind with no picture";

    // Icons and labels keep their size on screen: the same pixels at a 3999 m view.
    place(800.0f);
    view(3999.0f);
    EXPECT_GT(beside(-spread, 0.0, 12, 60), 40);
    EXPECT_GT(beside(spread, 0.0, 12, 60), 40);
    view(4000.0f);
    EXPECT_EQ(beside(-spread, 0.0, 12, 60), 0) << "no name at 4000 m";
    EXPECT_EQ(beside(spread, 0.0, 12, 60), 0) << "no script label at 4000 m";
    EXPECT_GT(around(spread, 0.0, 5), 20) << "the marker stays";
}

} // namespace
