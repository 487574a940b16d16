/*
 * Checks the tile editor's state and overlay without rendering: the defaults after loading, where
 * the panels sit, the codes the buttons queue, how labels fit, and scrolling. The fixture loads a
 * new editor for each test on a worker that is joined before the test goes on. Clicks pass through
 * a pointer helper into the overlay, which queues event codes; take_events reads and empties that
 * queue, so each check sees only its own presses. The season flags are global and are restored
 * after each test.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "engine/render/mm_font.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"

#include "support/dev_ui_pointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Given to the platform and to the pointer helper alike, so that clicks land where the overlay is
// laid out.
constexpr uint32_t window_width = 1280;
constexpr uint32_t window_height = 720;

// A tile editor loaded as the transition does it, on a thread with no GL context, over the
// build's data; unloaded and destroyed after the test.
class tile_editor_state : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_seasons = game_settings_get().season_flags;
        // Cleared after being saved, so that a value of 0xff seen later must come from the
        // editor's load.
        game_settings_get().season_flags = 0;
        platform.window_width = int32_t(window_width);
        platform.window_height = int32_t(window_height);
        load_on_a_worker();
    }
    void load_on_a_worker()
    {
        std::thread worker([this] { editor->load(platform, data); });
        // The join makes loading complete before a test reads the editor, so no locking is needed.
        worker.join();
    }
    void TearDown() override
    {
        editor->unload(platform, data);
        editor->after_unload();
        editor.reset();
        // Put back last, after unloading and destruction, so nothing the editor does on its way
        // out can change the flags again.
        game_settings_get().season_flags = saved_seasons;
    }

    // Every toggle of the overlay with its label, and whether it is on.
    static void toggles_below(mm_dev_ui_composite& box, std::vector<mm_dev_ui_item_button_toggle*>& out)
    {
        // Goes depth first in child order, so the toggles come out in a fixed order that a test
        // can compare as one string. A toggle is not searched for children.
        for (mm_dev_ui_element* child : box.children)
        {
            if (auto* toggle = dynamic_cast<mm_dev_ui_item_button_toggle*>(child))
                out.push_back(toggle);
            else if (auto* inner = dynamic_cast<mm_dev_ui_composite*>(child))
                toggles_below(*inner, out);
        }
    }
    // The first button of the overlay with this label.
    mm_dev_ui_item_button_press* find_button(mm_dev_ui_composite& box, const std::string& label)
    {
        // Searches depth first for an exact label, so of two buttons with the same label the
        // earlier one wins. Toggles are found too, as "Local Transform" in the press test shows.
        // Returns null when no label matches.
        for (mm_dev_ui_element* child : box.children)
        {
            if (auto* b = dynamic_cast<mm_dev_ui_item_button_press*>(child); b != nullptr && label == b->label.c_str())
                return b;
            if (auto* inner = dynamic_cast<mm_dev_ui_composite*>(child))
                if (auto* found = find_button(*inner, label))
                    return found;
        }
        return nullptr;
    }
    std::vector<uint32_t> take_events()
    {
        // Hands back the codes in the order they were queued and leaves the queue empty for the
        // next check.
        std::vector<uint32_t> out;
        for (uint32_t code : editor->dev_ui.events)
            out.push_back(code);
        editor->dev_ui.events.clear();
        return out;
    }

    uint8_t saved_seasons = 0;
    mm_platform platform;
    c_application_data data;
    std::unique_ptr<c_application_state_tile_editor> editor = std::make_unique<c_application_state_tile_editor>();
};

TEST_F(tile_editor_state, load_starts_an_empty_tile_with_the_ocean_shown_and_every_season_on)
{
    const c_application_state_tile_editor& e = *editor;
    EXPECT_EQ(e.definition.meshes.size(), 0u);
    EXPECT_EQ(e.definition.lights_omni.size(), 0u);
    EXPECT_EQ(e.trees.size(), 0u);
    EXPECT_STREQ(e.file_name_box->text.c_str(), "");
    EXPECT_EQ(e.selected_object, nullptr);
    ASSERT_NE(e.properties.panel, nullptr);
    // Fatal on purpose: the next line takes the first child and casts it to a text without a
    // check.
    ASSERT_EQ(e.properties.panel->children.size(), 1u);
    EXPECT_STREQ(static_cast<mm_dev_ui_item_text*>(e.properties.panel->children.get(0))->text.c_str(), "Properties");
    EXPECT_EQ(e.properties.event_id, 33);
    EXPECT_GT(e.definitions.definitions.size(), 0u);

    EXPECT_EQ(e.show_ocean, 1);
    EXPECT_EQ(game_settings_get().season_flags, 0xff);
    EXPECT_EQ(e.paint_panel->visible, 0);
    EXPECT_EQ(e.renderer.show_wireframe, 1);
    // Only the season, wireframe and spawn toggles start on.
    std::vector<mm_dev_ui_item_button_toggle*> toggles;
    // The labels are joined in overlay order, so the comparison fails for a toggle wrongly on, one
    // missing, or a changed order.
    toggles_below(editor->dev_ui, toggles);
    std::string on;
    for (const auto* toggle : toggles)
        if (toggle->on != 0)
            on += std::string(toggle->label.c_str()) + ";";
    EXPECT_EQ(on, "Show Halloween;Show Christmas;Show Wireframe;Spawn;");
    EXPECT_EQ(toggles.size(), 14u);

    EXPECT_FLOAT_EQ(e.camera_distance, -1100.0f);
    EXPECT_FLOAT_EQ(e.camera_yaw_target, -3.14159265f);
    EXPECT_FLOAT_EQ(e.camera_pitch, 0.6f);
    EXPECT_FLOAT_EQ(e.camera.far_plane, 20100.0f);
    EXPECT_FLOAT_EQ(e.camera.field_of_view, 1.0f);
    EXPECT_EQ(e.gizmo.mode, c_tile_editor_gizmo::mode_move);
    EXPECT_TRUE(e.gizmo.world_space);
    EXPECT_FALSE(e.gizmo.snap);
    EXPECT_FALSE(e.gizmo.snap_to_grid);
    EXPECT_FLOAT_EQ(e.gizmo.snap_step, 1.0f);
    // In radians: pi / 12, which is 15 degrees.
    EXPECT_FLOAT_EQ(e.gizmo.angle_step, 0.2617994f);
    EXPECT_NE(e.gizmo.mesh_move.get(), nullptr);

    // The colour map's CPU image and its target.
    EXPECT_EQ(e.color_map_image.format, mm_image_format_rgba);
    // 1024 pixels of 4 bytes make a stride of 4096, and 1024 such rows make 4194304 bytes.
    EXPECT_EQ(e.color_map_image.width, 1024);
    EXPECT_EQ(e.color_map_image.stride, 4096);
    EXPECT_EQ(e.color_map_image.pixels.size, 4u * 1024u * 1024u);
    ASSERT_NE(e.color_map_target, nullptr);
    EXPECT_EQ(e.color_map_target->width, 1024u);
    EXPECT_EQ(e.color_map_target->color.format, 4u) << "four 8-bit channels";
    EXPECT_EQ(e.color_map_target->depth.format, 1u) << "a depth buffer: the map's bake tests its faces' depth";

    // The ocean's colours in linear light and its wind (stored per second).
    EXPECT_NEAR(e.ocean.water_colors[0].y, std::pow(200.0f / 255.0f, 2.2f), 1e-6f);
    EXPECT_NEAR(e.ocean.water_colors[1].z, std::pow(50.0f / 255.0f, 2.2f), 1e-6f);
}

TEST_F(tile_editor_state, the_four_panels_sit_at_their_window_edges)
{
    struct placed
    {
        const mm_dev_ui_element* panel;
        uint32_t anchor;
        int32_t x, y;
        uint32_t width;
    };
    const mm_dev_ui_composite& root = editor->dev_ui;
    // Fatal because the table below takes children by index. The offsets point right and up, so a
    // panel at the top has a negative y and one at the right a negative x.
    ASSERT_EQ(root.children.size(), 4u);
    // Left, properties, view, paint: top-left, top-right, top-centre, bottom-right.
    const placed panels[] = {{root.children.get(0), 0, 10, -10, 200},
                             {editor->properties.panel, 2, -10, -10, 240},
                             {root.children.get(2), 1, 0, -10, 480},
                             {editor->paint_panel, 8, -10, 10, 240}};
    for (const placed& p : panels)
    {
        EXPECT_EQ(p.panel->anchor, p.anchor);
        EXPECT_EQ(p.panel->x, p.x) << p.anchor;
        EXPECT_EQ(p.panel->y, p.y) << p.anchor;
        EXPECT_EQ(p.panel->width, p.width) << p.anchor;
    }
    // The table reached these two panels through the editor's members; this ties the members to
    // their places in the overlay.
    EXPECT_EQ(root.children.get(1), editor->properties.panel);
    EXPECT_EQ(root.children.get(3), editor->paint_panel);
}

TEST_F(tile_editor_state, presses_on_the_overlay_queue_their_codes)
{
    dev_ui_pointer pointer(editor->dev_ui, window_width, window_height);
    struct press
    {
        const char* label;
        int times;
        // The codes expected from all the presses together, in order.
        std::vector<uint32_t> codes;
    };
    // A toggle's off code 0 queues nothing: "Spawn" starts on, so its second press sends 52.
    const press presses[] = {
        {"...", 1, {1}},
        {"Add Omni Light", 1, {12}},
        {"Add Mineral", 1, {66}},
        {"Test (career)", 1, {44}},
        {"Local Transform", 2, {34, 35}},
        {"Snap World", 2, {40, 41}},
        {"Paint Trees", 2, {32, 32}},
        {"Show Wireframe", 1, {65}},
        {"Apply", 1, {46}},
    };
    // The cases share one overlay, so a toggle stays as an earlier case left it. Two presses give
    // both of a toggle's codes, as 34 then 35 for "Local Transform"; "Paint Trees" sends 32 either
    // way, and "Show Wireframe" starts on, so its one press sends the off code 65.
    for (const press& p : presses)
    {
        mm_dev_ui_item_button_press* target = find_button(editor->dev_ui, p.label);
        ASSERT_NE(target, nullptr) << p.label;
        for (int i = 0; i < p.times; ++i)
            EXPECT_TRUE(pointer.click(target)) << p.label;
        EXPECT_EQ(take_events(), p.codes) << p.label;
    }

    // The paint panel is hidden after loading, so it is shown before its controls are clicked.
    editor->paint_panel->visible = 1;
    EXPECT_TRUE(pointer.click(editor->spawn_toggle));
    EXPECT_TRUE(pointer.click(editor->spawn_toggle));
    EXPECT_EQ(take_events(), (std::vector<uint32_t>{52}));

    // The box reports once, when the click elsewhere ends the entry, and not for each character:
    // two digits give a single 55.
    EXPECT_TRUE(pointer.click(editor->paint_radius_box));
    pointer.type("25");
    pointer.click_nowhere();
    EXPECT_EQ(take_events(), (std::vector<uint32_t>{55}));
    EXPECT_STREQ(editor->paint_radius_box->text.c_str(), "25");

    // Typed characters reach the focused box through the state.
    EXPECT_TRUE(pointer.click(editor->file_name_box));
    editor->on_char(platform, data, 'a');
    editor->on_char(platform, data, 'b');
    pointer.click_nowhere();
    // No box has the focus any more, so this character must be dropped.
    editor->on_char(platform, data, 'c');
    EXPECT_STREQ(editor->file_name_box->text.c_str(), "ab");
}

// Every label of the left column on one line inside its box, a left-aligned one from a whole
// pixel: at 1280 x 720 the second and third rows used to crush theirs ("File" blurred, the
// batch buttons' labels spilling over each other).
TEST_F(tile_editor_state, the_left_columns_labels_fit_their_boxes)
{
    // Points into the live overlay: the box for its width, the laid-out text for its measured
    // size, and the label to name the item in a failure.
    struct labelled
    {
        const mm_dev_ui_element* box;
        const mm_font_text* text;
        const char* label;
    };
    std::vector<labelled> items;
    // A stack of boxes still to visit takes the place of recursion. Boxes may come off it in any
    // order, since each label is checked by itself.
    std::vector<mm_dev_ui_composite*> open{editor->left_panel};
    while (!open.empty())
    {
        mm_dev_ui_composite* box = open.back();
        open.pop_back();
        for (mm_dev_ui_element* child : box->children)
        {
            if (auto* button = dynamic_cast<mm_dev_ui_item_button_press*>(child))
                items.push_back({button, &button->mesh, button->label.c_str()});
            else if (auto* text = dynamic_cast<mm_dev_ui_item_text*>(child))
                items.push_back({text, &text->mesh, text->text.c_str()});
            else if (auto* inner = dynamic_cast<mm_dev_ui_composite*>(child))
                open.push_back(inner);
        }
    }
    // Keeps the loop below from passing because hardly anything was found, and makes front()
    // valid.
    ASSERT_GT(items.size(), 30u);
    // One line's height serves for all items. The 1 % allowed on top covers rounding, while a
    // second line would about double the height.
    const float line = items.front().text->font->line_height;
    ASSERT_GT(line, 0.0f);
    for (const labelled& item : items)
    {
        SCOPED_TRACE(item.label);
        EXPECT_GT(item.text->measured_width, 0.0f);
        EXPECT_LE(item.text->measured_width, float(item.box->width));
        EXPECT_LE(item.text->measured_height, line * 1.01f) << "on more than one line";
        if (dynamic_cast<const mm_dev_ui_item_text*>(item.box) != nullptr)
        {
            // Half of an even width is a whole number: 40 gives 20, but 41 would give 20.5 and
            // start the text between two pixels.
            EXPECT_EQ(item.box->width % 2, 0u);
        }
    }
}

// The left column is taller than a 720-pixel window: the wheel over it brings its last row
// into the window and no farther, and back; over the view it still moves the camera.
TEST_F(tile_editor_state, the_wheel_scrolls_the_left_column_into_a_short_window)
{
    dev_ui_pointer pointer(editor->dev_ui, window_width, window_height);
    mm_dev_ui_item_button_press* test_button = find_button(editor->dev_ui, "Test (creative)");
    ASSERT_NE(test_button, nullptr);
    // Gives the y of an element's lower edge, counted upwards from the window's bottom, so a
    // negative value lies below the window.
    const auto bottom_of = [&](const mm_dev_ui_element* element) {
        int32_t x = 0, y = 0;
        EXPECT_TRUE(dev_ui_pointer::origin_of(editor->dev_ui, 0, 0, element, x, y));
        return y;
    };
    // The test means something only if the last row starts out of sight.
    ASSERT_LT(bottom_of(test_button), 0) << "the column fits the window: nothing to scroll";

    // The cursor is worked out once, before any scrolling, and stays put while the column moves
    // under it.
    const mm_platform_cursor over_column =
        dev_ui_pointer::cursor_over(editor->dev_ui, find_button(editor->dev_ui, "Add Mesh"));
    // The eye 1100 m from the focus, as the first step puts it.
    math_mat4_f64_translation(editor->camera.transform) = {0.0, 0.0, 1100.0};
    const float distance = editor->camera_distance_target;
    // More steps than the column needs, so the position below comes from the stop at its end and
    // not from the number of steps.
    for (int step = 0; step < 40; ++step)
        editor->on_mouse_move(platform, data, over_column, 0.0f, 0.0f, -1);
    EXPECT_EQ(bottom_of(editor->left_panel), 10) << "its foot stops 10 px above the window's";
    EXPECT_GE(bottom_of(test_button), 10);
    EXPECT_FLOAT_EQ(editor->camera_distance_target, distance) << "the wheel over the column moved the camera";
    // A click after scrolling shows that the overlay finds the button at its new place, not just
    // that it is drawn there.
    EXPECT_TRUE(pointer.click(test_button));
    EXPECT_EQ(take_events(), (std::vector<uint32_t>{45}));

    // Over the view the wheel zooms as before; the window grown tall enough puts the column back.
    mm_platform_cursor over_view;
    over_view.x = 0.5f;
    over_view.y = 0.5f;
    editor->on_mouse_move(platform, data, over_view, 0.0f, 0.0f, 1);
    // Distances are negative, -1100 after loading, so a greater value is closer to the focus.
    EXPECT_GT(editor->camera_distance_target, distance);
    const uint32_t scrolled = editor->left_panel_scroll;
    // The column must still be scrolled here, or its return to the top below would prove nothing.
    EXPECT_GT(scrolled, 0u);
    platform.window_height = 2000;
    // Called directly because no step runs in this test to notice the new height. A 2000-pixel
    // window holds the whole column, so its top goes back to 10 pixels below the window's.
    editor->clamp_left_panel(platform);
    EXPECT_EQ(editor->left_panel->y, -10);
    // With the short window again and the column at its top, forty steps the other way must not
    // lift it past the margin.
    platform.window_height = int32_t(window_height);
    for (int step = 0; step < 40; ++step)
        editor->on_mouse_move(platform, data, over_column, 0.0f, 0.0f, 1);
    EXPECT_EQ(editor->left_panel->y, -10);
}

TEST_F(tile_editor_state, a_fresh_editor_starts_from_the_defaults_again)
{
    // Each value is moved off its default, so one carried over into the next editor would show.
    // The season flags live outside the editor, so there it is the new load that has to set them.
    editor->paint_radius = 5.0;
    editor->show_ocean = 0;
    editor->renderer.show_wireframe = 0;
    editor->gizmo.world_space = false;
    editor->trees.push_back(math_mat4_f64_make_identity());
    game_settings_get().season_flags = 0;
    editor->unload(platform, data);
    editor->after_unload();

    // The new editor is constructed before the assignment destroys the old one, so for a moment
    // both exist; the old one has been unloaded by then.
    editor = std::make_unique<c_application_state_tile_editor>();
    load_on_a_worker();
    EXPECT_DOUBLE_EQ(editor->paint_radius, 50.0);
    EXPECT_EQ(editor->spawn_rate, 4u);
    EXPECT_EQ(editor->show_ocean, 1);
    EXPECT_EQ(editor->renderer.show_wireframe, 1);
    // The toggle keeps its own on state apart from the renderer's flag, so both are checked to
    // agree.
    EXPECT_EQ(editor->wireframe_toggle->on, 1);
    EXPECT_TRUE(editor->gizmo.world_space);
    EXPECT_EQ(editor->trees.size(), 0u);
    EXPECT_EQ(game_settings_get().season_flags, 0xff);
    EXPECT_EQ(editor->halloween_toggle->on, 1);
}

TEST_F(tile_editor_state, activate_names_the_editor_profiler_sections)
{
    // Loading alone is not enough here: the fixture never activates the editor, so the test does
    // it itself.
    editor->activate(platform, data);
    // Fatal so that section 0 exists when it is read.
    ASSERT_EQ(platform.profiler.sections.size(), 3u);
    EXPECT_STREQ(platform.profiler.sections.at(0)->name.c_str(), "Editor");
}

} // namespace
