/*
 * Creates the background rectangle, adds it to the given toolbar as a child and returns it, so the
 * caller can keep the pointer.
 */
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_toolbar_strip.h"

#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

namespace
{

// Centred, so 500 reaches out to either side of the toolbar's middle.
constexpr float strip_width = 1000.0f;
constexpr uint32_t strip_color = 0xEB141616u;

} // namespace

c_ui_element_rectangle* vehicle_editor_toolbar_add_strip(mm_ui_context& ctx, c_ui_element_composite_ext& toolbar,
                                                         float height)
{
    return toolbar.add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, strip_width, height, 1,
                                                             math_color8_from_u32(strip_color)));
}
