#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_capsule;
class c_ui_element_capsule_tooltip;
class c_ui_element_drag_button;
class c_ui_element_text;

// A range slider: two handles on one track with a bar between their centres, for a low and
// a high value from min_value to max_value in steps of `step`. The handles may pass each
// other; the low value then exceeds the high one, and owners that need an ordered range
// order the two themselves.
class c_ui_element_slider_min_max : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_capsule* track = nullptr;
    c_ui_element_capsule* range_bar = nullptr;
    c_ui_element_drag_button* low_handle = nullptr;
    c_ui_element_drag_button* high_handle = nullptr;
    float min_value = 0.0f;
    float max_value = 1.0f;
    // 0 or less: the values are not snapped.
    float step = 1.0f;
    float low_fraction = 0.0f;
    float high_fraction = 1.0f;
    mm_string format;
    uint8_t navigable = 1;
    // While set, the tooltips keep their texts.
    uint8_t labels_frozen = 0;
    // Owned: the tooltips by the handles, the texts by the tooltips.
    c_ui_element_capsule_tooltip* low_tooltip = nullptr;
    c_ui_element_capsule_tooltip* high_tooltip = nullptr;
    c_ui_element_text* low_text = nullptr;
    c_ui_element_text* high_text = nullptr;

    c_ui_element_slider_min_max(float x_offset, float y_offset, float box_width, float box_height,
                                uint32_t anchor_kind, float min, float max, float value_step,
                                const mm_string& value_format, bool is_navigable, bool frozen);

    void init(mm_ui_context& ctx) override;
    // The children's update, then the bar's colour for the handles' states.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    bool is_navigation_box() override { return navigable && visible; }
    // The bar shows at about half the alpha while the high handle is disabled.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A move of either handle; anything else (a wheel over the track) is swallowed.
    void on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t wheel) override;

    // Places both handles for the values (not snapped).
    void set_values(mm_ui_context& ctx, float low, float high);
    // The two values, snapped and kept in range.
    void get_values(float& low, float& high) const;
    void update_value_labels(mm_ui_context& ctx);

private:
    float track_length(const c_ui_element_drag_button* handle) const;
    // Stretches the bar from centre to centre of the handles and shows the values.
    void place_bar(mm_ui_context& ctx);
    void show_value(mm_ui_context& ctx, c_ui_element_text* text, c_ui_element_capsule_tooltip* tooltip, float value);
};
