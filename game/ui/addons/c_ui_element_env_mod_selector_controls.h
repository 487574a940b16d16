#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/ui/addons/c_ui_element_env_mod_selector_base.h"

#include <cstdint>

class c_ui_element_named_checkbox;
class c_ui_element_slider;
class c_ui_element_text;

// The property controls: each holds the library widget of its kind over its whole box.

// "property.checkbox": a named checkbox.
class c_ui_element_env_mod_selector_named_checkbox : public c_ui_element_env_mod_selector_base
{
public:
    // Owned child, made by init.
    c_ui_element_named_checkbox* checkbox = nullptr;
    mm_string label;
    bool initially_checked = false;

    c_ui_element_env_mod_selector_named_checkbox(float x_offset, float y_offset, float box_width, float box_height,
                                                 uint32_t anchor_kind, const mm_string& caption, bool checked);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    uint32_t get_type() const override { return type_checkbox; }

    bool is_checked() const;
};

// "property.slider": a slider whose value shows in its tooltip.
class c_ui_element_env_mod_selector_slider : public c_ui_element_env_mod_selector_base
{
public:
    // Owned child, made by init.
    c_ui_element_slider* slider = nullptr;
    float min = 0.0f;
    float max = 0.0f;
    // 0: continuous.
    float step = 0.0f;
    mm_string value_format;
    bool show_label = true;

    c_ui_element_env_mod_selector_slider(float x_offset, float y_offset, float box_width, float box_height,
                                         uint32_t anchor_kind, float min_value, float max_value, float value_step,
                                         const mm_string& format);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    uint32_t get_type() const override { return type_slider; }

    // Places the knob for a value that is already snapped and in range.
    void place_value(mm_ui_context& ctx, float value);
    // 0 to 1: where the knob rests on the track.
    float fraction() const;
    // The value the knob stands for, snapped and kept in range.
    float value() const;
};

// The label over a slider.
class c_ui_element_env_mod_selector_text : public c_ui_element_env_mod_selector_base
{
public:
    // Owned child, made by init.
    c_ui_element_text* text = nullptr;
    mm_string label;

    c_ui_element_env_mod_selector_text(float x_offset, float y_offset, float box_width, float box_height,
                                       uint32_t anchor_kind, const mm_string& caption);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Nothing when the size is the same; else the label is laid out again for the width.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;
    uint32_t get_type() const override { return type_text; }
};
