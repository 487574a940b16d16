/*
 * Supplies three-state colour sets for round buttons, copies such a set into a button and enlarges
 * a button's icon. The grey set is the axis set built with grey, so both share one pattern.
 */
#include "game/editors/vehicle/ui/toolshelves/toolshelf_styles.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"

namespace
{

using vehicle_editor_ui_colors::accent;
using vehicle_editor_ui_colors::grey;
constexpr mm_color8 light = vehicle_editor_ui_colors::light_text;
constexpr mm_color8 none{0, 0, 0, 0};
constexpr float icon_scale = 1.75f;

} // namespace

toolshelf_button_colors toolshelf_grey_colors()
{
    return toolshelf_axis_colors(grey);
}

toolshelf_button_colors toolshelf_axis_colors(mm_color8 axis)
{
    // Normal is a light icon on an axis disc without a visible ring; hovering turns icon and ring
    // to accent; pressing swaps them, an axis icon on an accent disc.
    return {{light, accent, axis}, {axis, axis, accent}, {none, accent, accent}};
}

void toolshelf_apply_colors(mm_ui_context& ctx, c_ui_element_point_button& button,
                            const toolshelf_button_colors& colors)
{
    for (int s = 0; s < 3; ++s)
    {
        button.icon_colors[s] = colors.icon[s];
        button.background_colors[s] = colors.circle[s];
        button.outline_colors[s] = colors.outline[s];
    }
    // The loop fills just the arrays; this call follows it so the button takes up the new values.
    button.update_state_colors(ctx);
}

void toolshelf_enlarge_icon(mm_ui_context& ctx, c_ui_element_point_button& button)
{
    if (button.icon == nullptr)
        return;
    button.icon->anchor = 4;
    // A button 0.1 wide gets an icon 0.175 wide, which reaches 0.0375 past it on both sides.
    button.icon->set_size(ctx, icon_scale * button.width, icon_scale * button.height);
}
