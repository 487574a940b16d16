#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_clip_container;
class c_ui_element_point_button;
class c_ui_element_text;

// What every arrow selector shares whatever its value type: a round arrow at each end and
// between them a clipped strip, one label wide, in which the option labels lie side by
// side and slide so that the selected one is in view. The arrows step to the previous or
// next option and do not wrap. c_ui_element_selector<T> adds the values.
class c_ui_element_selector_base : public c_ui_element_composite_ext
{
public:
    // Owned child made by init; it owns the labels.
    c_ui_element_clip_container* strip = nullptr;
    mm_queue<c_ui_element_text*> labels;
    uint32_t option_count = 0;
    uint32_t index = 0;
    // The labels' horizontal offset in the strip.
    float scroll_offset = 0.0f;
    // Pushed by each arrow on release (0: none).
    uint32_t arrow_event_id = 0;
    bool enabled = true;
    uint8_t alpha = 255;
    // Owned children made by init.
    c_ui_element_point_button* left_arrow = nullptr;
    c_ui_element_point_button* right_arrow = nullptr;

    c_ui_element_selector_base(float x_offset, float y_offset, float box_width, float box_height,
                               uint32_t anchor_kind, uint32_t arrow_command);

    // Makes the arrows, then the strip.
    void init(mm_ui_context& ctx) override;
    // Slides the strip a fifth of the way to the selected label, then the arrows' states
    // and the children's update.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // While enabled, the whole selector is a navigation box that its arrows claim.
    bool is_navigation_box() override { return enabled; }
    // The arrows at the alpha; the labels dimmed to 80 / 255 of it while disabled.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // An arrow stepped: the index moves where it can, and the handler always hears of it.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // Selects by position at once; an index beyond the options changes nothing.
    void set_index(uint32_t new_index);
    // Labels dim at once; the arrows follow at the next update.
    void set_enabled(mm_ui_context& ctx, bool value);

protected:
    // Appends the label of a new option at the strip's end.
    void add_label(mm_ui_context& ctx, const mm_string& label);
    // Selects the option and, when immediate, puts the strip there at once.
    void select(uint32_t new_index, bool immediate);

private:
    float strip_width() const;
    void place_labels();
    void update_arrows(mm_ui_context& ctx);
};
