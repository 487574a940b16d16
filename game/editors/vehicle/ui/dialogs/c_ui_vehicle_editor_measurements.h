#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_text_icon;

// The size of the box being dragged out on the workbench, per axis in voxels and metres,
// coloured red, green and blue for x, y and z. Hidden until the editor shows it.
class c_ui_vehicle_editor_measurements : public c_ui_element_view_container
{
public:
    // Made by init: the "resize" icon with the measurement text.
    c_ui_element_text_icon* label = nullptr;

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Sizes in voxels; a negative size shows as its length.
    void set_size(mm_ui_context& ctx, int32_t x, int32_t y, int32_t z);
};

// One axis: the colour marker, the voxels and the metres, as "<1>12 (3.00m)". The decimal
// point is always a point, whatever the process locale.
mm_string format_measurement(const char* prefix, uint32_t n);
