/*
 * Checks point buttons and rectangle buttons by feeding cursor moves and mouse buttons to the UI
 * root and then looking at three outlets: the command queue, the callbacks a parent panel
 * receives, and the button's own state and colours. The panel is the parent of each button, so it
 * records the clicks and hovers that are passed up. Time moves only through step(), which the
 * double-click window and the tooltip fade depend on. Commands pile up until take_commands()
 * drains them, so a test drains them before it checks the next action.
 */
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/popups/c_ui_element_highlight_arrow.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr float buttons_tolerance = 1e-6f;

// A screen over the root's lower-left corner that writes down the clicks reaching it.
class click_panel : public c_ui_element_composite_ext
{
public:
    click_panel() : c_ui_element_composite_ext(0.0f, 0.0f, 3.0f, 2.0f, 6, mm_color8{}) {}
    // Notes the sender but not the command, so the list shows how often and by which button the
    // panel was told, whatever was queued.
    void on_child_click(mm_ui_context&, c_ui_element_composite_ext* sender, uint32_t) override
    {
        clicks.push_back(sender);
    }
    void on_child_hover(mm_ui_context&, c_ui_element_composite_ext*, c_ui_element_composite_ext* element,
                        uint32_t) override
    {
        hovers.push_back(element);
    }
    std::vector<c_ui_element_composite_ext*> clicks;
    std::vector<c_ui_element_composite_ext*> hovers;
};

class widget_buttons : public test_ui_root
{
protected:
    void SetUp() override
    {
        test_ui_root::SetUp();
        screen = static_cast<click_panel*>(ui.add_leaf_child(ui.ctx, new click_panel));
    }

    // A point button 0.14 across whose lower-left corner is at (0.5, 0.5) of the root.
    c_ui_element_point_button* point_button(uint32_t release_command)
    {
        return screen->add_child(ui.ctx, new c_ui_element_point_button(0.5f, 0.5f, 6, 0.14f, release_command,
                                                                       mm_string("activate")));
    }

    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            step();
    }

    // Returns the queued commands in order and empties the queue, so each call sees only what was
    // added since the one before. Calling it without using the result just discards what earlier
    // clicks left.
    std::vector<uint32_t> take_commands()
    {
        std::vector<uint32_t> out;
        for (uint32_t command : ui.commands)
            out.push_back(command);
        ui.commands.clear();
        return out;
    }

    // Presses on the button's centre, drags to (rx, ry) of the root and releases there; the
    // cursor then moves on the spot, which ends the hover.
    void press_and_release_at(float rx, float ry)
    {
        // The button starts at 0.5 and is 0.14 across, so its centre is at 0.5 + 0.07 = 0.57 on
        // both axes. The move comes before the press so that the button is hovered when the mouse
        // goes down.
        const mm_platform_cursor inside = cursor_at(0.57f, 0.57f);
        ui.on_cursor_move(platform, inside, 0.0f, 0.0f, 0);
        ui.on_mouse_button(platform, inside, 0, 1);
        const mm_platform_cursor release = cursor_at(rx, ry);
        ui.on_cursor_move(platform, release, 0.0f, 0.0f, 0);
        ui.on_mouse_button(platform, release, 0, 0);
        ui.on_cursor_move(platform, release, 0.0f, 0.0f, 0);
    }

    click_panel* screen = nullptr;
};

TEST_F(widget_buttons, a_second_release_within_30_steps_is_a_double_click_and_a_third_is_not)
{
    c_ui_element_point_button* button = point_button(5);
    button->double_click_command = 9;

    // Before any release there is nothing to double-click with.
    click_at(0.57f, 0.57f);
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{5}));
    steps(20);
    click_at(0.57f, 0.57f);
    // A double click queues its own command first and the normal release command after it; it does
    // not replace the click.
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{9, 5}));
    steps(10);
    click_at(0.57f, 0.57f);
    // Only 10 steps have passed, yet this is a plain click: the double click before it used up its
    // pair. This release can start a new pair, so the steps that follow are counted from here.
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{5}));
    // 30 steps after the last release it is a click again; 29 steps after it, a double one.
    steps(30);
    click_at(0.57f, 0.57f);
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{5}));
    steps(29);
    click_at(0.57f, 0.57f);
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{9, 5}));
    // Five clicks were made and two of them were double, but the panel heard of exactly five: the
    // extra command 9 brings no extra report.
    EXPECT_EQ(screen->clicks.size(), 5u);
    EXPECT_EQ(screen->clicks.back(), button);
}

TEST_F(widget_buttons, a_release_away_from_the_button_cancels_the_click_but_resets_the_count)
{
    c_ui_element_point_button* button = point_button(5);
    button->double_click_command = 9;
    int calls = 0;
    // The callback captures nothing and reaches the counter through user_data, so calls has to
    // stay alive for as long as the button can still be clicked.
    button->user_data = &calls;
    button->click_callback = [](mm_ui_context&, void* data) { ++*static_cast<int*>(data); };

    click_at(0.57f, 0.57f);
    EXPECT_EQ(calls, 1);
    take_commands();
    // Forgets the completed click, so that the empty check further down speaks for the cancelled
    // press alone.
    screen->clicks.clear();
    steps(5);
    // Held, the hover stays on the button while the cursor moves away.
    press_and_release_at(2.0f, 1.5f);
    EXPECT_TRUE(take_commands().empty());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(screen->clicks.empty());
    // The counter is back at 0 although no click was made: the release itself restarts the
    // double-click window, wherever the cursor was.
    EXPECT_EQ(button->double_click_counter, 0u);
    EXPECT_EQ(button->state, c_ui_element_button_base::state_normal);
    // So the next click right after it is a double click.
    click_at(0.57f, 0.57f);
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{9, 5}));
    // The callback ran once for the first click and once for the double click, so a double click
    // does not call it twice.
    EXPECT_EQ(calls, 2);
}

TEST_F(widget_buttons, states_colour_the_disc_icon_and_ring)
{
    c_ui_element_point_button* button = point_button(5);
    button->press_command = 4;
    const mm_platform_cursor over = cursor_at(0.57f, 0.57f);

    ui.on_cursor_move(platform, over, 0.0f, 0.0f, 0);
    EXPECT_EQ(button->state, c_ui_element_button_base::state_hovered);
    EXPECT_EQ(screen->hovers, (std::vector<c_ui_element_composite_ext*>{button}));
    // Hovering recolours the outline and the icon; the background takes the same colour only once
    // the button is pressed. Colours are packed into one integer so that a single comparison
    // covers all four channels.
    EXPECT_EQ(math_color8_to_u32(button->outline->color), math_color8_to_u32(mm_color8{192, 120, 86, 255}));
    EXPECT_EQ(math_color8_to_u32(button->icon->color), math_color8_to_u32(mm_color8{192, 120, 86, 255}));

    ui.on_mouse_button(platform, over, 0, 1);
    EXPECT_EQ(button->state, c_ui_element_button_base::state_pressed);
    EXPECT_EQ(math_color8_to_u32(button->background->color), math_color8_to_u32(mm_color8{192, 120, 86, 255}));
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{4}));
    // With a press_command set, the panel is told at the press already, before any release.
    // Without one, as in the double-click test, a full click produces a single report.
    EXPECT_EQ(screen->clicks.size(), 1u);

    ui.on_mouse_button(platform, over, 0, 0);
    EXPECT_EQ(button->state, c_ui_element_button_base::state_hovered);
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{5}));

    ui.on_cursor_move(platform, cursor_at(2.0f, 1.5f), 0.0f, 0.0f, 0);
    EXPECT_EQ(button->state, c_ui_element_button_base::state_normal);
    EXPECT_EQ(math_color8_to_u32(button->background->color), math_color8_to_u32(mm_color8{64, 145, 180, 255}));
    EXPECT_EQ(button->outline->color.a, 0);
}

TEST_F(widget_buttons, a_disabled_point_button_is_dimmed_and_ignores_input)
{
    c_ui_element_point_button* button = point_button(5);
    click_at(0.57f, 0.57f);
    take_commands();
    // The click leaves the button captured by the context, so the disabling below is tested on a
    // button that still holds the input, not on an idle one.
    ASSERT_EQ(ui.ctx.captured, button);

    button->set_enabled(ui.ctx, false);
    EXPECT_EQ(button->state, c_ui_element_button_base::state_normal);
    EXPECT_EQ(button->background->alpha, 80);
    EXPECT_EQ(button->icon->alpha, 80);
    EXPECT_EQ(button->outline->alpha, 80);
    EXPECT_FALSE(button->is_navigation_box());
    click_at(0.57f, 0.57f);
    EXPECT_TRUE(take_commands().empty());
    EXPECT_EQ(button->state, c_ui_element_button_base::state_normal);

    button->set_enabled(ui.ctx, true);
    // Enabling brings back the full 255, so the dimming is not left behind in the stored alpha.
    EXPECT_EQ(button->background->alpha, 255);
    EXPECT_EQ(button->icon->alpha, 255);
    EXPECT_EQ(button->outline->alpha, 255);
    click_at(0.57f, 0.57f);
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{5}));

    // Half alpha, disabled: 80 / 255 of 128.
    button->set_alpha(ui.ctx, 128);
    button->set_enabled(ui.ctx, false);
    // The two alphas multiply instead of one replacing the other: 80 * 128 / 255 is about 40.2,
    // which ends up as 40.
    EXPECT_EQ(button->background->alpha, 40);
}

TEST_F(widget_buttons, the_point_buttons_hit_test_is_round)
{
    c_ui_element_point_button* button = point_button(5);
    struct hit_case
    {
        float x, y, scale;
        bool hit;
    };
    // Points are relative to the button's lower-left corner, so the centre is (0.07, 0.07) and the
    // radius 0.07 times the scale. The corner point (0.01, 0.01) is 0.0849 from the centre and
    // misses even at scale 1.2, where the radius is 0.084. The point (0.145, 0.07) is 0.075 away,
    // so it misses at 1.0 and hits at 1.2, although it lies outside the 0.14 box.
    const hit_case cases[] = {
        {0.07f, 0.07f, 1.0f, true},   {0.01f, 0.01f, 1.0f, false}, {0.13f, 0.13f, 1.0f, false},
        {0.139f, 0.07f, 1.0f, true},  {0.145f, 0.07f, 1.0f, false}, {0.145f, 0.07f, 1.2f, true},
        {0.07f, -0.005f, 1.2f, true}, {0.01f, 0.01f, 1.2f, false},
    };
    for (const hit_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " at " << c.scale);
        button->hit_scale = c.scale;
        EXPECT_EQ(button->hit_test(c.x, c.y), c.hit ? button : nullptr);
    }
}

TEST_F(widget_buttons, the_tooltip_shows_while_hovered_and_goes_at_once_with_alpha_0)
{
    c_ui_element_point_button* button = point_button(5);
    auto* tooltip = new c_ui_element_capsule_tooltip(0.07f, -0.021f, 0.0f, 0.0f, mm_color8{192, 120, 86, 255}, 0);
    button->set_tooltip(ui.ctx, tooltip);
    EXPECT_FALSE(tooltip->visible);
    EXPECT_EQ(tooltip->handler, button);

    ui.on_cursor_move(platform, cursor_at(0.57f, 0.57f), 0.0f, 0.0f, 0);
    step();
    EXPECT_TRUE(tooltip->shown);
    EXPECT_TRUE(tooltip->visible);
    steps(20);
    EXPECT_EQ(tooltip->fade, 255);

    ui.on_cursor_move(platform, cursor_at(2.0f, 1.5f), 0.0f, 0.0f, 0);
    step();
    // Losing the hover clears shown at once, but the tooltip keeps animating while it fades, so
    // shown and fade have to be checked separately.
    EXPECT_FALSE(tooltip->shown);
    EXPECT_TRUE(tooltip->animating);
    steps(20);
    EXPECT_EQ(tooltip->fade, 0);

    ui.on_cursor_move(platform, cursor_at(0.57f, 0.57f), 0.0f, 0.0f, 0);
    steps(3);
    ASSERT_TRUE(tooltip->shown);
    // No step follows this call, so the checks below prove that tooltip and hover end immediately,
    // without the fade seen above.
    button->set_alpha(ui.ctx, 0);
    EXPECT_FALSE(button->visible);
    EXPECT_FALSE(button->is_hovered);
    EXPECT_FALSE(tooltip->shown);
    EXPECT_FALSE(tooltip->visible);

    // A new tooltip takes the old one's place.
    auto* other = new c_ui_element_capsule_tooltip(0.07f, -0.119f, 0.0f, 0.0f, mm_color8{192, 120, 86, 255}, 1);
    // An equal child count before and after shows that the old tooltip was taken out of the
    // children and not merely covered by the new one. The old pointer is not used again from here
    // on.
    const uint32_t children = button->children.size();
    button->set_tooltip(ui.ctx, other);
    EXPECT_EQ(button->tooltip, other);
    EXPECT_EQ(button->children.size(), children);
}

TEST_F(widget_buttons, sounds_play_through_the_audio_manager_only_for_a_click_that_does_something)
{
    mm_audio audio;
    audio.init();
    ASSERT_NE(audio.context, nullptr);
    c_audio_manager player;
    player.audio = &audio;
    ui.ctx.audio_player = &player;
    const std::vector<int16_t> silence(4410, 0);
    // Each call makes a buffer of its own, so the buffer's address is enough to tell hover, press
    // and release sounds apart. The loader takes the size in bytes, 4410 samples * 2 = 8820, and
    // returns false on success.
    auto make_sound = [&] {
        c_audio_sound sound;
        sound.buffer.reset(new mm_sound_buffer);
        EXPECT_FALSE(sound.buffer.get()->load_pcm_mono16(silence.data(), uint32_t(silence.size() * 2), 44100));
        return sound;
    };
    // Lists the playing voices in the order of the voices array, not by start time. The checks
    // below rely on a later sound landing in a later voice.
    auto played = [&] {
        std::vector<const mm_sound_buffer*> out;
        for (const mm_audio_source& voice : audio.voices)
            if (voice.playing)
                out.push_back(voice.buffer.get());
        return out;
    };

    c_ui_element_point_button* button = point_button(0);
    button->hover_sound = make_sound();
    button->press_sound = make_sound();
    button->release_sound = make_sound();
    click_at(0.57f, 0.57f);
    // Neither a release command nor a callback: no release sound.
    EXPECT_EQ(played(),
              (std::vector<const mm_sound_buffer*>{button->hover_sound.buffer.get(), button->press_sound.buffer.get()}));

    button->click_callback = [](mm_ui_context&, void*) {};
    const mm_platform_cursor over = cursor_at(0.57f, 0.57f);
    ui.on_mouse_button(platform, over, 0, 1);
    ui.on_mouse_button(platform, over, 0, 0);
    EXPECT_EQ(played().back(), button->release_sound.buffer.get());
    // The player is a local of this test while the context belongs to the fixture, so the pointer
    // is cleared before the player goes out of scope.
    ui.ctx.audio_player = nullptr;
}

TEST_F(widget_buttons, a_rectangle_button_fades_its_background_colour_and_points_its_arrow_from_above)
{
    auto* button = screen->add_child(ui.ctx, new c_ui_element_rectangle_button(
                                                 0.5f, 0.5f, 0.4f, 0.1f, 6, 3, mm_color8{42, 41, 39, 255},
                                                 mm_color8{64, 145, 180, 255}, mm_color8{192, 120, 86, 255}, false));
    // The false at the end of the constructor call selects the plain background; only one of the
    // two backgrounds exists, so code using either has to check for null.
    ASSERT_NE(button->background, nullptr);
    EXPECT_EQ(button->rounded_background, nullptr);

    button->set_alpha(ui.ctx, 128);
    EXPECT_EQ(math_color8_to_u32(button->background->color), math_color8_to_u32(mm_color8{42, 41, 39, 128}));
    ui.on_cursor_move(platform, cursor_at(0.6f, 0.55f), 0.0f, 0.0f, 0);
    EXPECT_EQ(math_color8_to_u32(button->background->color), math_color8_to_u32(mm_color8{64, 145, 180, 128}));
    // Alpha 0 only hides it; disabled it is not dimmed.
    button->set_alpha(ui.ctx, 0);
    EXPECT_FALSE(button->visible);
    // Hiding leaves the last non-zero alpha stored, here 128, and works through visible alone.
    EXPECT_EQ(button->alpha, 128);
    button->set_alpha(ui.ctx, 255);
    button->set_enabled(ui.ctx, false);
    EXPECT_EQ(button->background->color.a, 255);
    EXPECT_FALSE(button->is_navigation_target());

    button->set_size(ui.ctx, 0.5f, 0.2f);
    EXPECT_EQ(button->background->width, 0.5f);
    // The size goes back to 0.4 by 0.1 because the arrow positions expected below are worked out
    // from it.
    button->set_size(ui.ctx, 0.4f, 0.1f);

    button->show_highlight_arrow(ui.ctx, 0);
    c_ui_element_highlight_arrow* arrow = button->highlight_arrow;
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(button->children.get(0), arrow);
    EXPECT_EQ(arrow->handler, button);
    EXPECT_TRUE(arrow->visible);
    // Centred above, pointing down, its lower edge 0.02 above the button.
    EXPECT_NEAR(arrow->x + arrow->width * 0.5f, 0.2f, buttons_tolerance);
    EXPECT_NEAR(arrow->y - arrow->height, 0.02f, buttons_tolerance);
    EXPECT_EQ(arrow->side, 1u);
    button->show_highlight_arrow(ui.ctx, 3);
    EXPECT_EQ(button->highlight_arrow, arrow);
    // Side 3 puts it to the right with the same gap, 0.4 + 0.02 = 0.42. The existing arrow is
    // moved, not created again, and hiding it keeps it for the next call.
    EXPECT_NEAR(arrow->x, 0.42f, buttons_tolerance);
    button->hide_highlight_arrow();
    EXPECT_FALSE(arrow->visible);
}

} // namespace
