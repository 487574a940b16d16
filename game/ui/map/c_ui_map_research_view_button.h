#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/ui/map/c_ui_map_research_view.h"

#include <cstdint>

class c_ui_element_heading;
class c_ui_element_icon_rectangle;
class c_ui_element_image;
class c_ui_element_rectangle_button;

// One node as a square button: the block's picture or the technology's icon, a padlock
// while locked, a tooltip of its name; a click hands the node to the view's callback.
class c_ui_map_research_view::research_button : public c_ui_element_composite_ext
{
public:
    static constexpr float size = 0.14f;

    research_tree_node* node = nullptr;
    // Owned children, made by init.
    c_ui_element_image* image = nullptr;
    c_ui_element_icon_rectangle* research_icon = nullptr;
    c_ui_element_icon_rectangle* padlock = nullptr;
    c_ui_element_rectangle_button* click_button = nullptr;
    // The callback and user of the view, and `node`.
    click_record click;
    // Draw as `forced_state` whatever the node's state.
    bool state_forced = false;
    int32_t forced_state = 0;
    // Where the button glides to, a fifth of the way per step while `easing`.
    float target_x = 0.0f;
    float target_y = 0.0f;
    bool easing = false;

    research_button(float x_offset, float y_offset, uint32_t anchor_kind, const click_record& source);

    void init(mm_ui_context& ctx) override;
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The picture shows for a block, the icon for a technology.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows the node, or an empty disabled button for null.
    void set_node(mm_ui_context& ctx, research_tree_node* value);
    // Colours, padlock and tooltip for the state drawn.
    void refresh(mm_ui_context& ctx);

private:
    static void on_click(mm_ui_context& ctx, void* user);
};

// The grid of node buttons under their state headings, inside the view's scroll list.
class c_ui_map_research_view::research_button_container : public c_ui_element_composite_ext
{
public:
    // Display order; children of the container.
    mm_queue<research_button*> buttons;
    // Of the last layout; children of the container.
    mm_queue<c_ui_element_heading*> headings;
    float button_width = research_button::size;
    float button_height = research_button::size;
    float spacing = 0.0f;
    uint32_t columns = 0;
    research_button* clicked_button = nullptr;

    // As many columns of buttons as fit the width, the rest shared out as gaps.
    research_button_container(float x_offset, float y_offset, float box_width, uint32_t anchor_kind);

    // New headings and target places for the buttons in their order; the height follows.
    void layout(mm_ui_context& ctx);
    // The buttons and headings fade with the view.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Remembers which button was clicked, then passes the click on.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
};
