#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_scene_renderer_service.h"
#include "engine/render/c_resource_object.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/view/c_monitor_screen.h"
#include "game/session/view/c_render_frame.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "game/session/view/monitor_screens.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/vehicle/group/vehicle_link.h"
#include "engine/foundation/files/mm_user_file.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/ui/hud/c_ui_element_hud_interface.h"
#include "game/ui/hud/c_ui_element_inventory_bar.h"
#include "game/ui/map/c_mission_map.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/world/scene/c_scene.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/services/items/c_character_inventory.h"
#include "game/services/items/c_item_data.h"
#include "game/services/settings/c_persistent_data.h"

#include "support/gl/gl_context.h"
#include "support/microprocessor_block_fixture.h"
#include "support/vehicle_lifecycle_fixtures.h"
#include "support/gl/target_picture.h"
#include "support/judged_picture.h"
#include "support/host_flag.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <array>
#include <algorithm>
#include <atomic>
#include <numbers>
#include <string>
#include <cmath>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// The running game draws its world through a renderer of its own, as the menu draws its island.

namespace
{
// Each read moves the logic clock a millisecond on; each frame a logic step.
std::atomic<uint32_t> world_render_now{700000};
uint32_t world_render_clock()
{
    return world_render_now.fetch_add(1) + 1;
}

using world_render_rgb = std::array<float, 3>;

world_render_rgb world_render_pixel(int x, int y)
{
    world_render_rgb p{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_FLOAT, p.data());
    return p;
}

bool world_render_is_grey(const world_render_rgb& p, float level)
{
    return std::abs(p[0] - level) < 0.02f && std::abs(p[1] - level) < 0.02f && std::abs(p[2] - level) < 0.02f;
}

} // namespace

// A new single-player game on the generated world, loaded on a worker as the application
// does, in a temporary user folder, with the simulation shown and the world ticked on this
// thread once a frame, into the test's 64 x 64 window.
class session_world_render : public gl_test
{
protected:
    static constexpr int size = 64;

    void SetUp() override
    {
        gl_test::SetUp();
        localisation_register_builtin_texts(platform.file_system);
        localisation_reset_to_builtin(platform.file_system);
        ASSERT_TRUE(steam_api_init());
        data.font_resource_manager = &state.resource_manager;
        data.build_fonts(platform);
        game_settings_get().reset(false);
        data.custom_game.world_seed = 1214;
        data.network.start_network();
        data.network.start_server();
        data.network.start_local();
        platform.window_width = platform.window_height = size;
        platform.framebuffer_width = platform.framebuffer_height = size;
        platform.aspect = 1.0f;
        state.scene->workshop_wait_limit_ms = 500;
        state.clock = world_render_clock;
        // Load seeds the session's random sequences from the calendar, and the shading's
        // occlusion samples are drawn from them: a fixed day draws them alike in every run.
        state.calendar_seconds = [] { return 1798848000u; };
        // The world ticks only in the test's own calls. A logic thread started with the
        // simulation and stopped a moment later may have answered the join by then, with
        // the rules as they stood: the answer, taken at a test's first tick, would undo what
        // the test set.
        state.use_logic_thread = false;
        state.activate(platform, data);
        std::thread worker([&] { state.load(platform, data); });
        worker.join();
        loaded = true;
        state.switch_game_state(platform, data);
        state.game_states.shared.requested = game_state_index_simulation;
        state.switch_game_state(platform, data);
        ASSERT_TRUE(state.is_simulation_current());
        // The welcome sends a new player to the wardrobe and the spawning screen: here the
        // world view stays.
        for (int32_t index : {game_state_index_character_editor, game_state_index_spawning})
        {
            held_back.push_back(state.game_states.states.get(uint32_t(index)));
            state.game_states.states.get(uint32_t(index)) = nullptr;
        }
        ASSERT_FALSE(state.logic_thread_running);
        // The HUD and the map fade over their interface's steps, which follow its clock: on
        // the test's clock every frame is one step, however loaded the machine.
        static_cast<c_mission_map*>(state.simulation->map)->ui_root.clock_ms = world_render_clock;
    }
    void TearDown() override
    {
        if (held_back.size() == 2)
        {
            state.game_states.states.get(game_state_index_character_editor) = held_back[0];
            state.game_states.states.get(game_state_index_spawning) = held_back[1];
        }
        if (loaded)
            unload();
        data.network.disconnect();
        data.network.shutdown();
        state.resource_manager.collect_released();
        state.resource_manager.release_all();
        game_settings_get().reset(false);
        steam_api_shutdown();
        gl_test::TearDown();
    }

    void unload()
    {
        if (held_back.size() == 2)
        {
            state.game_states.states.get(game_state_index_character_editor) = held_back[0];
            state.game_states.states.get(game_state_index_spawning) = held_back[1];
            held_back.clear();
        }
        std::thread worker([&] { state.unload(platform, data); });
        worker.join();
        state.after_unload();
        loaded = false;
    }
    // The test's window and the platform's sizes at `width` x `height`.
    void resize_window(int width, int height)
    {
        GLFWwindow* window = glfwGetCurrentContext();
        glfwSetWindowSize(window, width, height);
        int framebuffer[2] = {};
        for (int i = 0; i < 50 && (framebuffer[0] != width || framebuffer[1] != height); ++i)
        {
            glfwPollEvents();
            glfwGetFramebufferSize(window, &framebuffer[0], &framebuffer[1]);
        }
        ASSERT_EQ(framebuffer[0], width);
        ASSERT_EQ(framebuffer[1], height);
        // The driver takes the window's new size at the next swap.
        glfwSwapBuffers(window);
        platform.window_width = platform.framebuffer_width = width;
        platform.window_height = platform.framebuffer_height = height;
        platform.aspect = float(width) / float(height);
    }
    // The new game's start in the start island's hangar, in first person, at noon on a calm day
    // seen at `width` x `height`; null (with the failure recorded) when it could not be set.
    c_scene_object_character* stand_in_the_hangar_at_noon(int width, int height)
    {
        resize_window(width, height);
        if (HasFatalFailure())
            return nullptr;
        c_game_state_logic& logic = state.simulation->logic;
        c_scene& world = *state.scene;
        auto* noon = new c_client_to_server_request_set_time_of_day_percent;
        noon->day_fraction = 0.5f;
        data.network.outgoing_requests.push(noon);
        game_settings_get().game_mode_settings.override_weather = true;
        data.network.outgoing_requests.push(new c_client_to_server_request_set_weather_parameters);
        frame();
        logic.fade_elapsed = logic.fade_duration;
        // As in the map's pictures: the same ticks every run hold the sea's waves in place.
        for (int i = 0; i < 600; ++i)
        {
            world_render_now += 17;
            state.update(platform, data);
        }
        c_scene_object_character* me = world.get_focus_character();
        EXPECT_NE(me, nullptr);
        if (me == nullptr)
            return nullptr;
        // The look the wardrobe would give a new player, which these tests skip: the saved
        // default look, complete (only a complete look is drawn). The join draws a new
        // player's body at random, and a female body's eye stands 6 cm lower than a male's.
        dynamic_object_data& record = *me->owner_record;
        record.visual_data.assign(data.persistent.default_appearance);
        record.visual_data.is_generated = true;
        if (me->appearance != &record.visual_data)
            me->appearance->assign(record.visual_data);
        me->load_rig(*logic.resource_manager, platform.file_system);
        me->apply_appearance(*logic.resource_manager, platform.file_system,
                             record.inventory_data.slots[c_character_inventory::outfit_slot]);
        // The loading threads' timing moves the spawn by a few centimetres from run to run:
        // the character is put down at the spawn's whole metres. The rigs load and the field
        // of view settles.
        const mm_vec3_f64 spawn = math_mat4_f64_translation(me->transform);
        me->set_position(&world.physics, std::round(spawn.x), spawn.y, std::round(spawn.z));
        for (int i = 0; i < 60; ++i)
            frame();
        EXPECT_TRUE(me->first_person);
        return me->first_person ? me : nullptr;
    }
    // One frame of the application: update, then render.
    void frame()
    {
        world_render_now += 17;
        state.update(platform, data);
        state.render(platform, data);
    }
    // A frame with the inventory bar held faded, as it stands once the player has settled: it
    // shows itself at every change of the inventory and fades over a few hundred updates, and
    // when the character's things arrive follows the loading threads' timing.
    void frame_with_the_bar_faded()
    {
        c_ui_element_inventory_bar* bar = static_cast<c_mission_map*>(state.simulation->map)->hud_root->inventory_bar;
        bar->label_shown_ms = c_ui_element_inventory_bar::faded_ms;
        bar->label_alpha = 0;
        frame();
    }

    host_flag host{true};
    session_open_flag open{false};
    test_temp_folder user_folder;
    test_scoped_env user_dir{"TIDEHOLLOW_USER_DIR", user_folder.path()};
    mm_platform platform;
    c_application_data data;
    c_application_state_game state;
    std::vector<c_game_state*> held_back;
    bool loaded = false;
};
