#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"

#include "engine/ui/draw/ui_clip_stack.h"

void c_ui_element_clip_container::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                                         float y)
{
    ui_clip_push(platform, x, y, width, height);
    mm_ui_element_composite::render(platform, ctx, camera, x, y);
    ui_clip_pop();
}

mm_ui_element* c_ui_element_clip_container::hit_test(float x, float y)
{
    if (x < 0.0f || x > width || y < 0.0f || y > height)
        return nullptr;
    return mm_ui_element_composite::hit_test(x, y);
}
