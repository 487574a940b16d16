#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_weather_ui.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/session/view/c_render_frame.h"
#include "game/world/environment/clock/c_world_clock.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/host_flag.h"
#include "support/judged_picture.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A box on the root, from its lower-left corner, with what it shows.
struct creative_box
{
    float left, bottom, right, top;
    std::string what;
};

bool creative_boxes_overlap(const creative_box& a, const creative_box& b)
{
    // Boxes that only touch (stacked buttons) do not overlap.
    constexpr float touch = 1e-4f;
    return a.left < b.right - touch && b.left < a.right - touch && a.bottom < b.top - touch && b.bottom < a.top - touch;
}

// What a player sees of an element: a label's lines where its text anchor puts
// them, any other element its box.
creative_box creative_shown_box(const mm_ui_element& e, const std::string& what)
{
    const mm_vec2 at = ui_element_corner(e);
    if (const auto* text = dynamic_cast<const c_ui_element_text*>(&e))
    {
        // The menu's labels sit middle-left in their boxes.
        const float h = text->layout.measured_height;
        const float bottom = at.y + (e.height - h) * 0.5f;
        return {at.x, bottom, at.x + text->layout.measured_width, bottom + h, what + " \"" + text->text.c_str() + "\""};
    }
    return {at.x, at.y, at.x + e.width, at.y + e.height, what};
}

// The creative menu as the simulation state builds it, on the game's 1280 x 720
// window over a sky colour, after the frames that decide which of the paired
// buttons show.
class creative_menu_picture : public ui_picture_fixture
{
protected:
    creative_menu_picture() : ui_picture_fixture(1280, 720, mm_color8{70, 100, 130, 255}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        kept = game_settings_get();
        game_settings_get().reset(false);
        localisation_register_builtin_texts(files);
        const int32_t codes[c_ui_creative_menu::command_count] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 95, 18, 19, 20};
        menu = static_cast<c_ui_creative_menu*>(ui.add_leaf_child(
            ui.ctx, new c_ui_creative_menu(0.3f, 0.0f, 0.6f, 1.7f, 4, codes, &data, &to_logic, clock)));
        frame.settings = game_settings_get();
        weather_ui_data calm;
        calm.wave_phase = 2;
        for (int i = 0; i < 30; ++i)
        {
            menu->sync_with_session(ui.ctx, frame, true, calm, false);
            steps(1);
        }
    }

    void TearDown() override
    {
        game_settings_get() = kept;
        ui_picture_fixture::TearDown();
    }

    // The boxes a player reads: every control and label of the menu and of its
    // disaster section, as shown.
    std::vector<creative_box> shown_boxes() const
    {
        std::vector<creative_box> boxes;
        for (uint32_t i = 0; i < menu->children.size(); ++i)
        {
            const mm_ui_element* child = menu->children.get(i);
            if (!child->visible || child == menu->background)
                continue;
            const auto* section = dynamic_cast<const mm_ui_element_composite*>(child);
            const bool disasters = section != nullptr && child == menu->spawn_tsunami_button->parent;
            if (!disasters)
            {
                boxes.push_back(creative_shown_box(*child, "child " + std::to_string(i)));
                continue;
            }
            for (uint32_t j = 0; j < section->children.size(); ++j)
                if (section->children.get(j)->visible)
                    boxes.push_back(creative_shown_box(*section->children.get(j), "disaster " + std::to_string(j)));
        }
        return boxes;
    }

    host_flag host{true};
    game_settings kept;
    c_application_data data;
    c_event_game_to_logic_queue to_logic;
    c_world_clock clock;
    c_render_frame frame;
    c_ui_creative_menu* menu = nullptr;
};

TEST_F(creative_menu_picture, no_label_or_control_lies_over_another_and_all_are_in_the_window)
{
    const std::vector<creative_box> boxes = shown_boxes();
    // The four columns' controls and labels, the title and the divider, and the
    // nine shown disaster controls (one of each spawn and cancel pair, the three
    // timeline bars).
    ASSERT_GT(boxes.size(), 80u);
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(creative_boxes_overlap(boxes[a], boxes[b])) << boxes[a].what << " over " << boxes[b].what;

    std::vector<creative_box> inside = boxes;
    inside.push_back(creative_shown_box(*menu->background, "the backdrop"));
    for (const creative_box& box : inside)
    {
        EXPECT_GE(box.left, 0.0f) << box.what;
        EXPECT_GE(box.bottom, 0.0f) << box.what;
        EXPECT_LE(box.right, ui.width) << box.what;
        EXPECT_LE(box.top, ui.height) << box.what;
    }

    // Each rule's label reads on one line beside its box, level with it.
    for (uint32_t i = 0; i < c_ui_creative_menu::rule_count; ++i)
    {
        const creative_box box = creative_shown_box(*menu->checkboxes[i], "box");
        const creative_box label = creative_shown_box(*menu->checkbox_labels[i], "label");
        EXPECT_GT(label.left, box.right) << label.what;
        EXPECT_LT(label.bottom, (box.bottom + box.top) * 0.5f) << label.what;
        EXPECT_GT(label.top, (box.bottom + box.top) * 0.5f) << label.what;
        const mm_font_text& layout = menu->checkbox_labels[i]->layout;
        ASSERT_NE(layout.font, nullptr);
        EXPECT_FLOAT_EQ(layout.measured_height, float(layout.font->line_height) * layout.scale) << label.what;
    }
}

// What the labels and the world action buttons say, each its own text.
TEST_F(creative_menu_picture, each_label_and_action_reads_its_own_text)
{
    const std::pair<const c_ui_element_text*, const char*> labels[] = {
        {menu->title, "CUSTOM OPTIONS"},
        {menu->current_time_label, "Current Time"},
        {menu->day_night_label, "Day/Night Duration"},
        {menu->sunrise_sunset_label, "Sunrise/Sunset Time"},
        {menu->checkbox_labels[0], "LOCK SETTINGS"}};
    for (const auto& [label, expected] : labels)
    {
        ASSERT_NE(label, nullptr) << expected;
        EXPECT_STREQ(label->text.c_str(), expected);
    }
    const std::pair<const c_ui_element_text_icon_button*, const char*> actions[] = {
        {menu->clean_all_vehicles_button, "Clean All Vehicles"},
        {menu->clean_radiation_button, "Clean Radiation"},
        {menu->reveal_map_button, "Reveal the Map"},
        {menu->unlock_properties_button, "Unlock All Properties"}};
    for (const auto& [button, expected] : actions)
        EXPECT_STREQ(button->text.c_str(), expected);
}

TEST_F(creative_menu_picture, the_panel_is_drawn_behind_the_controls_over_the_world)
{
    const std::vector<uint8_t> picture = draw();
    const creative_box backdrop = creative_shown_box(*menu->background, "the backdrop");
    // The root's units to the picture's pixels, rows from the top.
    const float per_unit = float(height) / ui.height;
    auto px = [&](float x) {
        return int(x * per_unit);
    };
    auto row = [&](float y) {
        return height - 1 - int(y * per_unit);
    };

    // The panel's colour over the sky in column A's left margin, halfway down.
    const mm_color8 panel = math_color8_from_u32(0xEB141616);
    const float a = float(panel.a) / 255.0f;
    const uint8_t* inside = pixel(picture, px(backdrop.left + 0.025f), row((backdrop.bottom + backdrop.top) * 0.5f));
    const int expected_red = int(float(panel.r) * a + float(clear.r) * (1.0f - a) + 0.5f);
    EXPECT_NEAR(inside[0], expected_red, 3);
    EXPECT_NEAR(inside[2], int(float(panel.b) * a + float(clear.b) * (1.0f - a) + 0.5f), 3);
    // The sky beyond it on both sides.
    EXPECT_EQ(pixel(picture, px(backdrop.left) - 10, height / 2)[2], clear.b);
    EXPECT_EQ(pixel(picture, px(backdrop.right) + 10, height / 2)[2], clear.b);
    expect_judged_picture(picture, unsigned(width), unsigned(height), "ui/creative_menu_picture.png");
}

} // namespace
