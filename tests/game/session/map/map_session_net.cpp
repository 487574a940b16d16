/*
 * Runs the session logic's map against the shared test world. Hover queries go in through one
 * event queue and their answers come back through another, while map pictures are compared as
 * lists of items: what a monitor or a render frame holds against what draw_map fills directly for
 * the same view. The world outlives each test, so whatever a test puts into it has to be taken out
 * again, by the fixture or by the test itself.
 */
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_map_get_hover_data.h"
#include "game/session/map/c_event_logic_to_game_map_update_hover_data.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/map/map_compute_hover_data.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/view/build_render_frame.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/view/monitor_screens.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/c_map_tiles.h"

#include "support/map_camera_looking_down.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// The shared world with a session logic on it; the map content a test adds goes with the
// fixture.
struct map_session_fixture
{
    // The order of these members matters: world is taken from shared, and logic is built on world.
    test_session_world& shared = test_session_world::shared();
    c_scene& world = shared.world();
    c_game_state_logic logic{&world};
    c_event_game_to_logic_queue game_to_logic;
    c_event_logic_to_game_queue logic_to_game;
    c_resource_manager_deferred requests;

    // Removes ids 1 to 4, which covers the ids the tests add (1, 2 and 3); a test using a higher
    // id must widen the loop, or its object stays in the shared world. A frame still held by the
    // logic belongs to whoever takes it, so it is taken and deleted here; deleting null does
    // nothing.
    ~map_session_fixture()
    {
        world.map_tiles.clear();
        for (uint32_t id = 1; id <= 4; ++id)
            world.map_data.apply_remove_map_object(int32_t(id));
        delete take_render_frame(logic);
    }

    // Applies the queued game events in the calling thread, with a context that points the logic's
    // replies at logic_to_game. Answers can therefore be taken as soon as this returns.
    void drain()
    {
        server_event_applier_context context;
        context.session = shared.journey->session.get();
        context.logic_to_game = &logic_to_game;
        context.resources = &shared.journey->resources;
        context.files = &shared.platform.file_system;
        logic.apply_game_to_logic_events(game_to_logic, context, &shared.platform);
    }

    // Empties the queue and takes ownership of the events, so pointers into them last only as long
    // as the returned vector.
    std::vector<std::unique_ptr<c_event_logic_to_game>> take_events()
    {
        std::vector<std::unique_ptr<c_event_logic_to_game>> taken;
        c_event_logic_to_game* event = nullptr;
        while (logic_to_game.try_pop(event))
        {
            taken.emplace_back(event);
            event = nullptr;
        }
        return taken;
    }

    // Feeds the map data the event a server would send, without a network. With position_type 1
    // the object is drawn at its vehicle and not at the position given here; the tests pass 0 for
    // a fixed place.
    void add_object(uint32_t ui_id, uint32_t kind, const mm_vec3_f64& at, uint32_t position_type, uint32_t vehicle_id)
    {
        c_server_to_client_event_add_map_object event;
        event.ui_id = ui_id;
        event.marker_type = kind;
        event.position = at;
        event.position_type = position_type;
        event.vehicle_id = vehicle_id;
        world.map_data.apply_add_map_object(event);
    }
};

// Looking straight down on the ground round the character: x / 2000 and z / 2000 from it.
mm_mat4_f64 map_session_camera(const mm_vec3_f64& centre)
{
    // A point 20 m along x from the centre comes out at 20 / 2000 = 0.01 on the view.
    return map_camera_looking_down(centre, 2000.0);
}

// Items are compared by index, so both lists must have the same order as well as the same content.
// The size check leaves only this helper when it fails, keeping get within both lists while the
// caller goes on to its next queue.
void map_session_expect_same_items(const mm_queue<map_render_item>& a, const mm_queue<map_render_item>& b,
                                   const char* queue)
{
    ASSERT_EQ(a.size(), b.size()) << queue;
    for (uint32_t i = 0; i < a.size(); ++i)
        for (uint32_t k = 0; k < 16; ++k)
            EXPECT_FLOAT_EQ(a.get(i).transform.m[k], b.get(i).transform.m[k]) << queue << " " << i;
}

// Area circles are compared by number alone, the other queues by every item's transform.
void map_session_expect_same_lists(const c_map_render_list& a, const c_map_render_list& b)
{
    map_session_expect_same_items(a.scripted_icons, b.scripted_icons, "icons");
    map_session_expect_same_items(a.scripted_markers, b.scripted_markers, "markers");
    map_session_expect_same_items(a.tile_points, b.tile_points, "tile points");
    map_session_expect_same_items(a.characters, b.characters, "characters");
    map_session_expect_same_items(a.vehicles_a, b.vehicles_a, "vehicles");
    EXPECT_EQ(a.area_circles.size(), b.area_circles.size());
    EXPECT_EQ(a.no_local_player, b.no_local_player);
}

} // namespace

TEST(map_session, a_hover_query_is_answered_with_the_search_result)
{
    map_session_fixture f;
    ASSERT_TRUE(f.shared.awake);
    const mm_vec3_f64 player = math_mat4_f64_translation(f.world.focus_object->transform);
    auto* tile = new map_tile_record;
    tile->flag = 1;
    // 20 m and -40 m over 2000 give 0.01 and -0.02, exactly the cursor of the query below, so the
    // search has this point right under it.
    tile->points.push_back({player.x + 20.0, 0.0, player.z - 40.0});
    ASSERT_TRUE(f.world.map_tiles.add(tile));

    auto* query = new c_event_game_to_logic_map_get_hover_data;
    query->cursor_x = 0.01f;
    query->cursor_y = -0.02f;
    query->view_projection = map_session_camera(player);
    f.game_to_logic.push(query);
    f.drain();

    c_map_hover_data direct;
    map_compute_hover_data(f.world, 0.01f, -0.02f, map_session_camera(player), {}, false, player, direct);
    // Makes sure the search found something; otherwise two empty results would count as a match.
    ASSERT_EQ(direct.kind, 1);

    std::vector<const c_event_logic_to_game_map_update_hover_data*> answers;
    // Has to outlive answers, which holds plain pointers to these events.
    const auto taken = f.take_events();
    for (const auto& event : taken)
        if (event->get_type() == c_event_logic_to_game_map_update_hover_data::event_kind)
            answers.push_back(static_cast<const c_event_logic_to_game_map_update_hover_data*>(event.get()));
    // Other kinds of event may be in the queue, but one query must give exactly one answer.
    ASSERT_EQ(answers.size(), 1u);
    const c_map_hover_data& answer = answers[0]->data;
    EXPECT_EQ(answer.kind, direct.kind);
    EXPECT_DOUBLE_EQ(answer.position.x, direct.position.x);
    EXPECT_DOUBLE_EQ(answer.position.z, direct.position.z);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(answer.store_values[i], direct.store_values[i]) << i;
}

TEST(map_session, an_object_on_a_live_vehicle_is_drawn_where_the_vehicle_is)
{
    map_session_fixture f;
    ASSERT_TRUE(f.shared.awake);
    const uint32_t boat = f.shared.journey->boat_id;
    const c_vehicle_local_container_entry* entry = f.world.vehicles.find_entry(boat);
    // The group is followed further down, so the boat has to be spawned.
    ASSERT_TRUE(entry != nullptr && entry->is_spawned());
    // The position 1, 2, 3 is a decoy: if the icon were drawn there, the comparison with the
    // boat's place would fail.
    f.add_object(1, 2, {1.0, 2.0, 3.0}, 1, boat);

    c_map_render_list list;
    // A rectangle reaching 1000 km each way, so the view can't leave the boat out.
    list.view_rect[0] = list.view_rect[1] = -1.0e6f;
    list.view_rect[2] = list.view_rect[3] = 1.0e6f;
    f.logic.map_icons.draw_map(f.world, f.world.map_tiles, list);
    ASSERT_EQ(list.scripted_icons.size(), 1u);
    const mm_vec3_f64& boat_at = math_mat4_f64_translation(entry->group->transform);
    EXPECT_FLOAT_EQ(list.scripted_icons.get(0).transform.m[12], float(boat_at.x));
    EXPECT_FLOAT_EQ(list.scripted_icons.get(0).transform.m[14], float(boat_at.z));
}

// A monitor's drawMap and the open map's frame fill their lists as a direct draw does for
// the same view.
TEST(map_session, monitor_maps_and_the_open_map_fill_the_same_items_as_a_direct_draw)
{
    map_session_fixture f;
    ASSERT_TRUE(f.shared.awake);
    const mm_vec3_f64 player = math_mat4_f64_translation(f.world.focus_object->transform);
    auto* tile = new map_tile_record;
    world_to_tile_cell(player, tile->cell_x, tile->cell_z);
    tile->flag = 1;
    tile->points.push_back({player.x + 100.0, 0.0, player.z});
    // Lies 30 km off, far outside the 2.5 km the view reaches, yet both points are expected in the
    // list at the end: tile points are not cut to the view.
    tile->points.push_back({player.x + 30000.0, 0.0, player.z});
    ASSERT_TRUE(f.world.map_tiles.add(tile));
    f.add_object(2, 0, {player.x - 50.0, 0.0, player.z + 50.0}, 0, 0);
    // Kinds 0 and 16 go to different queues, which is why one icon and one marker are expected
    // below.
    f.add_object(3, 16, {player.x, 0.0, player.z + 80.0}, 0, 0);

    // A 5 km square monitor map round the player.
    const mm_color8 colour{1, 2, 3, 255};
    c_map_render_data monitor;
    draw_monitor_map(float(player.x), float(player.z), 5.0f, 1.0f, &colour, &colour, &colour, &colour, &colour,
                     &colour, &colour, &colour, &f.logic, &monitor);
    c_map_render_list direct;
    // The monitor's size is given in kilometres: 5 km across is 2500 m each way from the centre.
    direct.view_rect[0] = direct.view_rect[1] = -2500.0f;
    direct.view_rect[2] = direct.view_rect[3] = 2500.0f;
    // draw_monitor_map takes its centre as floats, so the direct draw has to round the player's
    // position in the same way to get equal transforms.
    direct.view_centre[0] = double(float(player.x));
    direct.view_centre[1] = double(float(player.z));
    f.logic.map_icons.draw_map(f.world, f.world.map_tiles, direct);
    EXPECT_EQ(monitor.icons.scripted_icons.size(), 1u);
    EXPECT_EQ(monitor.icons.scripted_markers.size(), 1u);
    map_session_expect_same_lists(monitor.icons, direct);

    // The open map: its camera's view round the player.
    f.logic.map_minimised = 0;
    // The camera stands over the player at full double precision, so the direct list's centre is
    // set again below without the rounding to float.
    math_mat4_f64_translation(f.logic.map_camera.transform) = {player.x, 200.0, player.z};
    f.logic.map_view_rect = {-2500.0f, -2500.0f, 2500.0f, 2500.0f};
    build_render_frame(f.logic, 1.0f, f.requests, nullptr);
    std::unique_ptr<c_render_frame> frame(take_render_frame(f.logic));
    ASSERT_TRUE(frame != nullptr);
    direct.view_centre[0] = player.x;
    direct.view_centre[1] = player.z;
    // Draws into the list already filled for the monitor. Two tile points at the end, not four,
    // show that draw_map starts its queues afresh.
    f.logic.map_icons.draw_map(f.world, f.world.map_tiles, direct);
    map_session_expect_same_lists(frame->map_data.icons, direct);
    EXPECT_EQ(direct.tile_points.size(), 2u);
}

// A script's map is its own picture: its detail switches follow its own view, whatever the
// map screen was last zoomed to, and it carries no weather overlay of the map screen's tab.
TEST(map_session, a_monitor_map_takes_its_detail_from_its_own_view_and_no_weather_overlay)
{
    map_session_fixture f;
    const mm_color8 colour{1, 2, 3, 255};
    mm_resource_texture weather;
    // The world is shared with other tests and weather is a local, so the real pointers are kept
    // here and put back at the end.
    mm_resource_texture* const kept[2] = {f.world.weather.gpu_textures[0], f.world.weather.gpu_textures[1]};
    f.world.weather.gpu_textures[0] = &weather;
    f.world.weather.gpu_textures[1] = &weather;
    struct view_case
    {
        // The screen's zoom is chosen to pull against the monitor's. A 0.2 km monitor has a zoom
        // of 100 and shows contours though the screen is at 100000; a 50 km one has 25000 and
        // hides them though the screen is at 100. At 29 km the zoom is 14500 and contours are
        // still on, so the switch lies between 14500 and 25000.
        float map_screen_zoom;
        float monitor_km;
        uint8_t shallows_detail;
        uint8_t contours;
    };
    // The map screen's zoom is half its view's height; a square monitor's is half its width.
    for (const view_case& c : {view_case{100000.0f, 0.2f, 1, 1}, view_case{100.0f, 50.0f, 1, 0},
                               view_case{100.0f, 29.0f, 1, 1}})
    {
        f.logic.map_icons.set_detail_for_zoom(c.map_screen_zoom);
        c_map_render_data monitor;
        draw_monitor_map(0.0f, 0.0f, c.monitor_km, 1.0f, &colour, &colour, &colour, &colour, &colour, &colour,
                         &colour, &colour, &f.logic, &monitor);
        EXPECT_EQ(monitor.icons.owner_flags[0], c.shallows_detail) << c.monitor_km;
        EXPECT_EQ(monitor.icons.owner_flags[1], c.contours) << c.monitor_km;
        EXPECT_EQ(monitor.icons.environment_textures[0], nullptr);
        EXPECT_EQ(monitor.icons.environment_textures[1], nullptr);
    }
    // The map screen's own list keeps the overlay's textures and the screen's switches.
    c_map_render_list screen;
    // The last case left the screen at zoom 100, so its contours are expected on, and drawing
    // monitors must not have changed that.
    f.logic.map_icons.draw_map(f.world, f.world.map_tiles, screen);
    EXPECT_EQ(screen.environment_textures[0], &weather);
    EXPECT_EQ(screen.owner_flags[1], 1);
    f.world.weather.gpu_textures[0] = kept[0];
    f.world.weather.gpu_textures[1] = kept[1];
}
