/*
 * Drives one photo mode panel in a headless HUD tree and checks its controls, value labels, key
 * hints, border frame and the grading it writes out. The tests set pickers and sliders directly,
 * then let a step, set_screen_size or apply_render_state carry the new values into labels,
 * visibility, layout and the render record. The server flag lives outside the fixture, so set-up
 * and tear-down both put it back to true.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/ui/overlays/c_ui_photo_mode.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include "game/ui/c_game_state_menus_ui.h"
#include "game/session/events/simulation_logic_events.h"
#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Command codes handed to the panel's constructor; the exit button queues the first of them, 85.
constexpr int32_t photo_codes[10] = {85, 86, 87, 88, 89, 90, 91, 92, 93, 94};

class photo_mode_test : public test_hud_root
{
protected:
    void SetUp() override
    {
        test_hud_root::SetUp();
        // Set before the panel is built and stepped, so that the first hint text is the host's.
        network_set_is_server(true);
        photo = static_cast<c_ui_photo_mode*>(screen->add_leaf_child(ui.ctx, new c_ui_photo_mode(photo_codes)));
        photo->reset(1.22f, 0.0f, ui.ctx);
        step();
    }
    void TearDown() override
    {
        // The pause key test turns the flag off, and it would otherwise stay off for whichever
        // test runs next.
        network_set_is_server(true);
        test_hud_root::TearDown();
    }

    // Reads the text the slider really shows, not its number. The std::string result makes
    // EXPECT_EQ compare characters with a literal rather than two pointers.
    static std::string value_label(const c_ui_element_named_slider& row)
    {
        return row.slider->value_text->text.c_str();
    }

    c_ui_photo_mode* photo = nullptr;
};

TEST_F(photo_mode_test, a_reset_brings_every_control_to_its_default)
{
    // The angle given to reset is in radians: 1.22 is 69.9 degrees, which the label rounds to 70.
    EXPECT_EQ(value_label(*photo->field_of_view), "70 Degrees");
    EXPECT_EQ(value_label(*photo->camera_roll), "0 Degrees");
    EXPECT_EQ(value_label(*photo->time_of_day), "00:00");
    EXPECT_EQ(photo->tab_selector->index, 0u);
    for (uint32_t tab = 0; tab < c_ui_photo_mode::tab_count; ++tab)
        EXPECT_EQ(photo->tab_pages[tab]->visible != 0, tab == 0) << tab;
    EXPECT_FALSE(photo->time_of_day->slider->handle->enabled) << "override time is off";

    // Rows opened by the player close again.
    for (const char* caption : {"Vignette Distance", "Vignette Strength", "Film Grain Strength", "Logo Color"})
        photo->find_control(mm_string(caption))->set_visible(true);
    photo->set_logo(true, 8, -0.05f, 0.05f);
    photo->show_tab(c_ui_photo_mode::tab_border);
    photo->frame_container->set_visible(true);
    photo->reset(1.22f, 0.0f, ui.ctx);
    // The casts give the braced list one element type, which the loop needs because the rows are
    // not all declared with the same class.
    for (const c_ui_element_composite_ext* row : {static_cast<c_ui_element_composite_ext*>(photo->logo_color),
                                                  static_cast<c_ui_element_composite_ext*>(photo->vignette_distance),
                                                  static_cast<c_ui_element_composite_ext*>(photo->vignette_strength),
                                                  static_cast<c_ui_element_composite_ext*>(photo->film_grain_strength)})
        EXPECT_FALSE(row->visible);
    EXPECT_EQ(photo->logo->picker->get_value(), 0u);
    EXPECT_FALSE(photo->logo_image->visible);
    EXPECT_FALSE(photo->frame_container->visible);
    EXPECT_TRUE(photo->tab_pages[0]->visible);
    EXPECT_FALSE(photo->tab_pages[c_ui_photo_mode::tab_border]->visible);
    EXPECT_FLOAT_EQ(photo->contrast->slider->get_value(), 1.0f);
    EXPECT_NEAR(photo->vignette_distance->slider->get_value(), 0.5f, 1e-6f);
    EXPECT_NEAR(photo->film_grain_strength->slider->get_value(), 0.1f, 1e-6f);
}

TEST_F(photo_mode_test, the_value_labels_read_whole_minutes_and_degrees)
{
    // The slider holds a fraction of a day: 0.25 of 1440 minutes is minute 360, or 06:00. A full
    // day would be minute 1440, yet the label stops at 23:59 and never reads 24:00.
    const struct
    {
        float day_fraction;
        const char* text;
    } clock[] = {{0.0f, "00:00"}, {0.5f, "12:00"}, {0.25f, "06:00"}, {1.0f, "23:59"}, {0.99999f, "23:59"}};
    for (const auto& c : clock)
    {
        photo->time_of_day->slider->set_value(ui.ctx, photo->time_of_day->slider->snap_to_step(c.day_fraction));
        step();
        EXPECT_EQ(value_label(*photo->time_of_day), c.text) << c.day_fraction;
    }
    // The values lie beyond the sliders' ranges on purpose, so the labels show the limits. Ten
    // radians would be about 573 degrees, but the field of view stops at 90 and the roll at 30
    // either way.
    const struct
    {
        c_ui_element_named_slider* row;
        float value;
        const char* text;
    } ends[] = {{photo->field_of_view, 0.0f, "30 Degrees"},
                {photo->field_of_view, 10.0f, "90 Degrees"},
                {photo->camera_roll, -10.0f, "-30 Degrees"},
                {photo->camera_roll, 10.0f, "30 Degrees"}};
    for (const auto& e : ends)
    {
        e.row->slider->set_value(ui.ctx, e.value);
        step();
        EXPECT_EQ(value_label(*e.row), e.text);
    }
    photo->override_time->picker->set_value(true, true);
    step();
    EXPECT_TRUE(photo->time_of_day->slider->handle->enabled);
}

TEST_F(photo_mode_test, only_a_host_or_single_player_names_the_pause_key)
{
    const std::string host = photo->hint_text->text.c_str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(host.rfind("[hold RMB] rotate camera    [", 0), 0u) << host;
    EXPECT_NE(host.find(" hide ui    ["), std::string::npos) << host;
    EXPECT_NE(host.find("] pause/unpause"), std::string::npos) << host;
    // The bar follows the measured text with 0.06 to spare, so a hint that changes length has to
    // resize it too.
    EXPECT_NEAR(photo->hint_bar->width, photo->hint_text->layout.measured_width + 0.06f, 1e-5f);

    network_set_is_server(false);
    // The network flag knows nothing of this panel, so the test marks the hint as out of date; the
    // next step rebuilds the text and clears the mark.
    photo->hint_dirty = 1;
    step();
    const std::string client = photo->hint_text->text.c_str();
    EXPECT_EQ(client.find("pause"), std::string::npos) << client;
    // The searched text is eight characters long, so its last occurrence must begin eight before
    // the end: nothing follows it on a client.
    EXPECT_EQ(client.size() - std::string(" hide ui").size(), client.rfind(" hide ui"));
    EXPECT_FALSE(photo->hint_dirty);
}

// The key hints belong to photo mode: outside it they would sit over the game's screen, and
// hiding the photo UI for a picture hides them with the panel.
TEST_F(photo_mode_test, the_key_hints_show_with_the_panel_in_photo_mode_only)
{
    // The rows run in order on the same panel, so each one also tests the change from the row
    // before. Hints and panel show only with photo mode on and the UI not hidden, and the repeated
    // rows check that they come back and go away again.
    const struct
    {
        bool photo_mode_on;
        bool ui_hidden;
        bool hints_shown;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false},
                 {true, false, true}, {false, false, false}};
    for (const auto& c : cases)
    {
        photo->apply_render_state(ui.ctx, c.photo_mode_on, c.ui_hidden, ui.width, ui.height, nullptr);
        EXPECT_EQ(photo->hint_container->visible != 0, c.hints_shown) << c.photo_mode_on << " " << c.ui_hidden;
        EXPECT_EQ(photo->panel->visible != 0, c.hints_shown) << c.photo_mode_on << " " << c.ui_hidden;
    }
}

TEST_F(photo_mode_test, borders_frame_a_centred_square)
{
    const auto shown = [](const mm_ui_element* e) { return e->visible != 0; };
    using s = c_ui_photo_mode;
    photo->border->picker->set_value(s::border_square, true);
    // The frame is laid out from the picked border when the size is set, so the picker has to be
    // changed first. On a 2 by 2 screen the square fills everything, and the side bars stay
    // visible with a width of 0.
    photo->set_screen_size(2.0f, 2.0f, ui.ctx);
    EXPECT_TRUE(shown(photo->frame_container));
    EXPECT_TRUE(shown(photo->black_bars[s::side_left]) && shown(photo->black_bars[s::side_right]));
    EXPECT_FLOAT_EQ(photo->black_bars[s::side_left]->width, 0.0f);
    EXPECT_FALSE(shown(photo->black_bars[s::side_top]) || shown(photo->white_strips[s::side_top]));

    photo->border->picker->set_value(s::border_instant, true);
    // Positions are element centres measured from the middle of the screen, with y upwards. A 3.2
    // by 2.0 screen leaves 1.2 beside the square, 0.6 for each black bar, so the right one is
    // centred at 1.6 - 0.3 = 1.3.
    photo->set_screen_size(3.2f, 2.0f, ui.ctx);
    EXPECT_FLOAT_EQ(photo->width, 3.2f);
    const mm_ui_element_graphic& bottom = *photo->white_strips[s::side_bottom];
    EXPECT_TRUE(shown(&bottom));
    // The bottom strip is 0.4 tall and stands on the lower edge at -1.0, which puts its centre at
    // -0.8. It spans the full 3.2, passing under the black bars.
    EXPECT_FLOAT_EQ(bottom.height, 0.4f);
    EXPECT_FLOAT_EQ(bottom.width, 3.2f);
    EXPECT_NEAR(bottom.y, -0.8f, 1e-6f);
    // The side strip also starts at the screen edge: 0.6 of it lies where the black bar is and the
    // remaining 0.1 is the white border beside the picture.
    EXPECT_NEAR(photo->white_strips[s::side_left]->width, 0.7f, 1e-6f);
    EXPECT_NEAR(photo->white_strips[s::side_top]->y, 0.95f, 1e-6f);
    EXPECT_NEAR(photo->black_bars[s::side_right]->x, 1.3f, 1e-6f);
    EXPECT_NEAR(photo->black_bars[s::side_right]->width, 0.6f, 1e-6f);

    photo->border->picker->set_value(s::border_none, true);
    photo->set_screen_size(3.2f, 2.0f, ui.ctx);
    EXPECT_FALSE(shown(photo->frame_container)) << "strips left by an earlier kind go with it";

    // Outside photo mode a new screen size lays the frame out without showing it.
    photo->border->picker->set_value(s::border_instant, true);
    photo->apply_render_state(ui.ctx, false, false, 2.5f, 2.0f, nullptr);
    EXPECT_FALSE(shown(photo->frame_container));
    EXPECT_FALSE(shown(photo->panel));
    photo->apply_render_state(ui.ctx, true, false, 2.5f, 2.0f, nullptr);
    EXPECT_TRUE(shown(photo->frame_container));
    EXPECT_TRUE(shown(photo->panel));
    // No step has run since the switch, so the mark is still set here; a step would clear it.
    EXPECT_TRUE(photo->hint_dirty) << "the hint is rebuilt after photo mode switched";
}

TEST_F(photo_mode_test, controls_are_found_by_their_captions)
{
    photo->logo->picker->set_value(6u, true);
    // set_index takes a place in the list, while set_value takes the value itself. The entry at
    // place 8 carries the value 3, which is what the lookup below returns.
    photo->color_mode->picker->set_index(8);
    photo->roll_with_player->picker->set_value(true, true);
    photo->tab_selector->set_index(4);
    // The 4 is the tab selector's index. A switch that is off, a caption that matches no control
    // and a slider such as Contrast all give 0, so a caller can't tell these three apart by the
    // result.
    const struct
    {
        const char* caption;
        int32_t value;
    } values[] = {{"Logo", 6}, {"Color Mode", 3}, {"Roll With Player", 1}, {"", 4}, {"Hide Player", 0}, {"Nothing", 0},
                  {"Contrast", 0}};
    for (const auto& v : values)
        EXPECT_EQ(photo->get_selector_value(mm_string(v.caption)), v.value) << v.caption;
    EXPECT_EQ(photo->find_control(mm_string("Film Grain Strength")), photo->film_grain_strength);
    // The caption is matched with its case, so the lower-case spelling finds no control although
    // "Logo" exists.
    EXPECT_EQ(photo->find_control(mm_string("logo")), nullptr);

    photo->apply_render_state(ui.ctx, true, false, 3.0f, 2.0f, nullptr);
    EXPECT_TRUE(photo->logo_image->visible) << "a logo is chosen";
    photo->apply_render_state(ui.ctx, true, true, 3.0f, 2.0f, nullptr);
    EXPECT_FALSE(photo->panel->visible) << "the player hid the photo UI";
}

TEST_F(photo_mode_test, the_menus_service_reads_the_camera_and_time_sliders_and_the_time_override)
{
    c_game_state_menus_ui menus;
    photo->field_of_view->slider->set_value(ui.ctx, 1.0f);
    photo->time_of_day->slider->set_value(ui.ctx, 0.5f);
    photo->override_time->picker->set_value(true, true);
    const struct
    {
        uint32_t index;
        float value;
    } sliders[] = {{c_game_state_menus::photo_slider_fov, 1.0f},
                   {c_game_state_menus::photo_slider_roll, 0.0f},
                   {c_game_state_menus::photo_slider_time, 0.5f}};
    for (const auto& s : sliders)
    {
        c_game_state_menus::photo_mode_slider read;
        // A fatal check, because the value is worked out from the struct that this call fills.
        ASSERT_TRUE(menus.get_photo_mode_slider(*photo, s.index, read)) << s.index;
        // The tolerance is about one degree in radians (pi / 180 = 0.01745), which leaves room for
        // a slider that snaps to steps. For the time slider the same number is about 25 minutes.
        EXPECT_NEAR(photo_mode_slider_value(read), s.value, 0.0175f) << s.index;
    }
    c_game_state_menus::photo_mode_slider none;
    // The three slider indices end at 2, so 3 is refused with false.
    EXPECT_FALSE(menus.get_photo_mode_slider(*photo, 3, none));
    EXPECT_EQ(menus.photo_mode_override_time(*photo), 1);
    photo->override_time->picker->set_value(false, true);
    EXPECT_EQ(menus.photo_mode_override_time(*photo), 0);
}

TEST_F(photo_mode_test, the_grading_writes_its_eight_fields_only)
{
    photo->color_mode->picker->set_index(8);
    EXPECT_EQ(photo->color_mode->picker->get_value(), 3u) << "Grey/Green, listed last";
    photo->vignette->picker->set_index(11);
    photo->film_grain->picker->set_value(1u, true);
    photo->film_grain_strength->slider->set_value(ui.ctx, 0.15f);
    photo->vignette_distance->slider->set_value(ui.ctx, 0.25f);
    photo->vignette_strength->slider->set_value(ui.ctx, 0.8f);
    photo->contrast->slider->set_value(ui.ctx, 1.3f);

    render_colour_grading record;
    // These three fields are not the panel's to write. They get unusual values beforehand so that
    // a stray write shows up in the checks after the call.
    record.exposure = 2.5f;
    record.vignette_color = mm_color8{1, 2, 3, 4};
    record.screen_aspect = 1.75f;
    photo->apply_render_state(ui.ctx, true, false, 3.0f, 2.0f, &record);
    EXPECT_EQ(record.color_mode, 3);
    EXPECT_FLOAT_EQ(record.color_mode_factor, 1.0f);
    EXPECT_EQ(record.has_film_grain, 1);
    EXPECT_NEAR(record.grain_strength, 0.15f, 1e-6f);
    // As with the colour mode, the place in the list and the value differ: entry 11 of the
    // vignette picker is mode 6.
    EXPECT_EQ(record.vignette_mode, 6);
    EXPECT_NEAR(record.vignette_distance_threshold, 0.25f, 1e-6f);
    EXPECT_NEAR(record.vignette_strength, 0.8f, 1e-6f);
    EXPECT_NEAR(record.contrast, 1.3f, 1e-6f);
    EXPECT_FLOAT_EQ(record.exposure, 2.5f);
    // Packing the colour into one number compares its four channels in a single check.
    EXPECT_EQ(math_color8_to_u32(record.vignette_color), math_color8_to_u32(mm_color8{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(record.screen_aspect, 1.75f);

    render_colour_grading untouched;
    // The panel still holds a contrast of 1.3, so a write outside photo mode would replace this
    // 0.7.
    untouched.contrast = 0.7f;
    photo->apply_render_state(ui.ctx, false, false, 3.0f, 2.0f, &untouched);
    EXPECT_FLOAT_EQ(untouched.contrast, 0.7f) << "nothing is written outside photo mode";
}

TEST_F(photo_mode_test, the_exit_button_queues_its_code)
{
    // The exit button is part of a panel that is hidden outside photo mode, so the mode is turned
    // on and a step run before the click.
    photo->apply_render_state(ui.ctx, true, false, ui.width, ui.height, nullptr);
    step();
    const c_ui_element_point_button& exit = *photo->exit_button;
    const mm_vec2 at = corner(exit);
    // Half the button's size added to its corner aims at the middle, away from the edges.
    click_at(at.x + exit.width * 0.5f, at.y + exit.height * 0.5f);
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 85u);
}

} // namespace
