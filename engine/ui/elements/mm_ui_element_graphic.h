/*
 * A box whose only state beyond the base element is one colour; it holds no GPU resource, so it
 * keeps the base's empty init and release.
 */
#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/mm_ui_element.h"

// A flat-coloured rectangle.
class mm_ui_element_graphic : public mm_ui_element
{
public:
    mm_color8 color{};

    mm_ui_element_graphic(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                          mm_color8 fill);

    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Stores the fill colour.
    virtual void set_color(mm_ui_context& ctx, mm_color8 fill);
};
