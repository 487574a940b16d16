#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_analytics_progress.h"
#include "game/session/states/c_game_state_logic.h"

#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// The kinds of the queue's events in order, and the analytics steps among them.
struct photo_mode_posted
{
    std::vector<int32_t> kinds;
    std::vector<uint32_t> progress;
};

photo_mode_posted photo_mode_take(c_event_logic_to_game_queue& queue)
{
    photo_mode_posted posted;
    c_event_logic_to_game* holder = nullptr;
    while (queue.try_pop(holder))
    {
        posted.kinds.push_back(holder->get_type());
        if (holder->get_type() == c_event_logic_to_game_analytics_progress::event_kind)
            posted.progress.push_back(static_cast<const c_event_logic_to_game_analytics_progress*>(holder)->value);
    }
    delete holder;
    return posted;
}

} // namespace

// With the woken world's local character the photo camera is told on entering, leaving and
// resetting, and the view hides the player while photo mode is on.
TEST(photo_mode_character, the_photo_camera_follows_enter_leave_and_reset)
{
    test_session_world& session = test_session_world::shared();
    ASSERT_TRUE(session.awake) << "the character or the boat never woke";
    ASSERT_NE(session.world().get_focus_character(), nullptr);
    c_game_state_logic logic(&session.world());
    c_event_logic_to_game_queue queue;

    logic.set_photo_mode(true, queue);
    photo_mode_posted posted = photo_mode_take(queue);
    EXPECT_EQ(posted.kinds, (std::vector<int32_t>{28, 20, 30}));
    EXPECT_EQ(posted.progress, std::vector<uint32_t>{5});
    EXPECT_EQ(logic.player_view.photo_hides_player, 1);

    logic.set_photo_mode(false, queue);
    posted = photo_mode_take(queue);
    EXPECT_EQ(posted.kinds, (std::vector<int32_t>{28, 30, 20}));
    EXPECT_EQ(posted.progress, std::vector<uint32_t>{0});
    EXPECT_EQ(logic.player_view.photo_hides_player, 0);

    logic.reset_photo_mode(queue, false);
    EXPECT_EQ(photo_mode_take(queue).kinds, std::vector<int32_t>{30});
}
