#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_capsule;
class c_ui_element_capsule_tooltip;
class c_ui_element_drag_button;
class c_ui_element_text;

// A value slider: a handle dragged along a horizontal track. The handle's place is a
// fraction 0 to 1 of the track that maps linearly to a value from min_value to max_value,
// snapped to `step` when it is above 0. While the handle is hovered its tooltip shows the
// value printed with `format`. Owners read the value when they need it; the slider pushes
// no command.
class c_ui_element_slider : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_capsule* track = nullptr;
    c_ui_element_drag_button* handle = nullptr;
    float min_value = 0.0f;
    float max_value = 1.0f;
    // 0 or less: continuous.
    float step = 0.0f;
    // 0 with the handle at the left end, 1 at the right end.
    float fraction = 0.0f;
    // printf format of one floating-point value.
    mm_string format;
    uint8_t navigable = 1;
    // Owned: the tooltip by the handle, the text by the tooltip.
    c_ui_element_capsule_tooltip* value_tooltip = nullptr;
    c_ui_element_text* value_text = nullptr;

    // While set, the tooltip keeps its text: an owner that shows the value otherwise writes it.
    uint8_t label_frozen = 0;

    c_ui_element_slider(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                        float min, float max, float value_step, const mm_string& value_format);

    void init(mm_ui_context& ctx) override;
    bool is_navigation_box() override { return navigable && visible; }
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A move of the handle: kept on the track and turned into the fraction. A wheel over
    // the track is swallowed, so a list around the slider does not scroll.
    void on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t wheel) override;

    // The value of the fraction, snapped and kept in range.
    float get_value() const;
    // Shows the value in the tooltip when its text changed.
    void update_value_label(mm_ui_context& ctx);
    // Places the handle for a value (not snapped), kept in range.
    void set_value(mm_ui_context& ctx, float value);
    // A value rounded to the nearest step, as get_value rounds; unchanged without a step.
    float snap_to_step(float value) const;

private:
    // The handle's room on the track: width minus its diameter.
    float track_length() const;
    // Sets the fraction from the handle's x, kept on the track.
    void take_handle_position();
};

// Prints one value with a printf format in the "C" locale; "%m" prints the letter m and a
// lone "%" at the end prints nothing.
mm_string ui_format_value(const mm_string& format, float value);
// The fraction of the range a handle at `handle_x` of a track `length` long stands for,
// with the handle clamped onto the track; an empty track pins it at the left end.
float ui_slider_fraction(float& handle_x, float length);
// A value of [min, max] from a fraction, snapped when `step` is above 0, with the slider's
// clamps (a NaN becomes the minimum).
float ui_slider_value(float min, float max, float step, float fraction);
// The handle x of a value on a track `length` long; the left end when the range or the
// track is empty.
float ui_slider_handle_x(float min, float max, float value, float length);
