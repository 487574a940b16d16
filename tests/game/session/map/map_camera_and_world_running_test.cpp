/*
 * Checks two answers of the session logic: the event that carries the map's turn and the player's
 * transform, and whether the world may advance. The first test writes a camera heading straight
 * into the logic, posts to a local queue and pops the event back, so one post must give exactly
 * one event. The second walks a table of pause and photo flags and asks a fresh logic object for
 * each row.
 */
#include "engine/foundation/math/mm_mat3.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_map_camera_transforms.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// The map turns by the camera's heading on the ground: looking along +z leaves it, along +x
// turns it a quarter, and looking straight down (no heading) still gives a finite turn.
TEST(map_camera_transforms, the_map_turns_with_the_heading_and_follows_the_focus_record)
{
    struct heading_case
    {
        mm_vec3 forward;
        float cos_angle, sin_angle;
    };
    // The second heading is three units long, yet cosine 0 and sine 1 are expected, so only its
    // direction may count. The third has no x or z part and must settle on the quarter turn
    // opposite to +x.
    const heading_case cases[] = {
        {{0.0f, 0.0f, 1.0f}, 1.0f, 0.0f},
        {{3.0f, 0.0f, 0.0f}, 0.0f, 1.0f},
        {{0.0f, -1.0f, 0.0f}, 0.0f, -1.0f},
        {{0.0f, 0.0f, -1.0f}, -1.0f, 0.0f},
    };
    auto world = std::make_unique<c_scene>();
    mm_mat4_f64 at;
    at.m[12] = 100.0;
    at.m[13] = 2.5;
    at.m[14] = -40.0;
    dynamic_object_data record(7, at, dynamic_object_type_character);
    // The scene is given the address of this local record, so the record has to stay alive through
    // the posts.
    world->focus_object = &record;
    c_game_state_logic logic(world.get());
    c_event_logic_to_game_queue queue;
    for (const heading_case& c : cases)
    {
        math_mat3_column(logic.camera_rotation, 2) = c.forward;
        const uint32_t count = logic.map_icons.logic_tick_count;
        logic.post_map_camera_transforms(queue);
        EXPECT_EQ(logic.map_icons.logic_tick_count, count + 1);
        c_event_logic_to_game* event = nullptr;
        ASSERT_TRUE(queue.try_pop(event));
        ASSERT_EQ(event->get_type(), 42);
        const auto& map = static_cast<const c_event_logic_to_game_set_map_camera_transforms&>(*event);
        const float expected[9] = {c.cos_angle, 0.0f, -c.sin_angle, 0.0f, 1.0f, 0.0f, c.sin_angle, 0.0f, c.cos_angle};
        for (uint32_t i = 0; i < 9; ++i)
            EXPECT_NEAR(map.map_rotation.m[i], expected[i], 1e-6f) << c.forward.x << " " << c.forward.y << " " << i;
        for (uint32_t i = 0; i < 16; ++i)
            EXPECT_EQ(map.player_transform.m[i], at.m[i]);
        EXPECT_FALSE(queue.try_pop(event));
        // A popped event belongs to the caller; it goes only after the checks that read it through
        // map.
        delete event;
    }

    // No focus record: nothing to show, but the tick is counted.
    world->focus_object = nullptr;
    const uint32_t count = logic.map_icons.logic_tick_count;
    logic.post_map_camera_transforms(queue);
    EXPECT_EQ(logic.map_icons.logic_tick_count, count + 1);
    c_event_logic_to_game* none = nullptr;
    EXPECT_FALSE(queue.try_pop(none));
}

TEST(world_running, photo_mode_freezes_only_a_single_player_world_and_the_pauses_stop_it)
{
    struct running_case
    {
        uint8_t photo_mode, photo_paused;
        bool multiplayer;
        uint8_t simulation_paused, debug_paused, debug_step;
        bool running;
    };
    // A row runs when simulation_paused is clear, debug_paused is clear or paired with debug_step,
    // and the two photo flags are not both set in single player. So {1, 1, true, 0, 1, 0} stands
    // still: multiplayer lifts the photo freeze but not the debug pause.
    const running_case cases[] = {
        {0, 0, false, 0, 0, 0, true},  {1, 1, false, 0, 0, 0, false}, {1, 1, true, 0, 0, 0, true},
        {1, 0, false, 0, 0, 0, true},  {0, 1, false, 0, 0, 0, true},  {0, 0, true, 1, 0, 0, false},
        {0, 0, false, 0, 1, 0, false}, {0, 0, false, 0, 1, 1, true},  {1, 1, true, 0, 1, 0, false},
    };
    uint32_t row = 0;
    for (const running_case& c : cases)
    {
        // is_world_running takes no multiplayer argument, so this flag has to be in scope when it
        // is asked.
        session_open_flag multiplayer(c.multiplayer);
        c_game_state_logic logic(nullptr);
        logic.photo_mode = c.photo_mode;
        logic.photo_mode_paused = c.photo_paused;
        logic.simulation_paused = c.simulation_paused;
        logic.debug_scene_paused = c.debug_paused;
        logic.debug_scene_step = c.debug_step;
        EXPECT_EQ(logic.is_world_running(), c.running) << "row " << row++;
    }
}
