/*
 * Draws one sprite at its own pixel size, using texture coordinates that init works out once and
 * render reuses.
 */
#include "engine/ui/dev_ui/mm_dev_ui_item_image.h"

#include "engine/ui/dev_ui/mm_dev_ui_style.h"

namespace
{

uint32_t span(uint32_t from, uint32_t to)
{
    // A reversed rectangle, say 10 to 4, gives 0 instead of wrapping.
    return to > from ? to - from : 0;
}

} // namespace

mm_dev_ui_item_image::mm_dev_ui_item_image(const mm_dev_ui_sprite* image, uint32_t tint)
    : mm_dev_ui_element(0, 0, 0, image != nullptr ? span(image->x0, image->x1) : 0,
                        image != nullptr ? span(image->y0, image->y1) : 0),
      color(tint), sprite(image)
{
}

void mm_dev_ui_item_image::init()
{
    if (sprite != nullptr)
        sprite->texture_rectangle(uv);
}

void mm_dev_ui_item_image::render(mm_platform&, mm_camera& camera, int32_t ox, int32_t oy)
{
    if (style == nullptr || sprite == nullptr)
        return;
    // The size comes from the sprite, so changing the element's width does not stretch it.
    style->draw_sprite(camera, *sprite, uv, ox, oy, span(sprite->x0, sprite->x1), span(sprite->y0, sprite->y1),
                       color, 1.0f);
}
