#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_icon_rectangle;

// What the vector and rotation displays share: an icon and a right-aligned value, no
// label; the value is printed anew from the bound variable when it changed.
class c_ui_properties_element_value_display : public c_ui_properties_element
{
public:
    mm_color8 icon_color{};
    mm_string icon_sprite;
    c_ui_element_icon_rectangle* icon = nullptr;
    c_ui_element_text* value_label = nullptr;

    void init(mm_ui_context& ctx) override;

protected:
    // Shows "[a, b, c]" with two decimals each.
    void show(mm_ui_context& ctx, float a, float b, float c);
};

// Three floats, in order.
class c_ui_properties_element_vec3_display : public c_ui_properties_element_value_display
{
public:
    const float* bound = nullptr;

    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};

// The rotation of a transform as its angles about x, y and z, in radians.
class c_ui_properties_element_rotation_display : public c_ui_properties_element_value_display
{
public:
    const mm_mat4* bound = nullptr;

    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};
