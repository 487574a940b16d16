/*
 * Checks which events the logic posts when a screen fade starts and when photo mode is entered,
 * left or reset. Each test calls the logic, drains the queue into a vector and compares the kinds
 * in order before it casts an event to its own type. Draining also empties the queue, so each
 * later check sees only what was posted since the one before.
 */
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_analytics_progress.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_reset_photo_mode_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_camera_to_photo_mode_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_fade.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_photo_mode.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

// Every event of the queue, in order, taken out of it.
std::vector<std::unique_ptr<c_event_logic_to_game>> fade_test_drain(c_event_logic_to_game_queue& queue)
{
    // The queue hands out plain pointers; from here on the vector owns the events and frees them,
    // even when an assertion leaves the test early.
    std::vector<std::unique_ptr<c_event_logic_to_game>> events;
    c_event_logic_to_game* holder = nullptr;
    while (queue.try_pop(holder))
    {
        events.emplace_back(holder);
        // The pointer now belongs to the vector, so it is cleared before it is offered to try_pop
        // again.
        holder = nullptr;
    }
    return events;
}

// Comparing the whole list of kinds catches missing, extra and swapped events at once, and makes
// the casts that follow match the real types.
std::vector<int32_t> fade_test_kinds(const std::vector<std::unique_ptr<c_event_logic_to_game>>& events)
{
    std::vector<int32_t> kinds;
    for (const auto& event : events)
        kinds.push_back(event->get_type());
    return kinds;
}

} // namespace

// The first step of a fade shows its start at once, held to 0..1; a fade of no ticks shows
// its end and stops.
TEST(screen_fade, the_first_step_posts_the_start_opacity_held_to_the_range)
{
    struct fade_case
    {
        float from, to;
        uint32_t ticks;
        uint32_t alpha;
        uint8_t active;
    };
    // Start 2.0 is held to 1.0 and shows alpha 255, and start -1.0 is held to 0. The last row has
    // no ticks, so it skips its start of 0.5, shows the end at 255 and is no longer active.
    const fade_case cases[] = {
        {1.0f, 0.0f, 120, 255, 1}, {0.0f, 1.0f, 300, 0, 1}, {2.0f, 0.0f, 120, 255, 1},
        {-1.0f, 1.0f, 120, 0, 1},  {0.5f, 1.0f, 0, 255, 0},
    };
    for (const fade_case& c : cases)
    {
        c_game_state_logic logic(nullptr);
        c_event_logic_to_game_queue queue;
        // A leftover count from an earlier fade, so that the zero expected below proves start_fade
        // resets it.
        logic.fade_elapsed = 7;
        logic.start_fade(queue, c.from, c.to, c.ticks);
        const auto events = fade_test_drain(queue);
        ASSERT_EQ(fade_test_kinds(events), std::vector<int32_t>{43}) << c.from;
        // The alpha is the top byte and the colour below it is black: 255 gives 0xff000000.
        EXPECT_EQ(static_cast<const c_event_logic_to_game_set_fade&>(*events[0]).colour, c.alpha << 24) << c.from;
        EXPECT_EQ(logic.fade_active, c.active) << c.from;
        EXPECT_EQ(logic.fade_elapsed, 0u);
        EXPECT_EQ(logic.fade_duration, c.ticks);
    }
}

// Without a local character only the events that do not concern one are posted.
TEST(photo_mode, without_a_local_character_posts_only_the_panels_events)
{
    // The logic holds a plain pointer to the world, so the world is declared first and outlives
    // it.
    auto world = std::make_unique<c_scene>();
    c_game_state_logic logic(world.get());
    c_event_logic_to_game_queue queue;

    logic.set_photo_mode(true, queue);
    auto events = fade_test_drain(queue);
    // Kind 28 carries the new photo mode state and kind 20 the analytics progress; the order is
    // part of the check.
    ASSERT_EQ(fade_test_kinds(events), (std::vector<int32_t>{28, 20}));
    EXPECT_EQ(static_cast<const c_event_logic_to_game_set_is_photo_mode&>(*events[0]).photo_mode, 1);
    EXPECT_EQ(static_cast<const c_event_logic_to_game_analytics_progress&>(*events[1]).value, 5u);
    EXPECT_EQ(logic.photo_mode, 1);
    EXPECT_EQ(logic.photo_mode_paused, 1);
    EXPECT_FALSE(logic.is_world_running());

    // Leaving keeps the pause, which no longer freezes the world.
    logic.set_photo_mode(false, queue);
    events = fade_test_drain(queue);
    ASSERT_EQ(fade_test_kinds(events), std::vector<int32_t>{28});
    EXPECT_EQ(static_cast<const c_event_logic_to_game_set_is_photo_mode&>(*events[0]).photo_mode, 0);
    EXPECT_EQ(logic.photo_mode_paused, 1);
    // photo_mode_paused is still 1 here, so the pause only stops the world while photo_mode is set
    // as well.
    EXPECT_TRUE(logic.is_world_running());

    // With false nothing is posted; the same call with true posts the reset event.
    logic.reset_photo_mode(queue, false);
    EXPECT_TRUE(fade_test_drain(queue).empty());
    world->clock.set_time_of_day(0, 6);
    logic.reset_photo_mode(queue, true);
    events = fade_test_drain(queue);
    ASSERT_EQ(fade_test_kinds(events), std::vector<int32_t>{29});
    const auto& reset = static_cast<const c_event_logic_to_game_reset_photo_mode_ui&>(*events[0]);
    EXPECT_FLOAT_EQ(reset.field_of_view, 1.22f);
    // Six o'clock is a quarter of the day, 6 / 24 = 0.25: the reset event reports the world's own
    // clock as a fraction.
    EXPECT_FLOAT_EQ(reset.time_of_day, 0.25f);
}
