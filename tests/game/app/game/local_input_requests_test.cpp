/*
 * Checks how the player's held controls become client-to-server requests and movement of the local
 * character. A test fills a `c_input_state`, passes it with its lock, an optional character and
 * two flags to `queue_local_input_requests`, then inspects the queue, the input's change marks and
 * the character. The change marks are shared state between calls: what one call sends, the next no
 * longer does, so the order of calls within a test matters. The last test runs two physics scenes
 * and compares where the character ends up.
 */
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "game/app/game/held_action_character_bits.h"
#include "game/app/game/local_input_requests.h"
#include "game/world/characters/character_input_bits.h"

#include "support/character_tick_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<uint32_t> kinds_of(const c_client_to_server_request_queue& queue)
{
    std::vector<uint32_t> kinds;
    for (const c_client_to_server_request* request : queue.requests)
        kinds.push_back(request->kind);
    return kinds;
}

mm_bits128 bits_of(std::initializer_list<uint32_t> set)
{
    mm_bits128 bits;
    for (uint32_t bit : set)
        math_bits128_set(bits, bit, true);
    return bits;
}

// Away from the physics world's anchor box at the origin, on a floor whose top is at 0.
constexpr double start_x = 6.0;
constexpr double start_z = 4.0;

// Drops the character onto a fresh floor and ticks until it stands. The ASSERT ends only this
// helper on failure: the calling test runs on, already marked as failed.
void settle_on_floor(character_tick_scene& s)
{
    s.scene.create_box({start_x, -0.5, start_z}, {100.0f, 0.5f, 100.0f}, 0.0f, 0, 0, false, false);
    s.scene.apply_queued_events();
    for (int i = 0; i < 120; ++i)
        s.tick();
    ASSERT_TRUE(s.character.is_on_ground);
}
}

TEST(local_input_requests, the_held_set_reaches_the_character_in_its_own_bit_order)
{
    const struct
    {
        const char* what;
        // Bit numbers in the player's order; `character` lists the bits expected after conversion.
        // For example, held {0, 2} must give exactly forward and left.
        std::initializer_list<uint32_t> held;
        std::initializer_list<uint32_t> character;
    } rows[] = {
        {"up", {0}, {character_bit_forward}},
        {"down", {1}, {character_bit_back}},
        {"left", {2}, {character_bit_left}},
        {"right", {3}, {character_bit_right}},
        {"crouch", {4}, {character_bit_crouch}},
        {"jump", {5}, {character_bit_jump}},
        {"up and left", {0, 2}, {character_bit_forward, character_bit_left}},
        // Trim, sprint, walk, trigger, the pedals and throttles, the hotkeys: the same bits.
        {"the rest", {6, 7, 8, 10, 11, 14, 15, 62}, {6, 7, 8, 10, 11, 14, 15, 62}},
    };
    for (const auto& row : rows)
    {
        const mm_bits128 got = held_action_character_bits(bits_of(row.held));
        const mm_bits128 want = bits_of(row.character);
        // Whole 64-bit halves are compared, so a stray extra bit fails the row just as a missing
        // one does.
        EXPECT_EQ(got.low, want.low) << row.what;
        EXPECT_EQ(got.high, want.high) << row.what;
    }
}

TEST(local_input_requests, changed_parts_go_out_once_in_order_and_only_from_the_simulation)
{
    c_input_state input;
    mm_ticket_lock lock;
    // No change mark is set by hand here: a new `c_input_state` starts with everything marked as
    // changed, which the first real send below relies on.
    math_bits128_set(input.action_bits, 0, true);
    input.axis_values[3] = 0.25f;

    // Another game state shown: nothing goes out and nothing is cleared.
    c_client_to_server_request_queue hidden;
    queue_local_input_requests(input, lock, nullptr, false, false, hidden);
    EXPECT_TRUE(hidden.requests.empty());
    EXPECT_EQ(input.buttons_changed, 1);

    // A fresh record goes out whole: buttons, the eight axes in order, movement, the record.
    c_client_to_server_request_queue first;
    queue_local_input_requests(input, lock, nullptr, true, true, first);
    // Positions follow from this order: buttons at 0, axes at 1 to 8, movement at 9, the whole
    // record at 10.
    EXPECT_EQ(kinds_of(first), (std::vector<uint32_t>{97, 98, 98, 98, 98, 98, 98, 98, 98, 99, 1}));
    EXPECT_EQ(static_cast<c_client_to_server_request_set_input_buttons*>(first.requests.get(0))->action_bits.low,
              uint64_t(1) << character_bit_forward);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<c_client_to_server_request_set_input_axis*>(first.requests.get(1 + i))->axis_index, i);
    // Axis i sits at position 1 + i, so the 0.25 put into axis 3 is read at position 4.
    EXPECT_EQ(static_cast<c_client_to_server_request_set_input_axis*>(first.requests.get(4))->axis_value, 0.25f);
    // The whole record carries converted bits too, not the player's order.
    EXPECT_EQ(static_cast<c_client_to_server_request_set_input*>(first.requests.get(10))->input.action_bits.low,
              uint64_t(1) << character_bit_forward);
    // The main thread's own set keeps its order.
    EXPECT_TRUE(math_bits128_test(input.action_bits, 0));

    c_client_to_server_request_queue second;
    // The call before cleared the marks, so unchanged input queues nothing, although bit 0 is
    // still held.
    queue_local_input_requests(input, lock, nullptr, true, true, second);
    EXPECT_TRUE(second.requests.empty());

    // Marks axes 2 and 6 alone. They go out lowest index first, and neither the buttons, the
    // movement nor the whole record comes along.
    input.axes_changed_mask = (1u << 6) | (1u << 2);
    c_client_to_server_request_queue axes;
    queue_local_input_requests(input, lock, nullptr, true, true, axes);
    ASSERT_EQ(kinds_of(axes), (std::vector<uint32_t>{98, 98}));
    EXPECT_EQ(static_cast<c_client_to_server_request_set_input_axis*>(axes.requests.get(0))->axis_index, 2);
    EXPECT_EQ(static_cast<c_client_to_server_request_set_input_axis*>(axes.requests.get(1))->axis_index, 6);
}

// The local character takes the input at once while the world takes it and no seat does;
// its look becomes the input's look vector, which then goes out as movement.
TEST(local_input_requests, the_local_character_takes_the_input_and_gives_its_look)
{
    const struct
    {
        const char* what;
        // The two flags act separately: `simulation_current` decides whether requests are queued,
        // `world_takes_input` whether the character gets the bits directly. The middle row sends
        // the jump but leaves the character without it.
        bool world_takes_input;
        bool simulation_current;
    } rows[] = {
        {"world", true, true},
        {"a switch pending", false, true},
        {"another state shown", false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        character_tick_scene s(start_x, 1.2, start_z);
        s.character.look_yaw = 0.5f;
        s.character.look_pitch = -0.25f;
        c_input_state input;
        mm_ticket_lock lock;
        // Drops the marks a new record starts with; otherwise the axes and the whole record would
        // join the queue and the kinds expected below would not match.
        input.clear();
        math_bits128_set(input.action_bits, 5, true);
        // The bit above is written directly into the set, which marks nothing, so the change is
        // marked by hand.
        input.buttons_changed = 1;
        c_client_to_server_request_queue queue;
        queue_local_input_requests(input, lock, &s.character, row.simulation_current, row.world_takes_input, queue);
        // Checked for all three rows: the look is copied into the input even when nothing may be
        // sent.
        EXPECT_EQ(input.view_angles.x, 0.5f);
        EXPECT_EQ(input.view_angles.y, -0.25f);
        if (row.simulation_current)
        {
            ASSERT_EQ(kinds_of(queue), (std::vector<uint32_t>{97, 99}));
            auto* move = static_cast<c_client_to_server_request_set_input_move*>(queue.requests.get(1));
            EXPECT_EQ(move->view_angles.x, 0.5f);
        }
        else
        {
            // The copied look stays marked as changed, since no request has carried it yet.
            EXPECT_EQ(input.move_changed, 1);
        }
        EXPECT_EQ(math_bits128_test(s.character.input.action_bits, character_bit_jump), row.world_takes_input);
    }
}

// The player's "up" walks the character the way it faces, as its own forward bit does; held
// "left" as its left bit does.
TEST(local_input_requests, held_up_and_left_walk_the_character_as_its_own_bits_do)
{
    const struct
    {
        const char* what;
        uint32_t held;
        uint32_t character;
    } rows[] = {
        {"up", 0, character_bit_forward},
        {"left", 2, character_bit_left},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // One scene at a time: a scene's sound fixture points the data folder at its own files.
        mm_vec3_f64 own_end;
        {
            character_tick_scene own(start_x, 1.2, start_z);
            settle_on_floor(own);
            for (int i = 0; i < 120; ++i)
            {
                // Pressed anew before each tick, to give the reference walk for the same 120
                // ticks.
                own.press({row.character});
                own.tick();
            }
            own_end = own.position();
        }
        character_tick_scene held(start_x, 1.2, start_z);
        settle_on_floor(held);
        c_input_state input;
        mm_ticket_lock lock;
        // Set once, before the loop. The walk matches the reference only if the held bit keeps
        // acting on later ticks, after its change mark has been cleared.
        math_bits128_set(input.action_bits, row.held, true);
        const mm_vec3_f64 start = held.position();
        for (int i = 0; i < 120; ++i)
        {
            // The queued requests are dropped with the queue; the character moves solely through
            // the pointer passed in.
            c_client_to_server_request_queue queue;
            queue_local_input_requests(input, lock, &held.character, true, true, queue);
            held.tick();
        }
        const mm_vec3_f64 moved = held.position();
        // Without a minimum distance, two characters that both stood still would pass the
        // comparison below.
        EXPECT_GT(std::hypot(moved.x - start.x, moved.z - start.z), 1.0);
        EXPECT_NEAR(moved.x, own_end.x, 0.01);
        EXPECT_NEAR(moved.z, own_end.z, 0.01);
    }
}
