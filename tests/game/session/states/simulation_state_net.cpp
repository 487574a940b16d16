#include "engine/foundation/math/mm_random.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred_events.h"
#include "engine/render/mm_gpu_stats.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/c_scene_object_character.h"

#include "tests/support/journey_world.h"
#include "tests/support/scoped_env.h"
#include "tests/support/session_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace
{

namespace fs = std::filesystem;

// The menus above the session stand in with plain panels: what the state decides is only
// where they go and whether they show.
class simulation_panels_menus final : public c_game_state_menus
{
public:
    mm_ui_element* make_driving_controls(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y,
                                         uint32_t anchor) override
    {
        return parent.add_leaf_child(ctx, new mm_ui_element_composite(x, y, 0.5f, 0.3f, anchor, mm_color8{}));
    }
    mm_ui_element* make_trim(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y,
                             uint32_t anchor) override
    {
        return parent.add_leaf_child(ctx, new mm_ui_element_composite(x, y, 0.2f, 0.2f, anchor, mm_color8{}));
    }
    mm_ui_element* make_photo_mode(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                   const int32_t (&codes)[10]) override
    {
        first_code = codes[0];
        last_code = codes[9];
        return parent.add_leaf_child(ctx, new mm_ui_element_composite(0.0f, 0.0f, 1.0f, 1.0f, 4, mm_color8{}));
    }

    int32_t first_code = 0;
    int32_t last_code = 0;
};

// A simulation state made on the journey's new world and created there, as the application
// state's load does it: on a worker thread, which has no GL context.
class created_simulation
{
public:
    created_simulation() : journey(platform, journey_boat_path())
    {
        platform.audio.init();
        journey.build();
        state = std::make_unique<c_game_state_simulation>(deferred, manager, *journey.scene);
        state->services.menus = &menus;
        state->game_to_logic = &game_to_logic;
    }
    ~created_simulation()
    {
        // The world tells the scripts of its end, so the logic that holds them goes after it.
        journey.release();
        state.reset();
        for (c_resource_manager_deferred::event* event : taken)
            delete event;
    }

    void create_on_worker()
    {
        std::thread worker([&] {
            state->create(platform, manager, journey.application, journey.scene->audio_environment,
                          *journey.scene, logic_to_game);
        });
        worker.join();
    }

    mm_platform platform;
    journey_world journey;
    mm_resource_manager manager;
    c_resource_manager_deferred deferred;
    c_event_logic_to_game_queue logic_to_game;
    c_event_game_to_logic_queue game_to_logic;
    simulation_panels_menus menus;
    std::unique_ptr<c_game_state_simulation> state;
    mm_queue<c_resource_manager_deferred::event*> taken;
};

// The shown children of an element, in order.
std::vector<mm_ui_element*> shown_children(const mm_ui_element_composite& parent)
{
    std::vector<mm_ui_element*> shown;
    for (mm_ui_element* child : parent.children)
        if (child->visible)
            shown.push_back(child);
    return shown;
}

uint32_t requests_of_kind(const c_application_data& data, uint32_t kind)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < data.network.outgoing_requests.requests.size(); ++i)
        count += data.network.outgoing_requests.requests.get(i)->kind == kind ? 1u : 0u;
    return count;
}

} // namespace

TEST(simulation_state_net, create_on_the_loading_worker_requests_builds_the_hud_hidden_and_sets_the_session_up)
{
    const mm_gpu_stats before = *gpu_stats_instance();
    created_simulation made;
    made.create_on_worker();
    c_game_state_simulation& s = *made.state;

    // No GL object was made: everything waits for the main thread.
    const mm_gpu_stats& after = *gpu_stats_instance();
    EXPECT_EQ(after.texture_count, before.texture_count);
    EXPECT_EQ(after.buffer_count, before.buffer_count);
    EXPECT_EQ(after.program_count, before.program_count);
    EXPECT_EQ(after.uploads, before.uploads);

    // The tiny font first, then the map icons' atlas.
    made.deferred.take_events(made.taken);
    ASSERT_GE(made.taken.size(), 2u);
    auto* font = dynamic_cast<c_resource_manager_deferred::event_create_object_texture*>(made.taken.get(0));
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->path.c_str(), "graphics/fonts/tiny_0.txtr");
    EXPECT_EQ(font->object, s.tiny_font_texture.object);
    EXPECT_NE(dynamic_cast<c_resource_manager_deferred::event_create_object_atlas*>(made.taken.get(1)), nullptr);
    EXPECT_EQ(made.taken.get(1)->object, s.map_icon_atlas.object);

    // Sprites in page units.
    const mm_ui_sprite* logo = s.ui.ctx.find_sprite(mm_string("logo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->u_left, 0.0f);
    EXPECT_EQ(logo->u_right, 1.0f);
    const mm_ui_sprite* slider = s.ui.ctx.find_sprite(mm_string("slider_bar"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->u_left, 16.0f / 512.0f);
    EXPECT_EQ(slider->u_right, 496.0f / 512.0f);
    EXPECT_EQ(slider->v_bottom, 236.0f / 512.0f);
    EXPECT_EQ(slider->v_top, 260.0f / 512.0f);
    EXPECT_NE(s.ui.ctx.find_sprite(mm_string("checkbox_empty")), nullptr);

    ASSERT_EQ(s.component_debug_flags.size(), 60u);
    for (uint8_t flag : s.component_debug_flags)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(s.debug_vehicle_id, -1);
    EXPECT_EQ(s.dev_ui_tab, 0);
    EXPECT_EQ(s.hud_enabled, 1);
    EXPECT_EQ(s.logic.world_ready, 1);

    // On screen: the cursor, the photo-mode panel as it built itself, and the fade.
    EXPECT_EQ(shown_children(s.ui), (std::vector<mm_ui_element*>{s.cursor_root, s.photo_mode_ui, s.fade_overlay}));
    ASSERT_NE(s.component_tooltip, nullptr);
    EXPECT_EQ(shown_children(*s.cursor_root),
              (std::vector<mm_ui_element*>{s.cursor_ring, static_cast<mm_ui_element*>(s.component_tooltip->parent)}));
    EXPECT_EQ(s.component_tooltip->visible, 0);
    EXPECT_EQ(made.menus.first_code, 85);
    EXPECT_EQ(made.menus.last_code, 94);
    // The HUD's own widgets wait for its service; the panels of the menus are hidden.
    EXPECT_EQ(s.map, nullptr);
    EXPECT_EQ(s.sleep_menu, nullptr);
    EXPECT_EQ(s.component_cold_bar, nullptr);
    EXPECT_EQ(s.driving_controls->visible, 0);
    EXPECT_EQ(s.trim->visible, 0);
    for (mm_dev_ui_layout_column* column :
         {s.dev_tab_bar, s.dev_general_panel, s.dev_render_panel, s.dev_ocean_panel, s.dev_spawn_panel})
        EXPECT_EQ(column->visible, 0);

    // The main thread draws from its own generator, seeded at the first enter with the
    // worker's time; a later enter leaves it alone.
    c_application_data data;
    c_game_state_switch from_spawning;
    from_spawning.current = game_state_index_spawning;
    s.enter(made.platform, data, from_spawning);
    const int32_t drawn[2] = {mm_rand(), mm_rand()};
    mm_srand(s.random_seed);
    EXPECT_EQ(mm_rand(), drawn[0]);
    EXPECT_EQ(mm_rand(), drawn[1]);
    s.enter(made.platform, data, from_spawning);
    const int32_t again[2] = {mm_rand(), mm_rand()};
    EXPECT_FALSE(again[0] == drawn[0] && again[1] == drawn[1]);

    // Leaving with the component tooltip open slides it away once; closed, nothing starts.
    s.component_tooltip->show();
    s.component_tooltip->animating = 0;
    s.keypad_input->set_shown(true, true);
    s.keypad_input->vehicle_id = 12;
    s.keypad_input->body_index = 3;
    s.leave(made.platform, data, from_spawning);
    EXPECT_EQ(s.component_tooltip->shown, 0);
    EXPECT_EQ(s.component_tooltip->animating, 1);
    EXPECT_EQ(s.component_tooltip->steps, 15u);
    EXPECT_FALSE(s.keypad_input->shown);
    EXPECT_EQ(s.keypad_input->vehicle_id, 0u);
    EXPECT_EQ(s.keypad_input->body_index, 0u);
    s.component_tooltip->animating = 0;
    s.leave(made.platform, data, from_spawning);
    EXPECT_EQ(s.component_tooltip->animating, 0);
}

TEST(simulation_state_net, the_pictures_of_the_map_and_the_save_staging_folder_go_with_the_state)
{
    test_session_world& session = test_session_world::shared();
    mm_platform platform;
    mm_resource_manager manager;
    c_resource_manager_deferred deferred;
    auto state = std::make_unique<c_game_state_simulation>(deferred, manager, session.world());

    // A picture with labels is held until the state goes (the sanitizer sees a leak).
    state->map_render_data = new c_map_render_data;
    state->map_render_data->labels.markers.push_back(new map_label_marker);
    state->map_render_data->labels.label_texts.push_back(new map_label_text);

    // "working" goes with everything in it; what a link in it points to stays. The shared
    // world's user folder is named here again: a test that made the world inside a scoped
    // user folder of its own set the variable back when it ended.
    const fs::path user = session.journey->user_folder();
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.string()};
    const fs::path outside = user / "kept_by_link";
    fs::create_directories(outside);
    std::ofstream(outside / "note.txt") << "kept";
    fs::create_directories(user / "working" / "scene");
    std::ofstream(user / "working" / "scene" / "scene.xml") << "<scene/>";
    fs::create_directory_symlink(outside, user / "working" / "link");

    state->destroy_ui(platform, session.journey->application);
    EXPECT_FALSE(fs::exists(user / "working"));
    EXPECT_TRUE(fs::exists(outside / "note.txt"));
    state.reset();
    fs::remove_all(outside);
}

TEST(simulation_state_net, entering_from_an_editor_saves_and_asks_the_time_and_leaving_gets_the_player_up)
{
    test_session_world& session = test_session_world::shared();
    ASSERT_TRUE(session.awake) << "the character or the boat never woke";
    c_scene& world = session.world();
    mm_platform platform;
    mm_resource_manager manager;
    c_resource_manager_deferred deferred;
    c_game_state_simulation state(deferred, manager, world);

    struct
    {
        int32_t previous;
        bool autosave_disabled;
        uint32_t requests;
        uint8_t save;
    } cases[] = {
        {game_state_index_spawning, false, 0, 0},       {game_state_index_vehicle_editor, false, 1, 1},
        {game_state_index_character_editor, false, 1, 1}, {game_state_index_mission_editor, false, 1, 1},
        {game_state_index_vehicle_editor, true, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.previous << (c.autosave_disabled ? ", no autosave" : ""));
        c_application_data data;
        data.persistent.autosave_disabled = c.autosave_disabled;
        c_game_state_switch game_state_switch;
        game_state_switch.current = c.previous;
        state.logic.save_requested = 0;
        state.enter(platform, data, game_state_switch);
        EXPECT_EQ(requests_of_kind(data, c_client_to_server_request_update_time_of_day::request_kind), c.requests);
        EXPECT_EQ(data.network.outgoing_requests.requests.size(), c.requests);
        EXPECT_EQ(state.logic.save_requested, c.save);
    }
    state.logic.save_requested = 0;

    // The local player seated in the boat stands up when the world is left.
    c_scene_object_character* player = world.get_focus_character();
    c_scene_vehicle_component_seat* seat = session.journey->boat_seat();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(seat, nullptr);
    const mm_vec3_f64 stood = math_mat4_f64_translation(player->transform);
    ASSERT_TRUE(character_sit_in_seat(world.physics, *player, *seat));
    world.physics.apply_queued_events();
    c_application_data data;
    c_game_state_switch to_editor;
    state.leave(platform, data, to_editor);
    EXPECT_EQ(player->seat, nullptr);
    player->set_position(&world.physics, stood.x, stood.y, stood.z);
    world.physics.apply_queued_events();
}
