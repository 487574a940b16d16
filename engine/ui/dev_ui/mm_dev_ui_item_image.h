#pragma once

#include "engine/ui/dev_ui/mm_dev_ui_element.h"

#include <cstdint>

struct mm_dev_ui_sprite;

// A sprite of the icon sheet at its pixel size, tinted by a colour.
class mm_dev_ui_item_image : public mm_dev_ui_element
{
public:
    // u_left, u_right, v_bottom, v_top; set by init.
    float uv[4] = {};
    uint32_t color = 0;
    const mm_dev_ui_sprite* sprite = nullptr;

    // Takes the sprite's size.
    mm_dev_ui_item_image(const mm_dev_ui_sprite* image, uint32_t tint);

    void init() override;
    void render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy) override;
};
