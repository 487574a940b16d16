#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"

class c_ui_element_rectangle;
class c_ui_element_text;
class c_ui_element_text_icon;

// The larger map bubble of a mission: title, name, description, difficulty, distance and
// timer rows and a hint to click. Nothing fills its rows yet: it shows what init built.
class c_ui_element_mission_tooltip : public c_ui_element_capsule_tooltip
{
public:
    class c_ui_element_mission_tooltip_content;

    // Owned through the bubble, made by init.
    c_ui_element_mission_tooltip_content* content_element = nullptr;

    using c_ui_element_capsule_tooltip::c_ui_element_capsule_tooltip;

    // The bubble, then the content; left hidden.
    void init(mm_ui_context& ctx) override;
};

class c_ui_element_mission_tooltip::c_ui_element_mission_tooltip_content : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_text* title = nullptr;
    c_ui_element_text* name = nullptr;
    c_ui_element_text* description = nullptr;
    c_ui_element_text_icon* difficulty = nullptr;
    c_ui_element_text_icon* distance = nullptr;
    c_ui_element_text_icon* timer = nullptr;
    c_ui_element_rectangle* separator_1 = nullptr;
    c_ui_element_rectangle* separator_2 = nullptr;
    c_ui_element_text* click_hint = nullptr;
    mm_string text;

    c_ui_element_mission_tooltip_content(float x_offset, float y_offset, float box_width, float box_height,
                                         uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // Every part takes the alpha.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
