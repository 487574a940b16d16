#include "engine/ui/widgets/properties/c_ui_properties_element_divider.h"

#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

void c_ui_properties_element_divider::init(mm_ui_context& ctx)
{
    rule = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, 0.0025f, 4, mm_color8{255, 255, 255, 50}));
}
