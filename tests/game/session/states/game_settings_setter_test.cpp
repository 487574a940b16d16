/*
 * Posts one changed rules record, applies it on the same thread, and checks that the live record,
 * the scene's clock and its sky keys took the new values.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <memory>

// The world's clock and sky follow the rules the logic takes from the queue.
TEST(game_settings_setter, a_posted_record_sets_the_clocks_day_and_the_skys_keys)
{
    // The live record outlives this test, so its old value is kept to put back.
    const game_settings before = game_settings_get();
    auto world = std::make_unique<c_scene>();
    c_game_state_logic logic(world.get());
    c_event_game_to_logic_queue queue;

    game_settings changed = before;
    changed.game_mode_settings.day_night_length = 30;
    changed.game_mode_settings.sunrise = 0.3f;
    changed.game_mode_settings.sunset = 0.7f;
    // Flipped from the live value, so the check below cannot pass on an unapplied record.
    changed.difficulty_settings.player_damage = !before.difficulty_settings.player_damage;
    queue.push_set_game_settings(changed);
    logic.apply_game_to_logic_events(queue, server_event_applier_context{});

    EXPECT_EQ(game_settings_get().game_mode_settings.day_night_length, 30u);
    EXPECT_EQ(game_settings_get().difficulty_settings.player_damage, changed.difficulty_settings.player_damage);
    // 30 * 3600 gives 108000 ticks, and noon falls at half, 54000.
    EXPECT_EQ(world->clock.ticks_per_day, 30 * 3600);
    EXPECT_EQ(world->clock.noon, 15 * 3600);
    // Fatal on mismatch, since keys 1 and 7 are read next.
    ASSERT_EQ(world->weather_blend.sky_keys.size(), 9u);
    EXPECT_FLOAT_EQ(world->weather_blend.sky_keys.get(1).time, 0.3f);
    EXPECT_FLOAT_EQ(world->weather_blend.sky_keys.get(7).time, 0.7f);

    game_settings_get() = before;
}
