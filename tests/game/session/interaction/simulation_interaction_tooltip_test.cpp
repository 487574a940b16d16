/*
 * Exercises the tooltip markup parser, the clamped screen projection and the session's on-screen
 * hints. The parser and projection tests call their functions directly, while the others go
 * through a simulation state whose widgets and recording HUD are wired up by a fixture. Those
 * tests change the state or send an event, then read the outcome from the widgets or from what the
 * HUD recorded. State carries over between the steps of a test, so their order matters.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/settings/color_palettes.h"
#include "game/session/interaction/build_tooltip_content.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_handle_text.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_interactable_label.h"
#include "game/session/ui/c_ui_tutorial_popup_interface.h"
#include "game/session/view/project_to_screen_clamped.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include "support/simulation_state_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Copies the parser's queue into a vector so that tests can index it. The rows come back by value,
// so a c_str() taken from a temporary result is good only until the end of that statement.
std::vector<tooltip_content_row> rows_of(const char* markup)
{
    mm_queue<tooltip_content_row> rows;
    parse_tooltip_content(mm_string(markup), rows);
    std::vector<tooltip_content_row> out;
    for (const tooltip_content_row& row : rows)
        out.push_back(row);
    return out;
}

// A camera at the origin looking down -z (the engine's forward), 90 degrees high.
mm_camera_perspective camera_at_origin(float aspect)
{
    mm_camera_perspective camera;
    camera.field_of_view = 1.5707964f;
    camera.transform = math_mat4_f64_make_identity();
    camera.update(aspect);
    return camera;
}

// Scales the camera's own forward vector, so the tests need not know which axis it is. This gives
// a world point only because the test camera sits at the origin.
mm_vec3_f64 ahead(const mm_camera& camera, double distance)
{
    return {double(camera.forward.x) * distance, double(camera.forward.y) * distance,
            double(camera.forward.z) * distance};
}

} // namespace

TEST(tooltip_content, chips_lines_and_cut_labels)
{
    // Chip and text colours depend on the current palette, so it is fixed before any row is
    // parsed.
    color_palettes_select(0);
    // The digit after ### tells what the text before it was. Here 1 makes Power a chip's label,
    // and On runs up to the next ### as the chip's text. In ###10 the 1 is followed by the chip's
    // kind, 0, which picks the colour.
    const auto power = rows_of("Power###1On###10");
    ASSERT_EQ(power.size(), 1u);
    EXPECT_TRUE(power[0].is_chip);
    EXPECT_STREQ(power[0].label.c_str(), "Power");
    EXPECT_STREQ(power[0].text.c_str(), "On");
    EXPECT_EQ(power[0].chip_color, logic_kind_get_color(0));

    // Fuel###0 is a plain line, Speed###1###12 a chip with empty text and kind 2, and the closing
    // ###0 ends a plain line with no text, which still counts as a row.
    const auto lines = rows_of("Fuel###0Speed###1###12###0");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0].is_chip);
    EXPECT_STREQ(lines[0].text.c_str(), "Fuel");
    EXPECT_TRUE(lines[1].is_chip);
    EXPECT_EQ(lines[1].chip_color, logic_kind_get_color(2));
    EXPECT_STREQ(lines[2].text.c_str(), "");

    // 17 bytes: the first 13 and "..". A two-byte letter across byte 13 is not split.
    EXPECT_STREQ(rows_of("ABCDEFGHIJKLMNOPQ###1x")[0].label.c_str(), "ABCDEFGHIJKLM..");
    // 16 bytes is the longest label kept whole.
    EXPECT_STREQ(rows_of("ABCDEFGHIJKLMNOP###1x")[0].label.c_str(), "ABCDEFGHIJKLMNOP");
    // The two-byte letter fills bytes 13 and 14 of 18, so the cut falls back to 12 bytes. The M
    // after the escape matters: a letter from A to F there would be read as part of the hex
    // number.
    EXPECT_STREQ(rows_of("ABCDEFGHIJKL\xC3\xA9MNOP###1x")[0].label.c_str(), "ABCDEFGHIJKL..");

    // Dark text on a light chip, light text on a dark one.
    const c_color_palette& palette = *color_palettes_get().current.load();
    const uint32_t light_chip = rows_of("a###1b###14")[0].text_color;
    const uint32_t dark_chip = rows_of("a###1b###18")[0].text_color;
    EXPECT_NE(light_chip, dark_chip);
    EXPECT_EQ(dark_chip, palette.colors[19]);
}

namespace
{

// Gives the state the widgets that the tooltip code shows, hides and colours. They hang under one
// holder, and the state's pointers are how the tests reach them.
class simulation_tooltip : public simulation_state_fixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below write into its state and use its UI
        // context.
        simulation_state_fixture::SetUp();
        state->services.hud = &hud;
        mm_ui_context& ctx = state->ui.ctx;
        auto* holder = add_widget(new c_ui_element_composite_ext(0.0f, 0.0f, 1.0f, 1.0f, 4, mm_color8{}));
        state->component_tooltip =
            holder->add_child(ctx, new c_ui_element_capsule_tooltip(0.0f, 0.0f, 0.5f, 0.2f, mm_color8{}, 3));
        state->cursor_highlight_ring = holder->add_child(
            ctx, new c_ui_element_circle(0.0f, 0.0f, 0.06f, 4, mm_color8{}, c_ui_element_circle::style_ring, 0));
        state->cursor_highlight_dot = holder->add_child(
            ctx, new c_ui_element_circle(0.0f, 0.0f, 0.06f, 4, mm_color8{}, c_ui_element_circle::style_disc, 0));
        state->component_cold_bar =
            holder->add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.3f, 0.05f, 4, mm_color8{}));
        state->component_value_bar =
            holder->add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.3f, 0.05f, 4, mm_color8{}));
    }
    void TearDown() override
    {
        // Detached before the base teardown, so the state is taken down without a HUD and keeps no
        // pointer to a member of this fixture.
        state->services.hud = nullptr;
        simulation_state_fixture::TearDown();
    }
    // Records colours by widget, bar fills as widget and value in call order, and chips as
    // "label=text".
    recording_hud_service hud;
};

} // namespace

TEST_F(simulation_tooltip, a_cold_target_turns_the_cold_bar_red_and_an_open_menu_hides_bubble_and_ring)
{
    // A reference into the state, so each edit below is what the next update sees.
    interactable_tooltip_data& t = state->interactable_tooltip;
    t.text = mm_string("Heater");
    t.has_health = 1;
    t.show_warmth = 1;
    t.show_health = 1;
    t.health = 50.0f;
    t.health_max = 100.0f;
    t.warmth = 0.0f;
    state->update_interaction_tooltip();
    EXPECT_TRUE(state->component_tooltip->shown);
    EXPECT_TRUE(state->cursor_highlight_ring->visible);
    EXPECT_TRUE(state->component_cold_bar->visible);
    // Red is the lowest byte: 0xff0000dc is alpha 255, blue 0, green 0, red 220.
    EXPECT_EQ(hud.colors[state->component_cold_bar], 0xff0000dcu);
    t.warmth = 2.5f;
    state->update_interaction_tooltip();
    EXPECT_EQ(hud.colors[state->component_cold_bar], 0xfff4f43cu);
    // The value bar restarts only when its fill changed.
    uint32_t value_fills = 0;
    // Two updates have run with health at 50 of 100, and only the warmth changed between them.
    // Fills of other widgets are left out of the count.
    for (const auto& fill : hud.fills)
        value_fills += fill.first == state->component_value_bar;
    EXPECT_EQ(value_fills, 1u);

    // A maximum of 0 shows an empty bar, not a number that is none.
    t.health_max = 0.0f;
    // 50 divided by 0 would be infinite in floats, so the newest fill has to be exactly 0.
    state->update_interaction_tooltip();
    EXPECT_EQ(hud.fills.back().second, 0.0f);

    // The tooltip data stays filled in, so the open menu alone must cause the hiding.
    state->creative_menu_open = 1;
    state->update_interaction_tooltip();
    EXPECT_FALSE(state->component_tooltip->shown);
    EXPECT_FALSE(state->cursor_highlight_ring->visible);
}

TEST_F(simulation_tooltip, the_interactable_label_fills_the_chip_table_through_the_hud)
{
    // The table is the HUD's kind; any non-null handle stands for it here.
    c_ui_vehicle_component_data_table* table = reinterpret_cast<c_ui_vehicle_component_data_table*>(&hud);
    state->component_data_table = table;
    event(new c_event_logic_to_game_set_interactable_label(mm_string("Power###1On###0Fuel###1Full###13")));
    EXPECT_EQ(hud.chips, (std::vector<std::string>{"Power=On", "Fuel=Full"}));
    // The handle does not point to a real table, so it is removed before teardown.
    state->component_data_table = nullptr;
}

TEST(screen_projection, behind_the_camera_and_in_its_plane_land_on_the_border)
{
    const float aspect = 1.5f;
    const mm_camera_perspective camera = camera_at_origin(aspect);
    // Ahead and a little right: inside the band, x scaled by the aspect.
    const mm_vec3_f64 front = ahead(camera, 10.0);
    const mm_vec2 centre = project_to_screen_clamped(camera, aspect, front);
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);

    // Straight behind, a little to the right: the opposite (left) border.
    const mm_vec3_f64 behind{-front.x + double(camera.right.x), -front.y + double(camera.right.y),
                             -front.z + double(camera.right.z)};
    const mm_vec2 back = project_to_screen_clamped(camera, aspect, behind);
    const mm_vec2 direct = camera.project_point(behind);
    EXPECT_NEAR(std::fabs(back.x), 0.9f * aspect, 1e-4f);
    // The product is negative only when the two x values have opposite signs; a zero in either
    // fails too.
    EXPECT_LT(back.x * direct.x, 0.0f);

    // Exactly behind: (1, 0) pushed out, the left border's middle.
    const mm_vec2 dead_behind = project_to_screen_clamped(camera, aspect, {-front.x, -front.y, -front.z});
    // With an aspect of 1.5 the border lies at x = -1.35.
    EXPECT_NEAR(dead_behind.x, -0.9f * aspect, 1e-4f);
    EXPECT_NEAR(dead_behind.y, 0.0f, 1e-5f);

    // In the camera's plane w is 0: a finite point on the border.
    const mm_vec3_f64 beside{double(camera.right.x) * 3.0, double(camera.right.y) * 3.0,
                             double(camera.right.z) * 3.0};
    const mm_vec2 side = project_to_screen_clamped(camera, aspect, beside);
    EXPECT_TRUE(std::isfinite(side.x) && std::isfinite(side.y));
    // Dividing x by the aspect puts both axes on the same scale, so the larger one is 0.9
    // whichever edge the point lands on.
    EXPECT_NEAR(std::max(std::fabs(side.x / aspect), std::fabs(side.y)), 0.9f, 1e-4f);
}

TEST_F(simulation_tooltip, popups_hide_by_distance_and_screen_popups_follow_the_window_shape)
{
    mm_ui_context& ctx = state->ui.ctx;
    auto* popup = add_widget(new c_ui_tutorial_popup_interface(0.0f, 0.0f, &ctx, 2.0f * platform.aspect, 2.0f));
    ASSERT_NE(popup->bubble, nullptr);
    EXPECT_STREQ(popup->text_element->text.c_str(), "Press M to open the map");
    const mm_camera_perspective camera = camera_at_origin(platform.aspect);
    popup->world_flag = 1;
    popup->text = mm_string("Look here");

    struct distance_case
    {
        float render_distance;
        double metres;
        bool shown;
    };
    // The limit itself is already too far: 49 m shows at a distance of 50, 50 m does not. A render
    // distance of 0 means no limit, so 5000 m still shows.
    const distance_case cases[] = {{50.0f, 49.0, true}, {50.0f, 50.0, false}, {50.0f, 80.0, false},
                                   {0.0f, 5000.0, true}};
    for (const distance_case& c : cases)
    {
        popup->render_distance = c.render_distance;
        popup->position = ahead(camera, c.metres);
        popup->place(ctx, camera, platform.aspect, nullptr);
        EXPECT_EQ(popup->visible != 0, c.shown) << c.render_distance << " at " << c.metres;
    }
    EXPECT_STREQ(popup->text_element->text.c_str(), "Look here");
    EXPECT_NEAR(popup->bubble->width, popup->text_element->layout.measured_width + 0.05f, 1e-5f);

    // A screen popup: x is scaled on a wide window, y divided on a tall one.
    popup->world_flag = 0;
    // A screen popup takes its height from z, not y: the 0.4 comes out as the bubble's y.
    popup->position = mm_vec3_f64{0.5, 0.0, 0.4};
    // At aspect 2, x becomes 0.5 * 2 = 1 and y stays 0.4. At 0.5, x stays 0.5 and y becomes 0.4 /
    // 0.5 = 0.8.
    popup->place(ctx, camera, 2.0f, nullptr);
    EXPECT_FLOAT_EQ(popup->bubble->x, 1.0f);
    EXPECT_FLOAT_EQ(popup->bubble->y, 0.4f);
    popup->place(ctx, camera, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(popup->bubble->x, 0.5f);
    EXPECT_FLOAT_EQ(popup->bubble->y, 0.8f);
}

TEST_F(simulation_tooltip, a_key_hint_takes_its_bracketed_key_while_hidden_and_sits_over_its_point)
{
    mm_ui_context& ctx = state->ui.ctx;
    state->use_prompt = add_widget(new mm_ui_element_composite(0.0f, 0.0f, 0.1f, 0.1f, 4, mm_color8{}));
    state->use_prompt_text = static_cast<mm_ui_element_text*>(state->use_prompt->add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.0f, 0.1f, 0.1f, 4, mm_color8{255, 255, 255, 255}, mm_string("old"), 4,
                                    0.0005f, 1.0f)));
    state->camera_controller.camera_main = camera_at_origin(platform.aspect);
    const mm_camera& camera = state->camera_controller.camera_main;
    // The hint takes a new key text only while hidden, so it must be hidden before the event for
    // "old" to be replaced.
    state->use_prompt->set_visible(false);
    event(new c_event_logic_to_game_set_handle_text(1, mm_vec3_f64{-ahead(camera, 5.0).x, 0.0, -ahead(camera, 5.0).z}));
    const std::string text = state->use_prompt_text->text.c_str();
    // With at least two characters, the brackets checked below cannot be one and the same
    // character.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.front(), '[');
    EXPECT_EQ(text.back(), ']');
    // Behind the camera: the border, never the middle.
    EXPECT_NEAR(std::fabs(state->use_prompt->x), 0.9f * platform.aspect, 1e-4f);

    // Shown, the hint keeps its text; handle 2 names no hint.
    state->use_prompt->set_visible(true);
    state->use_prompt_text->text = mm_string("kept");
    event(new c_event_logic_to_game_set_handle_text(1, ahead(camera, 5.0)));
    EXPECT_STREQ(state->use_prompt_text->text.c_str(), "kept");
    EXPECT_NEAR(state->use_prompt->x, 0.0f, 1e-5f);
    event(new c_event_logic_to_game_set_handle_text(2, ahead(camera, 5.0)));
}
