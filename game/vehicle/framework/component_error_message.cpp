/*
 * Builds a block's error text line by line and shows it in a bubble hung on the block's warning
 * icon. The bubble and its text are made on the first show and kept in the component, so later
 * calls change the text only where it differs and then lay the bubble out again.
 */
#include "game/vehicle/framework/component_error_message.h"

#include "engine/ui/widgets/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/c_ui_element_icon.h"
#include "engine/ui/widgets/c_ui_element_text.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

void component_error_message_add_line(mm_string& message, const char* line)
{
    if (!message.empty())
        message.append(mm_string("\n"));
    message.append(mm_string(line));
}

void component_error_message_show(mm_ui_context& ctx, c_scene_vehicle_component_base& component,
                                  const mm_string& message)
{
    if (component.warning_icon == nullptr)
        return;
    if (component.warning_tooltip == nullptr)
    {
        component.warning_tooltip = component.warning_icon->add_child(
            ctx, new c_ui_element_capsule_tooltip(0.05f, -0.0525f, 0.6f, 0.1f, mm_color8{0xff, 0x00, 0xeb, 0xff}, 1));
        component.warning_tooltip_text = component.warning_tooltip->add_child(
            ctx, new c_ui_element_text(0.0f, 0.0f, 0.6f, 0.1f, 0, mm_string("Error"), 0,
                                       mm_color8{0xeb, 0x14, 0x16, 0x16}, 0.25f, 1.0f, true));
    }
    // An unchanged message skips the text refresh; the layout below still runs.
    if (!message.equals(component.warning_tooltip_text->text))
    {
        component.warning_tooltip_text->text.assign(message);
        component.warning_tooltip_text->refresh_text(ctx);
    }
    component.warning_tooltip->layout(ctx);
}
