#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_platform_input.h"
#include "game/services/c_application_data.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/states/drain_ui_command_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// Notes every command it is handed and the arguments it came with; a code in `echo` queues
// its follow-up code into the drained queue, as a widget's handler may.
class framework_recording_state final : public c_game_state
{
public:
    void handle_ui_command(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                           c_event_game_to_logic_queue& game_to_logic, uint32_t command) override
    {
        commands.push_back(command);
        arguments_seen = &platform == expected_platform && &data == expected_data &&
                         &game_state_switch == expected_switch && &game_to_logic == expected_queue;
        if (echo_from != 0 && command == echo_from && drained != nullptr)
        {
            // Enough codes to move the queue's storage while the drain reads it.
            for (uint32_t i = 0; i < 40; ++i)
                drained->push_back(1000 + i);
        }
    }

    std::vector<uint32_t> commands;
    bool arguments_seen = false;
    const void* expected_platform = nullptr;
    const void* expected_data = nullptr;
    const void* expected_switch = nullptr;
    const void* expected_queue = nullptr;
    uint32_t echo_from = 0;
    mm_queue<uint32_t>* drained = nullptr;
};

} // namespace

TEST(game_state_framework, drain_hands_every_queued_code_over_in_order_then_frees_the_queue)
{
    mm_platform platform;
    c_application_data data;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue game_to_logic;
    framework_recording_state state;
    state.expected_platform = &platform;
    state.expected_data = &data;
    state.expected_switch = &game_state_switch;
    state.expected_queue = &game_to_logic;

    mm_queue<uint32_t> queue;
    drain_ui_command_queue(state, platform, data, game_state_switch, game_to_logic, queue);
    EXPECT_TRUE(state.commands.empty());
    EXPECT_EQ(queue.get_data(), nullptr);
    EXPECT_EQ(queue.get_capacity(), 0u);

    // The head off slot 0, so that the reset of the head shows.
    queue.push_back(99);
    queue.push_back(3);
    queue.push_back(7);
    queue.pop_front();
    ASSERT_NE(queue.get_head(), 0u);
    drain_ui_command_queue(state, platform, data, game_state_switch, game_to_logic, queue);
    EXPECT_EQ(state.commands, (std::vector<uint32_t>{3, 7}));
    EXPECT_TRUE(state.arguments_seen);
    EXPECT_EQ(queue.get_data(), nullptr);
    EXPECT_EQ(queue.get_capacity(), 0u);
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(queue.get_head(), 0u);

    // Codes a handler queues during the drain are handled before it returns, after the ones
    // already waiting.
    state.commands.clear();
    state.echo_from = 3;
    state.drained = &queue;
    queue.push_back(3);
    queue.push_back(7);
    drain_ui_command_queue(state, platform, data, game_state_switch, game_to_logic, queue);
    std::vector<uint32_t> expected = {3, 7};
    for (uint32_t i = 0; i < 40; ++i)
        expected.push_back(1000 + i);
    EXPECT_EQ(state.commands, expected);
    EXPECT_EQ(queue.get_data(), nullptr);
    EXPECT_EQ(queue.size(), 0u);
}

// A state that overrides nothing takes no input, keeps the mouse free and ignores commands.
TEST(game_state_framework, the_base_state_takes_no_input)
{
    mm_platform platform;
    c_application_data data;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue game_to_logic;
    c_game_state state;
    const mm_platform_cursor mouse{};
    const mm_platform_pad pad{};

    EXPECT_FALSE(state.on_text_input(platform, data, game_state_switch, game_to_logic, 'a'));
    EXPECT_FALSE(state.on_key(platform, data, game_state_switch, game_to_logic, e_key_code(32), 1));
    EXPECT_FALSE(state.is_world_input_enabled());
    state.on_key_ui(platform, data, game_state_switch, game_to_logic, e_key_code(32));
    state.on_mouse_move(platform, data, game_state_switch, game_to_logic, mouse, 1.0f, 2.0f, 1);
    state.on_mouse_button(platform, data, game_state_switch, game_to_logic, mouse, 0, 1);
    state.on_gamepad(platform, data, game_state_switch, game_to_logic, pad);
    state.on_key_binding(platform, data, game_state_switch, game_to_logic, pad, 3, 1);
    state.handle_ui_command(platform, data, game_state_switch, game_to_logic, 7);
    state.render(platform, data, game_state_switch, nullptr, game_to_logic);
    state.update_after_logic(platform, data, game_state_switch);

    // Nothing was asked of the logic and no switch was requested.
    c_event_game_to_logic* holder = nullptr;
    EXPECT_FALSE(game_to_logic.try_pop(holder));
    EXPECT_FALSE(game_state_switch.is_switch_pending());
}
