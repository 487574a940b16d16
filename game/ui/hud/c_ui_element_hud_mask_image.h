#pragma once

#include "engine/render/mm_camera.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class mm_resource_texture;

// The diving mask's frame over the whole screen, drawn through a camera of its own so
// that it covers the window whatever the UI's size.
class c_ui_element_hud_mask_image : public c_ui_element_composite_ext
{
public:
    static constexpr const char* texture_path = "graphics/effects/facemask_d.txtr";

    mm_camera_orthographic camera;
    // Null until init, and without a resource manager.
    mm_resource_texture* texture = nullptr;

    c_ui_element_hud_mask_image(float x_offset, float y_offset, float box_width, float box_height,
                                uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void release(mm_ui_context& ctx) override;
    // The texture without its outer tenth on each side, over the whole clip space.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& ui_camera, float x, float y) override;
};
