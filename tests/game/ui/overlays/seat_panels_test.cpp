/*
 * Checks two panels shown to a seated player: the collapsible list of driving controls and the
 * trim display with its two dots and four readouts. Both are added to the HUD fixture's screen and
 * driven by their setters, with steps standing for time. Counts of steps matter here, because the
 * collapse, the fade and the highlight each last a set number of them.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_ui_services.h"
#include "game/services/input/c_input_bindings.h"
#include "game/ui/overlays/c_ui_driving_controls.h"
#include "game/ui/overlays/c_ui_trim.h"

#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Packs a colour so that two can be compared with one ==, and lets callers pass a braced list of
// channels.
uint32_t seat_rgba(mm_color8 c)
{
    return math_color8_to_u32(c);
}

class driving_controls_test : public test_hud_root
{
protected:
    void SetUp() override
    {
        test_hud_root::SetUp();
        ui_services_register(&services);
        panel = static_cast<c_ui_driving_controls*>(
            screen->add_leaf_child(ui.ctx, new c_ui_driving_controls(0.05f, 0.15f, 6)));
        panel->set_labels(ui.ctx, mm_string("Pilot seat"), mm_string("[a]/[d] steer\n[w]/[s] throttle\n[1] horn"));
    }
    void TearDown() override
    {
        // The registered services are a member of this fixture, so the pointer is cleared before
        // they are destroyed.
        ui_services_register(nullptr);
        test_hud_root::TearDown();
    }

    // Reads the key from the live bindings, so the expected hints follow whatever key is bound.
    // The result of the search is used directly, so the action must exist under this name.
    std::string toggle_key() const
    {
        return input_get_bindings().find_by_name(mm_string("action_hide_seat_ui"))->get_binding_text().c_str();
    }

    c_ui_services services;
    c_ui_driving_controls* panel = nullptr;
};

TEST_F(driving_controls_test, new_labels_lay_the_panel_out_at_once)
{
    EXPECT_STREQ(panel->title->text.c_str(), "PILOT SEAT");
    EXPECT_EQ(std::string(panel->hint->text.c_str()), "[" + toggle_key() + "] hide controls");
    // The layout is stacked upwards from the labels. With labels 0.3 tall the divider lies at 0.45
    // and the title at 0.47; a title 0.05 tall then gives a full height of 0.62.
    EXPECT_NEAR(panel->divider->y, 0.1f + panel->labels->height + 0.05f, 1e-6f);
    EXPECT_NEAR(panel->title->y, panel->divider->y + 0.02f, 1e-6f);
    EXPECT_NEAR(panel->full_height, panel->title->y + panel->title->height + 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(panel->height, panel->full_height);
    EXPECT_FLOAT_EQ(panel->background->height, panel->full_height);
    EXPECT_FALSE(panel->height_blend.is_blending());
    EXPECT_EQ(panel->alpha, 255);

    // A seat without labelled inputs keeps its title, divider and hint.
    panel->set_labels(ui.ctx, mm_string("Helm"), mm_string());
    EXPECT_STREQ(panel->title->text.c_str(), "HELM");
    // 0.15 is the collapsed height, so even without labels the open panel stays taller than the
    // closed one.
    EXPECT_GT(panel->full_height, 0.15f);
    EXPECT_TRUE(panel->divider->visible);
}

TEST_F(driving_controls_test, a_second_toggle_within_the_animation_is_ignored)
{
    panel->set_collapsed(ui.ctx, true);
    EXPECT_EQ(std::string(panel->hint->text.c_str()), "[" + toggle_key() + "] show controls");
    step();
    // One step into the collapse the call is dropped, not queued: the panel is still collapsed
    // after the animation has run out.
    panel->set_collapsed(ui.ctx, false);
    EXPECT_TRUE(panel->collapsed);
    for (uint32_t i = 0; i < 20; ++i)
        step();
    EXPECT_FLOAT_EQ(panel->height, 0.15f);
    EXPECT_FLOAT_EQ(panel->clip_box->height, 0.05f);

    panel->set_collapsed(ui.ctx, false);
    EXPECT_FALSE(panel->collapsed) << "settled, the toggle works again";
}

TEST_F(driving_controls_test, a_collapsed_panel_fades_out_and_comes_back_opaque)
{
    panel->set_collapsed(ui.ctx, true);
    for (uint32_t i = 0; i < 601; ++i)
        step();
    EXPECT_EQ(panel->alpha, 255) << "601 steps are still shown";
    // The fade starts after step 601 and is over by step 621, and the texts follow the panel's
    // alpha.
    for (uint32_t i = 0; i < 20; ++i)
        step();
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_EQ(panel->hint->alpha, 0);

    panel->set_collapsed(ui.ctx, false);
    // No step lies between the call and this check: opening the panel restores full alpha at once,
    // while its height still has to animate.
    EXPECT_EQ(panel->alpha, 255);
    EXPECT_EQ(panel->title->alpha, 255);

    // New labels while collapsed and faded: at the collapsed height and opaque, unanimated.
    for (uint32_t i = 0; i < 20; ++i)
        step();
    panel->set_collapsed(ui.ctx, true);
    for (uint32_t i = 0; i < 630; ++i)
        step();
    ASSERT_EQ(panel->alpha, 0);
    panel->set_labels(ui.ctx, mm_string("Pilot seat"), mm_string("[1] horn"));
    EXPECT_EQ(panel->alpha, 255);
    EXPECT_FLOAT_EQ(panel->height, 0.15f);
    EXPECT_FALSE(panel->fade.is_blending());
}

TEST_F(driving_controls_test, a_rebound_toggle_shows_in_the_next_hint)
{
    c_input_action& toggle = *const_cast<c_input_action*>(input_get_bindings().find_by_name(mm_string("action_hide_seat_ui")));
    const uint32_t kept = toggle.key;
    // Counts ten keys on from key_a, which relies on the letter keys having consecutive codes.
    toggle.key = key_a + ('k' - 'a');
    const std::string rebound = toggle_key();
    panel->set_collapsed(ui.ctx, true);
    const std::string hint = panel->hint->text.c_str();
    // The hint was copied out first, so the check still compares text made with the rebound key,
    // and the binding is restored whatever the check finds.
    toggle.key = kept;
    EXPECT_EQ(hint, "[" + rebound + "] show controls");
}

class trim_test : public test_hud_root
{
protected:
    void SetUp() override
    {
        test_hud_root::SetUp();
        trim = static_cast<c_ui_trim*>(screen->add_leaf_child(ui.ctx, new c_ui_trim(0.0f, -0.75f, 4)));
    }

    // A readout counts as lit only when all four channels equal the highlight colour.
    bool lit(uint32_t value) const { return seat_rgba(trim->readouts[value]->color) == seat_rgba({192, 120, 86, 255}); }
    bool dot_lit(uint32_t pad) const { return seat_rgba(trim->dots[pad]->color) == seat_rgba({192, 120, 86, 255}); }

    c_ui_trim* trim = nullptr;
};

TEST_F(trim_test, a_changed_value_lights_its_dot_and_readout_for_ten_steps)
{
    step();
    EXPECT_STREQ(trim->readouts[c_ui_trim::value_x1]->text.c_str(), "x: 0.00");
    trim->set_values({0.0f, 0.0f, 0.0f, 0.0f});
    step();
    EXPECT_FALSE(dot_lit(0) || dot_lit(1)) << "a repeat lights nothing";

    // Each value alone: x1 and y1 light the first dot, x2 and y2 the second.
    float values[c_ui_trim::value_count] = {};
    for (uint32_t changed = 0; changed < 4; ++changed)
    {
        SCOPED_TRACE(changed);
        // Earlier entries keep their -0.25, so each pass differs from the last set of values in
        // exactly one place.
        values[changed] = -0.25f;
        trim->set_values(values);
        // Values 0 and 1 belong to the first dot, 2 and 3 to the second.
        const uint32_t pad = changed / 2;
        for (uint32_t i = 0; i < 10; ++i)
        {
            step();
            EXPECT_TRUE(dot_lit(pad)) << i;
            EXPECT_FALSE(dot_lit(1 - pad)) << i;
            for (uint32_t value = 0; value < 4; ++value)
                EXPECT_EQ(lit(value), value == changed) << i << " " << value;
        }
        EXPECT_STREQ(trim->readouts[changed]->text.c_str(), changed % 2 == 0 ? "x: -0.25" : "y: -0.25");
        // The eleventh step after the change puts the highlight out.
        step();
        EXPECT_FALSE(dot_lit(pad));
        EXPECT_FALSE(lit(changed));
    }
}

TEST_F(trim_test, dots_move_four_hundredths_per_unit_without_a_clamp)
{
    trim->set_values({0.5f, -1.0f, 2.0f, 0.0f});
    step();
    EXPECT_STREQ(trim->readouts[c_ui_trim::value_x1]->text.c_str(), "x: 0.50");
    // Each dot has a resting place, and a unit moves it by 0.04: 0.5 gives 0.02 and -1.0 gives
    // -0.04. The 2.0 below moves the second dot by the full 0.08.
    EXPECT_NEAR(trim->dots[0]->x, -0.25f + 0.02f, 1e-6f);
    EXPECT_NEAR(trim->dots[0]->y, -0.02f - 0.04f, 1e-6f);
    EXPECT_NEAR(trim->dots[1]->x, 0.15f + 0.08f, 1e-6f);
    EXPECT_NEAR(trim->dots[1]->y, -0.02f, 1e-6f);
}

} // namespace
