/*
 * Feeds raw GLFW key, mouse, scroll, cursor and gamepad values to the platform layer and checks
 * the engine codes, event queues and running state that come out, with no window involved. The
 * tests call the on_ handlers of mm_platform_input directly and then read its public members.
 * Events, motion and wheel steps pile up until clear_events, while held keys and the cursor
 * position outlive it. Gamepads work by comparison: platform_pad_read sets a new reading against
 * the pad's last one and queues only the buttons that differ.
 */
#include "engine/platform/e_key_code.h"
#include "engine/platform/mm_platform_input.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(platform_keys, every_engine_code_comes_from_exactly_one_glfw_key)
{
    int sources[key_code_count] = {};
    // The scan starts at -1, which is GLFW_KEY_UNKNOWN, and ends one past the last GLFW key, so
    // the lookup also has to cope with values on both sides of the valid range.
    for (int k = -1; k <= GLFW_KEY_LAST + 1; ++k)
    {
        int32_t code = platform_key_code_from_glfw(k);
        if (code < 0)
            continue;
        // Fatal on purpose: the next line uses the code as an index into sources, and a code past
        // the end would write outside the array.
        ASSERT_LT(code, int32_t(key_code_count)) << "glfw key " << k;
        ++sources[code];
    }
    // A count of 0 means a code that no key produces, a count of 2 means two keys that the engine
    // could not tell apart.
    for (uint32_t c = 0; c < key_code_count; ++c)
        EXPECT_EQ(sources[c], 1) << "code " << c;
}

TEST(platform_keys, codes_of_named_keys)
{
    // Runs are checked at both ends, so a shift inside one shows up: 0 to 9 take 12 to 21, A to Z
    // take 22 to 47, F1 to F12 take 48 to 59. Keys the engine has no code for, such as F13, must
    // give -1.
    struct
    {
        int glfw;
        int32_t code;
    } cases[] = {
        {GLFW_KEY_SPACE, 0},      {GLFW_KEY_APOSTROPHE, 1}, {GLFW_KEY_SLASH, 5},      {GLFW_KEY_SEMICOLON, 6},
        {GLFW_KEY_EQUAL, 7},      {GLFW_KEY_BACKSLASH, 9},  {GLFW_KEY_GRAVE_ACCENT, 11}, {GLFW_KEY_0, 12},
        {GLFW_KEY_9, 21},         {GLFW_KEY_A, 22},         {GLFW_KEY_Z, 47},         {GLFW_KEY_F1, 48},
        {GLFW_KEY_F12, 59},       {GLFW_KEY_ESCAPE, 60},    {GLFW_KEY_DELETE, 65},    {GLFW_KEY_LEFT, 66},
        {GLFW_KEY_RIGHT, 67},     {GLFW_KEY_DOWN, 68},      {GLFW_KEY_UP, 69},        {GLFW_KEY_PAGE_DOWN, 70},
        {GLFW_KEY_PAGE_UP, 71},   {GLFW_KEY_HOME, 72},      {GLFW_KEY_END, 73},       {GLFW_KEY_CAPS_LOCK, 74},
        {GLFW_KEY_PAUSE, 78},     {GLFW_KEY_KP_0, 79},      {GLFW_KEY_KP_DECIMAL, 89}, {GLFW_KEY_KP_EQUAL, 95},
        {GLFW_KEY_LEFT_SHIFT, 96}, {GLFW_KEY_LEFT_ALT, 98}, {GLFW_KEY_RIGHT_SUPER, 103}, {GLFW_KEY_MENU, 104},
        {GLFW_KEY_F13, -1},       {GLFW_KEY_F25, -1},       {GLFW_KEY_WORLD_1, -1},   {GLFW_KEY_WORLD_2, -1},
        {GLFW_KEY_UNKNOWN, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_key_code_from_glfw(c.glfw), c.code) << "glfw key " << c.glfw;
}

TEST(platform_input, held_key_gives_press_repeats_release)
{
    mm_platform_input input;
    // Presses and releases share one queue and repeats have their own, so these four calls leave
    // two entries in each.
    input.on_key(GLFW_KEY_W, GLFW_PRESS);
    input.on_key(GLFW_KEY_W, GLFW_REPEAT);
    input.on_key(GLFW_KEY_W, GLFW_REPEAT);
    input.on_key(GLFW_KEY_W, GLFW_RELEASE);
    input.on_key(GLFW_KEY_F20, GLFW_PRESS); // outside the engine's set: no event

    ASSERT_EQ(input.keys.size(), 2u);
    // W is 22 letters after A.
    EXPECT_EQ(input.keys.get(0).key, uint32_t(key_a + 22));
    EXPECT_EQ(input.keys.get(0).pressed, 1u);
    EXPECT_EQ(input.keys.get(1).pressed, 0u);
    ASSERT_EQ(input.key_repeats.size(), 2u);
    EXPECT_EQ(input.key_repeats.get(0).key, uint32_t(key_a + 22));
    EXPECT_EQ(input.key_repeats.get(1).action, 2u);
}

TEST(platform_input, held_keys_follow_presses_and_releases_and_outlive_clearing)
{
    mm_platform_input input;
    input.on_key(GLFW_KEY_RIGHT_CONTROL, GLFW_PRESS);
    input.on_key(GLFW_KEY_V, GLFW_PRESS);
    input.on_key(GLFW_KEY_V, GLFW_RELEASE);
    // A repeat that comes after the release must not mark the key as held again.
    input.on_key(GLFW_KEY_V, GLFW_REPEAT);
    input.clear_events();
    EXPECT_TRUE(input.is_key_held(key_right_control));
    EXPECT_FALSE(input.is_key_held(key_left_control));
    EXPECT_FALSE(input.is_key_held(key_a + 21));
    // key_none stands for no key and has to read as not held.
    EXPECT_FALSE(input.is_key_held(key_none));
    input.on_key(GLFW_KEY_RIGHT_CONTROL, GLFW_RELEASE);
    EXPECT_FALSE(input.is_key_held(key_right_control));
}

TEST(platform_input, cursor_is_normalised_over_the_framebuffer_and_motion_summed)
{
    mm_platform_input input;
    // A position maps to 2 * position / size - 1. Across 800 pixels, 0 gives -1, 400 gives 0 and
    // 800 gives 1; down 600 pixels, 150 gives 0.5 - 1 = -0.5.
    input.on_cursor_position(0.0, 0.0, 800, 600);
    EXPECT_FLOAT_EQ(input.cursor.x, -1.0f);
    EXPECT_FLOAT_EQ(input.cursor.y, -1.0f);
    input.on_cursor_position(800.0, 600.0, 800, 600);
    EXPECT_FLOAT_EQ(input.cursor.x, 1.0f);
    EXPECT_FLOAT_EQ(input.cursor.y, 1.0f);
    input.on_cursor_position(400.0, 150.0, 800, 600);
    EXPECT_FLOAT_EQ(input.cursor.x, 0.0f);
    EXPECT_FLOAT_EQ(input.cursor.y, -0.5f);
    // From the start position (0, 0) to (0, -0.5), whatever the path.
    EXPECT_FLOAT_EQ(input.dx, 0.0f);
    // The three moves add -1, +2 and -1.5 to dy.
    EXPECT_FLOAT_EQ(input.dy, -0.5f);
}

TEST(platform_input, wheel_rounds_half_up)
{
    // The expected steps equal floor(offset + 0.5): 0.5 gives 1, -0.5 gives 0 and -0.6 gives
    // floor(-0.1) = -1. NaN and 1e300 have no int32_t value, so they must count as no movement.
    struct
    {
        double offset;
        int32_t steps;
    } cases[] = {{0.4, 0},
                 {0.5, 1},
                 {-0.5, 0},
                 {-0.6, -1},
                 {3.0, 3},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {1e300, 0}};
    for (const auto& c : cases)
    {
        // The wheel adds up over calls, so each case needs an input of its own.
        mm_platform_input input;
        input.on_scroll(c.offset);
        EXPECT_EQ(input.wheel, c.steps) << c.offset;
    }
}

TEST(platform_input, mouse_buttons_zero_to_seven)
{
    mm_platform_input input;
    input.on_mouse_button(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    EXPECT_EQ(input.cursor.held[1], 1);
    // 7 is the last button kept. 8 and -1 must be dropped before they can index the held array,
    // which leaves three events: right pressed, 7 pressed, right released.
    input.on_mouse_button(7, GLFW_PRESS);
    input.on_mouse_button(8, GLFW_PRESS);
    input.on_mouse_button(-1, GLFW_PRESS);
    input.on_mouse_button(GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE);
    EXPECT_EQ(input.cursor.held[1], 0);
    ASSERT_EQ(input.mouse_buttons.size(), 3u);
    EXPECT_EQ(input.mouse_buttons.get(1).button, 7u);
    EXPECT_EQ(input.mouse_buttons.get(2).pressed, 0u);
}

TEST(platform_input, clearing_frees_every_queue_and_zeroes_motion)
{
    mm_platform_input input;
    // Every queue gets an entry and every motion value moves off zero first, otherwise the checks
    // after the clearing would pass without proving anything.
    input.on_char(0x263a);
    input.on_key(GLFW_KEY_A, GLFW_PRESS);
    input.on_key(GLFW_KEY_A, GLFW_REPEAT);
    input.on_mouse_button(0, GLFW_PRESS);
    // 10 of 100 maps to 0.2 - 1 = -0.8 on both axes.
    input.on_cursor_position(10.0, 10.0, 100, 100);
    input.on_scroll(2.0);
    input.pad_buttons.push_back({0, 1, 1});
    input.clear_events();
    // Capacity is checked rather than size, because clearing has to give the storage back and not
    // merely reset the count.
    EXPECT_EQ(input.characters.get_capacity(), 0u);
    EXPECT_EQ(input.keys.get_capacity(), 0u);
    EXPECT_EQ(input.key_repeats.get_capacity(), 0u);
    EXPECT_EQ(input.mouse_buttons.get_capacity(), 0u);
    EXPECT_EQ(input.pad_buttons.get_capacity(), 0u);
    EXPECT_EQ(input.dx, 0.0f);
    EXPECT_EQ(input.dy, 0.0f);
    EXPECT_EQ(input.wheel, 0);
    // The cursor itself stays where it is.
    EXPECT_FLOAT_EQ(input.cursor.x, -0.8f);
}

TEST(platform_pads, pad_reading_pads_short_lists_and_queues_changes)
{
    mm_platform_input input;
    // A reference into input, so each reading below is compared with the state the previous one
    // left there.
    mm_platform_pad& pad = input.pads[3];
    EXPECT_EQ(pad.id, 3);

    const float axes[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    // Leftovers in the last two axes: a list of six must overwrite them with zero, not leave them
    // standing.
    pad.axes[6] = pad.axes[7] = 9.0f;
    unsigned char buttons[60] = {};
    buttons[2] = 1;
    buttons[47] = 1;
    buttons[50] = 1; // beyond the 48 the engine keeps
    // Of the three buttons down, 2 and 47 are queued in index order and 50 is ignored.
    platform_pad_read(pad, axes, 6, buttons, 60, input.pad_buttons);
    EXPECT_EQ(pad.axes[5], 0.6f);
    EXPECT_EQ(pad.axes[6], 0.0f);
    EXPECT_EQ(pad.axes[7], 0.0f);
    ASSERT_EQ(input.pad_buttons.size(), 2u);
    EXPECT_EQ(input.pad_buttons.get(0).pad, 3u);
    EXPECT_EQ(input.pad_buttons.get(0).button, 2u);
    EXPECT_EQ(input.pad_buttons.get(1).button, 47u);
    EXPECT_EQ(input.pad_buttons.get(1).pressed, 1u);

    // The same state again changes nothing; a pad that lost its lists releases everything.
    platform_pad_read(pad, axes, 6, buttons, 60, input.pad_buttons);
    EXPECT_EQ(input.pad_buttons.size(), 2u);
    platform_pad_read(pad, nullptr, 0, nullptr, 0, input.pad_buttons);
    // Null lists with a count of zero read as everything released, so the two held buttons add two
    // release events to the two presses.
    ASSERT_EQ(input.pad_buttons.size(), 4u);
    EXPECT_EQ(input.pad_buttons.get(3).pressed, 0u);
    EXPECT_EQ(pad.axes[0], 0.0f);
}
