#include "engine/ui/widgets/popups/c_ui_help_popup.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "support/widget_context.h"

#include "support/gl/ui_drawing_fixture.h"

#include <gtest/gtest.h>

namespace
{

// The root in an 800 x 800 target, 400 pixels to the unit, its lower-left corner at pixel 0.
class help_popup_drawing : public ui_drawing_fixture
{
protected:
    help_popup_drawing() : ui_drawing_fixture(800) {}
    void register_sprites() override
    {
        test_register_widget_sprites(ui.ctx);
        // The icon atlases are not loaded here: an opaque square stands in for the picture.
        ui.ctx.add_sprite(mm_string("info_icon"), 0, 48, 80, 48, 80);
    }
};

TEST_F(help_popup_drawing, an_open_hint_shows_the_pill_the_icon_and_the_text)
{
    // At pixel (40, 40); the pill is 30 pixels high.
    auto* hints = add(new c_ui_help_popup_container(0.1f, 0.1f, 1.8f, 1.0f));
    c_ui_help_popup* hint = hints->add_popup(ui.ctx, mm_string("MMMMMMMM"), false);
    for (int i = 0; i < 80; ++i)
    {
        hints->set_popup_open(ui.ctx, hint, true);
        hints->update(platform, ui.ctx);
    }
    ASSERT_FALSE(hint->is_animating());
    frame();
    const std::vector<rgba> pixels = all_pixels();
    const auto at = [&](int x, int y) { return pixels[size_t(y) * 800 + size_t(x)]; };

    // The icon's middle, light blue.
    EXPECT_TRUE(near_rgb(at(40 + 15, 55), rgba{107, 203, 255, 255}));
    // The pill's right end, dark: (22, 22, 20) at 235 / 255 over black.
    const int right = 40 + int(hint->width * 400.0f);
    EXPECT_TRUE(near_rgb(at(right - 8, 55), rgba{20, 20, 18, 255}));
    EXPECT_TRUE(near_rgb(at(right + 8, 55), rgba{0, 0, 0, 255}));
    // Glyph pixels, brighter than the pill, between the icon and the pill's end (the test
    // font is small at the hint's scale).
    int light = 0;
    for (int y = 42; y < 68; ++y)
        for (int x = 40 + 34; x < right - 12; ++x)
            light += at(x, y)[0] > 80 && at(x, y)[1] > 80 && at(x, y)[2] > 80 ? 1 : 0;
    EXPECT_GT(light, 2);
}

} // namespace
