#include "engine/platform/mm_input_flush.h"
#include "engine/platform/mm_platform_base.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
// Records every delivered event as one line.
class recording_callback : public mm_input_callback<mm_platform_base>
{
public:
    std::string log;

    void on_char(mm_platform_base&, uint32_t c) override { log += "char " + std::to_string(c) + "\n"; }
    void on_key(mm_platform_base&, e_key_code k, uint32_t p) override
    {
        log += "key " + std::to_string(k) + " " + std::to_string(p) + "\n";
    }
    void on_key_repeat(mm_platform_base&, e_key_code k) override { log += "repeat " + std::to_string(k) + "\n"; }
    void on_mouse_move(mm_platform_base&, const mm_platform_cursor&, float dx, float dy, int32_t w) override
    {
        log += "move " + std::to_string(dx) + " " + std::to_string(dy) + " " + std::to_string(w) + "\n";
    }
    void on_mouse_button(mm_platform_base&, const mm_platform_cursor&, uint32_t b, uint32_t p) override
    {
        log += "mouse " + std::to_string(b) + " " + std::to_string(p) + "\n";
    }
    void on_gamepad_event(mm_platform_base&, uint32_t pad, uint32_t v) override
    {
        log += "pad_event " + std::to_string(pad) + " " + std::to_string(v) + "\n";
    }
    void on_gamepad_update(mm_platform_base&, const mm_platform_pad& pad) override
    {
        log += "pad_update " + std::to_string(pad.id) + "\n";
    }
    void on_gamepad_button(mm_platform_base&, const mm_platform_pad& pad, uint32_t b, uint32_t p) override
    {
        log += "pad_button " + std::to_string(pad.id) + " " + std::to_string(b) + " " + std::to_string(p) + "\n";
    }
    void on_device_event(mm_platform_base&, uint32_t code, const mm_platform_device_first&, uint32_t v) override
    {
        log += "device " + std::to_string(code) + " " + std::to_string(v) + "\n";
    }
    void on_device_axis_first_kind(mm_platform_base&, uint32_t j, const mm_platform_device_first&, float, float) override
    {
        log += "axis0 " + std::to_string(j) + "\n";
    }
    void on_device_axis_second_kind(mm_platform_base&, uint32_t j, const mm_platform_device_first&, float, float) override
    {
        log += "axis1 " + std::to_string(j) + "\n";
    }
    void on_device_scalar(mm_platform_base&, const mm_platform_device_first&, float v) override
    {
        log += "scalar " + std::to_string(v) + "\n";
    }
    void on_second_device_event(mm_platform_base&, const mm_platform_device_second&, uint32_t c, uint32_t v) override
    {
        log += "second " + std::to_string(c) + " " + std::to_string(v) + "\n";
    }
    void on_second_device_axis(mm_platform_base&, const mm_platform_device_second&, float, float) override
    {
        log += "second_axis\n";
    }
};
}

TEST(input_flush, every_queue_is_delivered_in_the_fixed_order_and_emptied)
{
    mm_platform_base platform;
    mm_platform_input& in = platform.input;
    in.pads[2].present = 1;
    in.pads[2].active = 1;
    // Queued in the reverse of the delivery order: the order comes from the flush.
    in.device_second.events.push_back({9, 1});
    in.device_second.x = 0.2f;
    in.device_first.axes[1] = {1, 0.5f, 0.0f, 1};
    in.device_first.axes[0] = {0, 0.0f, 0.5f, 1};
    in.device_first.scalar = -0.5f;
    in.device_first.events.push_back({7, 3});
    in.pad_buttons.push_back({2, 4, 1});
    in.pad_values.push_back({2, 11});
    in.dx = 0.25f;
    in.dy = -0.5f;
    in.wheel = 2;
    in.mouse_buttons.push_back({1, 1});
    in.key_repeats.push_back({key_enter, 2});
    in.keys.push_back({key_f1, 1});
    in.keys.push_back({key_f1, 0});
    in.characters.push_back(0x20AC);

    recording_callback cb;
    flush_input_events(platform, cb);
    EXPECT_EQ(cb.log, "char 8364\n"
                      "key 48 1\n"
                      "key 48 0\n"
                      "repeat 61\n"
                      "mouse 1 1\n"
                      "move 0.250000 -0.500000 2\n"
                      "pad_event 2 11\n"
                      "pad_button 2 4 1\n"
                      "pad_update 2\n"
                      "device 7 3\n"
                      "scalar -0.500000\n"
                      "axis0 0\n"
                      "axis1 1\n"
                      "second_axis\n"
                      "second 9 1\n");

    // Everything delivered is gone: a second flush says nothing.
    cb.log.clear();
    flush_input_events(platform, cb);
    EXPECT_EQ(cb.log, "pad_update 2\n");
    EXPECT_EQ(in.dx, 0.0f);
    EXPECT_EQ(in.device_first.scalar, 0.0f);
    EXPECT_EQ(in.device_first.axes[0].y, 0.0f);
    EXPECT_EQ(in.device_second.x, 0.0f);
}

TEST(input_flush, a_button_of_an_inactive_pad_activates_every_present_pad_instead_of_arriving)
{
    mm_platform_base platform;
    mm_platform_input& in = platform.input;
    in.pads[0].present = 1;
    in.pads[5].present = 1;
    in.pad_values.push_back({0, 1});     // pad not active yet: dropped
    in.pad_buttons.push_back({6, 1, 1}); // absent pad: dropped, activates nothing
    in.pad_buttons.push_back({0, 3, 1}); // activates pads 0 and 5
    in.pad_buttons.push_back({5, 3, 0}); // now delivered
    in.pad_buttons.push_back({99, 3, 0}); // no such pad

    recording_callback cb;
    flush_input_events(platform, cb);
    EXPECT_EQ(cb.log, "pad_button 5 3 0\npad_update 0\npad_update 5\n");
    EXPECT_EQ(in.pads[6].active, 0);
}

TEST(input_flush, small_device_axes_and_disabled_ones_stay_as_they_are)
{
    mm_platform_base platform;
    mm_platform_device_first& first = platform.input.device_first;
    first.axes[0] = {0, 0.001f, 0.0f, 1}; // far below the threshold
    first.axes[1] = {1, 0.9f, 0.0f, 0};   // disabled
    first.axes[2] = {7, 0.9f, 0.0f, 1};   // unknown kind: cleared without a call
    first.scalar = 0.000005f;
    platform.input.device_second.x = 0.09f; // 0.0081, under 0.01

    recording_callback cb;
    flush_input_events(platform, cb);
    EXPECT_EQ(cb.log, "");
    EXPECT_EQ(first.axes[0].x, 0.001f);
    EXPECT_EQ(first.axes[1].x, 0.9f);
    EXPECT_EQ(first.axes[2].x, 0.0f);
    EXPECT_EQ(first.scalar, 0.000005f);
    EXPECT_EQ(platform.input.device_second.x, 0.09f);
}

namespace
{
// Stands for the UI: hovers on motion, presses what is hovered on a button.
class hovering_callback : public mm_input_callback<mm_platform_base>
{
public:
    float hovered_x = -1.0f;
    float pressed_x = 0.0f;

    void on_mouse_move(mm_platform_base&, const mm_platform_cursor& c, float, float, int32_t) override
    {
        hovered_x = c.x;
    }
    void on_mouse_button(mm_platform_base&, const mm_platform_cursor&, uint32_t, uint32_t pressed) override
    {
        if (pressed != 0)
            pressed_x = hovered_x;
    }
};
}

TEST(input_flush, a_move_and_a_click_in_one_frame_press_where_the_pointer_went)
{
    mm_platform_base platform;
    hovering_callback cb;
    platform.input.on_cursor_position(100.0, 50.0, 400, 200);
    flush_input_events(platform, cb);
    ASSERT_FLOAT_EQ(cb.hovered_x, -0.5f);

    // One frame: the pointer moves to the right half, then the button goes down.
    platform.input.on_cursor_position(300.0, 50.0, 400, 200);
    platform.input.on_mouse_button(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    flush_input_events(platform, cb);
    EXPECT_FLOAT_EQ(cb.pressed_x, 0.5f);
}

namespace
{
// Records the pointer as each mouse event gives it: where, the left button's held flag, and
// a move's motion.
class pointer_callback : public mm_input_callback<mm_platform_base>
{
public:
    std::string log;

    void on_mouse_move(mm_platform_base&, const mm_platform_cursor& c, float dx, float dy, int32_t w) override
    {
        log += "move to " + at(c) + " by " + std::to_string(dx) + " " + std::to_string(dy) + " wheel " +
               std::to_string(w) + "\n";
    }
    void on_mouse_button(mm_platform_base&, const mm_platform_cursor& c, uint32_t b, uint32_t p) override
    {
        log += "button " + std::to_string(b) + " " + std::to_string(p) + " at " + at(c) + "\n";
    }

private:
    static std::string at(const mm_platform_cursor& c)
    {
        return std::to_string(c.x) + " " + std::to_string(c.y) + " held " + std::to_string(c.held[0]);
    }
};
}

// A whole click and the moves around it within one frame arrive in the order they came, each
// button where the pointer was when it changed: a press, a drag and a release, then a move
// away, and the wheel with the last move.
TEST(input_flush, moves_and_buttons_of_one_frame_arrive_in_order_where_they_happened)
{
    mm_platform_base platform;
    mm_platform_input& in = platform.input;
    in.on_cursor_position(200.0, 100.0, 400, 200);
    in.clear_events();

    in.on_cursor_position(100.0, 100.0, 400, 200);
    in.on_mouse_button(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    in.on_cursor_position(100.0, 50.0, 400, 200);
    in.on_mouse_button(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    in.on_mouse_button(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    in.on_mouse_button(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    in.on_cursor_position(300.0, 50.0, 400, 200);
    in.on_scroll(-1.0);

    pointer_callback cb;
    flush_input_events(platform, cb);
    EXPECT_EQ(cb.log, "move to -0.500000 0.000000 held 0 by -0.500000 0.000000 wheel 0\n"
                      "button 0 1 at -0.500000 0.000000 held 1\n"
                      "move to -0.500000 -0.500000 held 1 by 0.000000 -0.500000 wheel 0\n"
                      "button 0 0 at -0.500000 -0.500000 held 0\n"
                      "button 0 1 at -0.500000 -0.500000 held 1\n"
                      "button 0 0 at -0.500000 -0.500000 held 0\n"
                      "move to 0.500000 -0.500000 held 0 by 1.000000 0.000000 wheel -1\n");

    // A callback that empties the queues (a state leaving) gets nothing more of the frame.
    class leaving_callback : public pointer_callback
    {
    public:
        void on_mouse_button(mm_platform_base& p, const mm_platform_cursor& c, uint32_t b, uint32_t pressed) override
        {
            pointer_callback::on_mouse_button(p, c, b, pressed);
            p.input.clear_events();
        }
    } leaving;
    in.on_mouse_button(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    in.on_mouse_button(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    in.on_cursor_position(100.0, 50.0, 400, 200);
    flush_input_events(platform, leaving);
    EXPECT_EQ(leaving.log, "button 0 1 at 0.500000 -0.500000 held 1\n");
}

// The window's keyboard events arrive as it gave them: a line typed with its Return and the
// next line within one frame reach a text box in that order, not the characters first.
TEST(input_flush, keyboard_events_from_the_window_arrive_in_the_order_they_came)
{
    mm_platform_base platform;
    mm_platform_input& in = platform.input;
    in.on_key(GLFW_KEY_A, GLFW_PRESS);
    in.on_char('a');
    in.on_key(GLFW_KEY_A, GLFW_REPEAT);
    in.on_char('a');
    in.on_key(GLFW_KEY_A, GLFW_RELEASE);
    in.on_key(GLFW_KEY_ENTER, GLFW_PRESS);
    in.on_key(GLFW_KEY_ENTER, GLFW_RELEASE);
    in.on_key(GLFW_KEY_UNKNOWN, GLFW_PRESS); // not a key of the game: neither queued nor ordered
    in.on_char('b');

    recording_callback cb;
    flush_input_events(platform, cb);
    EXPECT_EQ(cb.log, "key 22 1\n"
                      "char 97\n"
                      "repeat 22\n"
                      "char 97\n"
                      "key 22 0\n"
                      "key 61 1\n"
                      "key 61 0\n"
                      "char 98\n");
    EXPECT_TRUE(in.keyboard_order.empty());

    // A frame mixing the window's events with ones queued straight into a queue cannot be
    // ordered: the fixed order, nothing lost.
    in.on_key(GLFW_KEY_ENTER, GLFW_PRESS);
    in.characters.push_back('c');
    cb.log.clear();
    flush_input_events(platform, cb);
    EXPECT_EQ(cb.log, "char 99\nkey 61 1\n");
}

namespace
{
// Stands for a state that leaves on a key and clears the frame's input as it goes.
class clearing_callback : public mm_input_callback<mm_platform_base>
{
public:
    std::string log;

    void on_char(mm_platform_base&, uint32_t c) override { log += "char " + std::to_string(c) + "\n"; }
    void on_key(mm_platform_base& platform, e_key_code k, uint32_t) override
    {
        log += "key " + std::to_string(k) + "\n";
        platform.input.clear_events();
    }
};
}

TEST(input_flush, a_callback_that_clears_the_input_ends_the_keyboard_events)
{
    mm_platform_base platform;
    platform.input.on_char('a');
    platform.input.on_key(GLFW_KEY_ESCAPE, GLFW_PRESS);
    platform.input.on_char('b');
    platform.input.on_key(GLFW_KEY_ENTER, GLFW_PRESS);

    clearing_callback cb;
    flush_input_events(platform, cb);
    EXPECT_EQ(cb.log, "char 97\nkey " + std::to_string(key_escape) + "\n");
}

namespace
{
// Notes whether Control was held as each key arrived.
class control_callback : public mm_input_callback<mm_platform_base>
{
public:
    std::string log;

    void on_key(mm_platform_base& platform, e_key_code k, uint32_t p) override
    {
        log += std::to_string(k) + (p != 0 ? " down" : " up") +
               (platform.input.is_key_held(key_left_control) ? " control\n" : "\n");
    }
};
}

// A shortcut pressed and let go within one frame: the window has already said every key is
// up when the frame takes its events, but each key still arrives with the keys held as they
// were then; afterwards the held keys are the window's again.
TEST(input_flush, each_key_arrives_with_the_keys_held_as_they_were_when_it_came)
{
    mm_platform_base platform;
    mm_platform_input& in = platform.input;
    in.on_key(GLFW_KEY_B, GLFW_PRESS); // stays down
    in.on_key(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    in.on_key(GLFW_KEY_A, GLFW_PRESS);
    in.on_key(GLFW_KEY_A, GLFW_RELEASE);
    in.on_key(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
    in.on_key(GLFW_KEY_A, GLFW_PRESS);
    ASSERT_FALSE(in.is_key_held(key_left_control));

    control_callback cb;
    flush_input_events(platform, cb);
    const std::string a = std::to_string(key_a) + " ";
    const std::string control = std::to_string(key_left_control) + " ";
    EXPECT_EQ(cb.log, std::to_string(key_a + 1) + " down\n" + control + "down control\n" + a + "down control\n" + a +
                          "up control\n" + control + "up\n" + a + "down\n");
    EXPECT_TRUE(in.is_key_held(key_a));
    EXPECT_TRUE(in.is_key_held(key_a + 1));
    EXPECT_FALSE(in.is_key_held(key_left_control));

    // Keys queued straight into the queue, in the fixed order, come the same way.
    in.keys.push_back({uint32_t(key_left_control), 1});
    in.keys.push_back({uint32_t(key_a), 0});
    in.characters.push_back('x');
    cb.log.clear();
    flush_input_events(platform, cb);
    EXPECT_EQ(cb.log, control + "down control\n" + a + "up control\n");
    EXPECT_TRUE(in.is_key_held(key_a));
    EXPECT_FALSE(in.is_key_held(key_left_control));
}
