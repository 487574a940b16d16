#include "support/properties_builder_fixture.h"
#include "support/widget_context.h"

#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"

#include "support/gl/ui_drawing_fixture.h"

#include <gtest/gtest.h>

namespace
{

// A function panel drawn by the root in a 400 x 400 target (200 pixels to the unit), on a
// the tests' clock.
class properties_drawing : public ui_drawing_fixture
{
protected:
    properties_drawing() : ui_drawing_fixture(400) {}

    void register_sprites() override { test_register_widget_sprites(ui.ctx); }

    void SetUp() override
    {
        ui_drawing_fixture::SetUp();
        g_test_ui_now_ms = 1000;
        ui.clock_ms = &test_ui_clock;
        ui_services_register(&texts);
        builder.create_drawer(ui);
    }
    void TearDown() override
    {
        ui_services_register(nullptr);
        ui_drawing_fixture::TearDown();
    }

    // Steps of the UI, each followed by the commits, then one drawing.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            g_test_ui_now_ms += 17;
            ui.update(platform);
            builder.commit_all(platform, ui.ctx, nullptr);
        }
        frame();
    }

    // Below the drawer's list, where only its dark sheet lies.
    bool sheet_shown() const { return near_rgb(pixel(100, 40), rgba{20, 20, 18, 255}); }
    bool black() const { return near_rgb(pixel(100, 40), rgba{0, 0, 0, 255}); }

    numbered_texts texts;
    c_ui_properties_builder builder;
};

} // namespace

TEST_F(properties_drawing, the_drawer_slides_in_shows_its_panel_and_slides_out_when_cleared)
{
    mm_string formula("x+y");
    builder.add_function_panel(ui.ctx, 3, &formula);
    frames(1);
    EXPECT_TRUE(black());

    builder.show_drawer(true);
    frames(40);
    EXPECT_TRUE(sheet_shown()) << int(pixel(100, 40)[0]);

    // Shown again: it starts from beyond the edge, whose sheet then ends left of the probe.
    builder.show_drawer(true);
    frames(1);
    EXPECT_TRUE(black());
    frames(40);
    EXPECT_TRUE(sheet_shown());

    builder.clear(ui.ctx);
    frames(60);
    EXPECT_TRUE(black());
    EXPECT_STREQ(formula.c_str(), "x+y");
}
