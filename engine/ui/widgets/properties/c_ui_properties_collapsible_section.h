#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/properties/c_ui_properties_container_base.h"

class c_ui_element_rectangle;
class c_ui_element_rectangle_button;
class c_ui_element_rotation_image;
class c_ui_element_text;

// A titled group of rows in a property panel that folds and unfolds over 10 update steps
// when its header is clicked. It starts folded; being a clip container, it shows only what
// lies inside its current height.
class c_ui_properties_collapsible_section : public c_ui_element_clip_container, public c_ui_properties_container_base
{
public:
    static constexpr float header_gap = 0.025f;

    mm_string title;
    // Height of the rows below the header, with their gaps.
    float content_height = 0.0f;
    // Owned children, made by init.
    c_ui_element_rectangle_button* header = nullptr;
    c_ui_element_text* title_text = nullptr;
    c_ui_element_rotation_image* arrow = nullptr;
    // 0 folded, 1 open.
    c_math_blend_value<float> openness{0.0f, 10.0f, blend_mode_in_out, blend_curve_polynomial};
    c_ui_element_rectangle* underline = nullptr;
    // The rows in order; they are children, which owns them.
    mm_queue<c_ui_element_composite_ext*> rows;
    uint8_t folded = 1;

    explicit c_ui_properties_collapsible_section(const mm_string& section_title);

    void init(mm_ui_context& ctx) override;
    // One step of the openness, then the arrow, the rows' places and the height.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void add_row(mm_ui_context& ctx, c_ui_element_composite_ext* row) override;
    // Rows go with the panel's own clear.
    void clear(mm_ui_context&) override {}

    // Flips the target state; returns the new folded state.
    bool toggle_folded();
    // The header's click: toggles the section given as user data.
    static void on_header_click(mm_ui_context& ctx, void* section);
};
