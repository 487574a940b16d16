/*
 * Checks the hover bubbles of the buttons in the editor's tool columns. Each test puts its columns
 * on the test screen, brings them into place and hands expect_bubbles a table of buttons, titles
 * and description words. The helper reads the bubble's place and texts while it is hidden, then
 * moves the cursor onto the button, steps, and expects the bubble to be visible. It then moves the
 * cursor away and lets the bubble fade, so the next row starts with the cursor off the buttons.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_symmetry_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_make_selection.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_toolshelf_logic_mode.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct bubble_case
{
    // The base type lets one table hold buttons of different classes, since the tooltip is reached
    // through it.
    c_ui_element_button_base* button;
    const char* title;
    // Words of the button's own description.
    const char* described = "";
};

// Where a column's bubbles sit and point.
struct bubble_place
{
    float x;
    uint32_t side;
};

// The two x values mirror each other across a width of 0.14: 0.14 - 0.119 = 0.021. The y that
// expect_bubbles compares, -0.07, is half of that width. The side changes along with x, so the two
// belong together.
constexpr bubble_place left_edge{0.119f, 3};
constexpr bubble_place right_edge{0.021f, 2};

class toolshelf_tool_bubbles_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
    }

    void steps(uint32_t count)
    {
        for (uint32_t k = 0; k < count; ++k)
            step();
    }

    // Each button holds a dark tool bubble at its place, hidden until the cursor rests on
    // the button, then shown with the button's title.
    void expect_bubbles(const std::vector<bubble_case>& cases, bubble_place place)
    {
        for (const bubble_case& c : cases)
        {
            // Names the row in a failure message, as the same expectations run for every button.
            SCOPED_TRACE(c.title);
            c_ui_element_capsule_tooltip* bubble = c.button->tooltip;
            // A failed ASSERT returns from this helper, so the remaining rows are skipped while
            // the calling test goes on. It guards the dereferences that follow.
            ASSERT_NE(bubble, nullptr);
            EXPECT_FLOAT_EQ(bubble->point.x, place.x);
            EXPECT_FLOAT_EQ(bubble->point.y, -0.07f);
            EXPECT_EQ(bubble->side, place.side);
            // The symmetry bubbles pass this cast too, because their content class derives from
            // the basic one.
            auto* content = dynamic_cast<c_ui_vehicle_editor_basic_tool_tooltip*>(bubble->content);
            ASSERT_NE(content, nullptr);
            EXPECT_STREQ(content->title_text->text.c_str(), c.title);
            ASSERT_NE(content->description_text, nullptr);
            // The words may stand anywhere in the description, so a row needs just a telling part
            // of it. On a failure the whole text is printed.
            EXPECT_NE(std::string(content->description_text->text.c_str()).find(c.described), std::string::npos)
                << content->description_text->text.c_str();
            EXPECT_FALSE(bubble->visible);
            const mm_vec2 at = ui_element_middle(*c.button);
            // Moving the cursor does not show the bubble by itself; the steps after it do. The
            // button has to be in its settled place by now, as its middle is computed once.
            ui.on_cursor_move(platform, cursor_at(at.x, at.y), 0.0f, 0.0f, 0);
            steps(2);
            EXPECT_TRUE(bubble->visible) << "hovered";
            // Off every button, so that the bubble fades out before the next one.
            ui.on_cursor_move(platform, cursor_at(1.5f, 1.95f), 0.0f, 0.0f, 0);
            steps(30);
        }
    }
};

// The three columns at the left edge, side by side so that each can be hovered.
TEST_F(toolshelf_tool_bubbles_test, the_left_edge_columns_show_each_buttons_bubble_when_hovered)
{
    auto* selection = new c_ui_vehicle_editor_selection_grid_toolshelf_make_selection;
    auto* clipboard = new c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard;
    auto* logic = new c_ui_vehicle_editor_toolshelf_logic_mode;
    // The columns stand 1.0 apart, with the selection column left where it was made. The resting
    // point that expect_bubbles uses, x 1.5, falls between the second and the third.
    clipboard->x = 1.0f;
    logic->x = 2.0f;
    for (c_ui_element_clip_container* holder : {static_cast<c_ui_element_clip_container*>(selection),
                                                static_cast<c_ui_element_clip_container*>(clipboard),
                                                static_cast<c_ui_element_clip_container*>(logic)})
        screen->add_child(ui.ctx, holder);
    // Shown with the second argument true, the shelves need no run of steps to slide in; the
    // single step below is enough before hovering.
    selection->toolshelf->set_shown(true, true);
    clipboard->toolshelf->set_shown(true, true);
    logic->toolshelf->set_shown(true, true);
    step();

    const auto& s = *selection->toolshelf;
    const auto& c = *clipboard->toolshelf;
    const auto& l = *logic->toolshelf;
    // RESET GRID appears in two columns with different effects, so the description words tell the
    // two apart: one restores the default size, the other the initial position and orientation.
    expect_bubbles({{s.move_button, "MOVE GRID", "Move the selection grid."},
                    {s.resize_button, "RESIZE GRID", "Resize the selection grid."},
                    {s.reset_button, "RESET GRID", "to its default size"},
                    {s.cut_button, "MOVE/CUT", "Cut the contents"},
                    {s.copy_button, "COPY", "Copy the contents"},
                    {s.load_button, "LOAD CONTENT", "Load a subassembly"},
                    {c.paste_button, "PASTE", "Paste the contents"},
                    {c.clear_logic_button, "CLEAR EXTERNAL LOGIC", "Sever any logic links"},
                    {c.reset_button, "RESET GRID", "initial position/orientation"},
                    {c.save_button, "SAVE CONTENT", "as a new vehicle"},
                    {c.clear_selection_button, "CLEAR CONTENT", "to make a new selection"},
                    {l.data_button, "DATA", "number and on/off"},
                    {l.composite_button, "COMPOSITE", "composite data"},
                    {l.electric_button, "ELECTRIC", "electrical transfer"},
                    {l.video_button, "VIDEO", "video transfer"},
                    {l.audio_button, "AUDIO", "audio transfer"},
                    {l.rope_button, "ROPE", "rope transfer"}},
                   left_edge);
}

TEST_F(toolshelf_tool_bubbles_test, the_paint_tool_button_shows_its_bubble_when_hovered)
{
    auto* box = screen->add_child(ui.ctx, new c_ui_vehicle_editor_paint_box(0.0f, 0.0f, 3, 2));
    // The flag is written directly here, and the 60 steps give the box time to slide into place
    // before its button is hovered.
    box->expanded = true;
    steps(60);
    expect_bubbles({{box->paint_tool_button, "PAINT MODE", "Change paint mode settings."}}, left_edge);
}

// Every setting toggle has its bubble; the plane buttons' bubbles are the symmetry kind,
// whose status line the editor rewrites through the panel's two fields.
TEST_F(toolshelf_tool_bubbles_test, the_settings_column_shows_its_bubbles_and_keeps_the_plane_status_lines)
{
    auto* box = screen->add_child(ui.ctx, new c_ui_vehicle_editor_settings_box(0.0f, 0.0f, 5));
    box->set_expanded(true);
    steps(120);
    auto& p = *box->settings_panel;
    // Checked with ASSERT because both pointers are dereferenced in the loop below.
    ASSERT_NE(p.symmetry_tooltip, nullptr);
    ASSERT_NE(p.section_plane_tooltip, nullptr);
    // The field and the bubble's content must be the same object. If they were two, a status line
    // rewritten through the field would not change the bubble on screen.
    EXPECT_EQ(p.symmetry_button->tooltip->content, p.symmetry_tooltip);
    EXPECT_EQ(p.section_plane_button->tooltip->content, p.section_plane_tooltip);
    for (c_ui_vehicle_editor_symmetry_tool_tooltip* status : {p.symmetry_tooltip, p.section_plane_tooltip})
    {
        EXPECT_FLOAT_EQ(status->width, 0.7f);
        ASSERT_NE(status->status_text, nullptr);
        EXPECT_STREQ(status->status_text->text.c_str(), "DISABLED");
    }
    EXPECT_FLOAT_EQ(p.camera_button->tooltip->content->width, 0.56f) << "the others are basic tooltips";
    // Hovering alone would not tell the two kinds apart, so the cast shows that the camera bubble
    // is not of the symmetry kind. Its width differs as well, 0.56 against 0.7.
    EXPECT_EQ(dynamic_cast<c_ui_vehicle_editor_symmetry_tool_tooltip*>(p.camera_button->tooltip->content), nullptr);
    expect_bubbles({{p.symmetry_button, "SYMMETRY", "symmetry plane"},
                    {p.section_plane_button, "SECTION PLANE", "section planes"},
                    {p.camera_button, "CAMERA", "camera settings"},
                    {p.centre_of_mass_button, "CENTRE OF MASS", "centre of mass"},
                    {p.direction_arrows_button, "DIRECTION ARROWS", "directional arrows"},
                    {p.rotation_labels_button, "ROTATION LABELS", "rotation hotkey hints"},
                    {p.grid_lines_button, "GRID LINES", "grid lines"},
                    {p.measurements_button, "MEASUREMENTS", "measurements"},
                    {p.world_view_button, "WORLD VIEW", "world immediately surrounding"},
                    {p.editor_warnings_button, "EDITOR WARNINGS", "editor warnings"}},
                   right_edge);
}

} // namespace
