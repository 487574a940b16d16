/*
 * Draws a percent bar into an off-screen target and reads pixels back to see where the fill ends.
 * The fraction is changed on one and the same bar, and each frame is drawn before its pixel is
 * probed.
 */
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"
#include "support/widget_context.h"

#include "support/gl/ui_drawing_fixture.h"

#include <gtest/gtest.h>

namespace
{

// The root in a 400 x 400 target, 200 pixels to the unit, its lower-left corner at pixel 0.
class percent_bar_drawing : public ui_drawing_fixture
{
protected:
    percent_bar_drawing() : ui_drawing_fixture(400) {}
    void register_sprites() override { test_register_widget_sprites(ui.ctx); }
};

const test_rgba red_pixel{255, 0, 0, 255};
const test_rgba blue_pixel{0, 0, 255, 255};

TEST_F(percent_bar_drawing, the_fill_covers_the_fraction_of_the_length_from_the_left)
{
    // A pill 1.6 x 0.4 at (0.2, 0.8): pixels 40 to 360 across, 160 to 240 up.
    auto* bar = add(new c_ui_element_percent_bar(0.2f, 0.8f, 1.6f, 0.4f, 6, mm_color8{255, 0, 0, 255},
                                                 mm_color8{0, 0, 255, 255}));
    struct probe
    {
        float fraction;
        int x;
        // A reference is enough, because the colours are namespace constants that outlive the
        // table.
        const test_rgba& colour;
    };
    // At 0.5 the fill ends at pixel 40 + 160 = 200, so 190 and 210 lie ten pixels to either side
    // of the edge. All probes avoid the rounded ends.
    const probe probes[] = {{0.5f, 100, blue_pixel}, {0.5f, 190, blue_pixel}, {0.5f, 210, red_pixel},
                            {0.5f, 300, red_pixel},  {0.0f, 100, red_pixel},  {0.0f, 300, red_pixel},
                            {1.0f, 100, blue_pixel}, {1.0f, 300, blue_pixel}};
    for (const probe& p : probes)
    {
        bar->fraction = p.fraction;
        frame();
        EXPECT_TRUE(near_rgb(pixel(p.x, 200), p.colour)) << p.fraction << " at " << p.x;
    }
}

} // namespace
