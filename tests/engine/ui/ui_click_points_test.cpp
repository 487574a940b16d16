#include "support/ui_click_points.h"

#include "engine/ui/ui_probe_element.h"

#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The click points the journeys hand to xdotool, read back the way a real pointer is: the
// platform turns the window pixel into window units and the root hovers what lies there.
class ui_click_points : public test_ui_root
{
protected:
    // What the root hovers with the pointer on a window pixel.
    mm_ui_element* hovered_at(ui_window_pixel p)
    {
        platform.input.on_cursor_position(double(p.x), double(p.y), uint32_t(platform.window_width),
                                          uint32_t(platform.window_height));
        ui.on_cursor_move(platform, platform.input.cursor, 0.0f, 0.0f, 0);
        return ui.ctx.hovered;
    }

    std::vector<std::string> journal;
};

TEST_F(ui_click_points, a_nested_widget_is_hit_at_its_point_and_its_rectangle_edges_for_any_window_size)
{
    struct window_case
    {
        int32_t width;
        int32_t height;
    };
    for (const window_case w : {window_case{1280, 720}, window_case{1920, 1080}, window_case{720, 1280},
                                window_case{600, 600}, window_case{1000, 700}})
    {
        SCOPED_TRACE(std::to_string(w.width) + " x " + std::to_string(w.height));
        window(w.width, w.height);
        // A centred panel with a widget at its top right, and one at the root's lower left.
        auto* panel = static_cast<mm_ui_element_composite*>(
            ui.add_leaf_child(ui.ctx, new mm_ui_element_composite(0.1f, -0.05f, 1.2f, 0.8f, 4, {})));
        auto* inner = static_cast<ui_probe*>(
            panel->add_leaf_child(ui.ctx, new ui_probe(journal, "inner", -0.1f, -0.1f, 0.3f, 0.15f, 2)));
        auto* corner = static_cast<ui_probe*>(
            ui.add_leaf_child(ui.ctx, new ui_probe(journal, "corner", 0.0f, 0.0f, 0.1f, 0.1f, 6)));

        for (ui_probe* target : {inner, corner})
        {
            SCOPED_TRACE(target == inner ? "inner" : "corner");
            const std::optional<ui_window_pixel> middle = ui_click_point(ui, *target, w.width, w.height);
            ASSERT_TRUE(middle.has_value());
            EXPECT_EQ(hovered_at(*middle), target);
            const std::optional<ui_window_rect> r = ui_element_window_rect(ui, *target, w.width, w.height);
            ASSERT_TRUE(r.has_value());
            EXPECT_TRUE(r->contains(*middle));
            // The rectangle's first and last pixels are the widget's; those beside it are not.
            EXPECT_EQ(hovered_at({r->left, r->top}), target);
            EXPECT_EQ(hovered_at({r->right - 1, r->bottom - 1}), target);
            EXPECT_NE(hovered_at({r->right + 1, r->top}), target);
            EXPECT_NE(hovered_at({r->left, r->top - 2}), target);
            // A point near a corner of the widget, asked as a fraction of it.
            const std::optional<ui_window_pixel> low_left =
                ui_click_point(ui, *target, w.width, w.height, 0.1f, 0.1f);
            ASSERT_TRUE(low_left.has_value());
            EXPECT_EQ(hovered_at(*low_left), target);
            EXPECT_LT(low_left->x, middle->x);
            EXPECT_GT(low_left->y, middle->y);
        }
        // The lower-left widget lies at the window's lower-left pixels; column 0 reads its edge.
        const ui_window_rect r = *ui_element_window_rect(ui, *corner, w.width, w.height);
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(r.bottom, w.height);
        ui.remove_child(ui.ctx, panel);
        ui.remove_child(ui.ctx, corner);
    }
}

TEST_F(ui_click_points, hidden_detached_and_off_window_widgets_have_no_click_point)
{
    window(1280, 720);
    auto* panel = static_cast<mm_ui_element_composite*>(
        ui.add_leaf_child(ui.ctx, new mm_ui_element_composite(0.0f, 0.0f, 1.0f, 1.0f, 4, {})));
    auto* inside = static_cast<ui_probe*>(
        panel->add_leaf_child(ui.ctx, new ui_probe(journal, "inside", 0.0f, 0.0f, 0.2f, 0.2f, 4)));
    // Slid out to the right of the window, as a view waiting to come in.
    auto* outside = static_cast<ui_probe*>(
        ui.add_leaf_child(ui.ctx, new ui_probe(journal, "outside", 4.0f, 0.0f, 0.2f, 0.2f, 4)));
    ui_probe detached(journal, "detached", 0.0f, 0.0f, 0.2f, 0.2f, 4);
    mm_ui other_root{test_ui_clock};
    other_root.fit_to_screen(platform.aspect);

    EXPECT_TRUE(ui_click_point(ui, *inside, 1280, 720).has_value());
    panel->visible = 0;
    EXPECT_FALSE(ui_click_point(ui, *inside, 1280, 720).has_value());
    EXPECT_TRUE(ui_element_window_rect(ui, *inside, 1280, 720).has_value()) << "laid out, only hidden";
    EXPECT_FALSE(ui_click_point(ui, *outside, 1280, 720).has_value());
    EXPECT_FALSE(ui_click_point(ui, detached, 1280, 720).has_value());
    EXPECT_FALSE(ui_element_window_rect(other_root, *outside, 1280, 720).has_value()) << "another root's widget";
}

} // namespace
