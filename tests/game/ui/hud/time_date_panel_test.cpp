/*
 * Builds the HUD's dial and calendar panel, and the minimap's notification panel, on a test HUD
 * screen and reads their fields back. One call gives the panel a date, which the calendar prints,
 * and a day fraction, which turns the dial. Alpha set on the panel reaches the dial too, and the
 * dial queues vertex buffers for update only when the value differs from the one it has.
 */
#include "engine/ui/widgets/visuals/c_ui_element_notification_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/ui/hud/c_ui_element_map_sun_moon.h"
#include "game/ui/hud/c_ui_element_minimap_notification_panel.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"
#include "game/world/environment/clock/world_date_time.h"

#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class time_date_panel : public test_hud_root
{
protected:
    void SetUp() override
    {
        // The base must run first: screen and ui, used on the next line, belong to it.
        test_hud_root::SetUp();
        panel = screen->add_child(ui.ctx, new c_ui_element_time_date_panel(-0.05f, -0.05f, 0.588f, 0.14f, 2));
    }

    c_ui_element_time_date_panel* panel = nullptr;
};

TEST_F(time_date_panel, starts_at_midnight_with_a_placeholder_date)
{
    EXPECT_STREQ(panel->calendar->text.c_str(), "dd/mm/yyyy");
    // Midnight is a half turn. A quarter of a day later the angle is pi / 2, and at noon it is 0.
    EXPECT_FLOAT_EQ(panel->dial->rotation(), 3.14159265f);
    EXPECT_FLOAT_EQ(panel->dial->width, 0.14f);
    EXPECT_FLOAT_EQ(panel->calendar->x, 0.14f);
    // The dial is as wide as the panel is high and the calendar gets the rest: 0.588 - 0.14 =
    // 0.448.
    EXPECT_NEAR(panel->calendar->width, 0.448f, 1e-6f);
}

TEST_F(time_date_panel, the_time_report_turns_the_dial_and_writes_the_date)
{
    // Day and month count from 0, so 0 and 11 print as 01 and 12. The dial goes by the separate
    // fraction, here 0.25.
    panel->set_time_and_date(ui.ctx, world_date_time{0, 6, 0, 11, 2033}, 0.25f);
    EXPECT_STREQ(panel->calendar->text.c_str(), "01/12/2033");
    const c_ui_element_map_sun_moon& dial = *panel->dial;
    EXPECT_NEAR(dial.rotation(), 3.14159265f / 2.0f, 1e-6f);
    // Six in the morning: the sun a quarter of the dial left of its centre, the moon right.
    const float h = dial.height;
    const mm_mat4 sun = dial.quad_placement(c_ui_element_map_sun_moon::quad_sun, 1.0f, 2.0f);
    EXPECT_NEAR(sun.m[12], 1.0f + h / 2.0f - h / 4.0f, 1e-6f);
    EXPECT_NEAR(sun.m[13], 2.0f + h / 2.0f, 1e-6f);
    const mm_mat4 moon = dial.quad_placement(c_ui_element_map_sun_moon::quad_moon, 1.0f, 2.0f);
    EXPECT_NEAR(moon.m[12], 1.0f + h / 2.0f + h / 4.0f, 1e-6f);
    // The frame never turns.
    const mm_mat4 frame = dial.quad_placement(c_ui_element_map_sun_moon::quad_frame, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(frame.m[0], 1.0f);
    EXPECT_FLOAT_EQ(frame.m[1], 0.0f);
    EXPECT_FLOAT_EQ(frame.m[12], 1.0f);

    // The year is padded to four digits, so 5 prints as 0005.
    panel->set_time_and_date(ui.ctx, world_date_time{0, 12, 30, 5, 5}, 0.5f);
    EXPECT_STREQ(panel->calendar->text.c_str(), "31/06/0005");
    EXPECT_NEAR(dial.rotation(), 0.0f, 1e-6f);
    EXPECT_NEAR(dial.quad_placement(c_ui_element_map_sun_moon::quad_sun, 0.0f, 0.0f).m[13], h * 0.75f, 1e-6f)
        << "noon puts the sun above the centre";
}

TEST_F(time_date_panel, the_dial_recolours_only_when_its_alpha_changes)
{
    c_ui_element_map_sun_moon& dial = *panel->dial;
    ASSERT_NE(dial.quads[c_ui_element_map_sun_moon::quad_sun].vertex_buffer, nullptr);
    auto& watched = manager.buffers.update_list.queue;
    watched.clear();
    panel->set_alpha(ui.ctx, 255);
    EXPECT_EQ(watched.size(), 0u) << "the alpha it was built with";
    panel->set_alpha(ui.ctx, 100);
    // One change of alpha queues five entries. The colours below keep their red, green and blue
    // and take 100 as their alpha.
    EXPECT_EQ(watched.size(), 5u);
    const uint32_t sun = dial.quads[c_ui_element_map_sun_moon::quad_sun].vertex_buffer->vertices()[2].color;
    EXPECT_EQ(sun, math_color8_to_u32(mm_color8{255, 200, 0, 100}));
    const uint32_t night = dial.quads[c_ui_element_map_sun_moon::quad_night].vertex_buffer->vertices()[0].color;
    EXPECT_EQ(night, math_color8_to_u32(mm_color8{30, 69, 96, 100}));
    watched.clear();
    panel->set_alpha(ui.ctx, 100);
    EXPECT_EQ(watched.size(), 0u);
    // Alpha 0 also clears the visible flags of both dial and panel.
    panel->set_alpha(ui.ctx, 0);
    EXPECT_FALSE(dial.visible);
    EXPECT_FALSE(panel->visible);
}

TEST_F(time_date_panel, the_minimap_badge_starts_hidden)
{
    auto* minimap = screen->add_child(ui.ctx, new c_ui_element_minimap_notification_panel(-0.05f, -0.01f, 0.06f,
                                                                                          0.06f, 8));
    ASSERT_NE(minimap->badge, nullptr);
    EXPECT_FALSE(minimap->badge->visible);
    EXPECT_FLOAT_EQ(minimap->badge->width, 0.06f);
}

} // namespace
