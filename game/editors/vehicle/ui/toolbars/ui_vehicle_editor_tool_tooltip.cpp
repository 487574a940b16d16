#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"

#include "engine/ui/widgets/buttons/c_ui_element_button_base.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"

c_ui_element_capsule_tooltip* ui_vehicle_editor_set_tool_tooltip(mm_ui_context& ctx, c_ui_element_button_base& button,
                                                                 float x, float y, uint32_t side,
                                                                 c_ui_element_composite_ext* content)
{
    auto* bubble = new c_ui_element_capsule_tooltip(x, y, 0.0f, 0.0f, vehicle_editor_ui_colors::dark, side);
    bubble->init(ctx);
    bubble->set_content(ctx, content);
    // Last, since laying the bubble out shows it: replacing releases the factory's plain
    // bubble and adds this one hidden.
    button.set_tooltip(ctx, bubble);
    return bubble;
}
