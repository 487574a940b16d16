/*
 * Slides a row of buttons and its panel in and out of a fixed clip box. Showing or hiding only
 * changes a flag; each update then moves a stored offset toward the target for that flag and
 * copies it to the children. Derived strips append their buttons after init, then fit the width,
 * and then hide at once, since the hidden target is worked out from the box's size.
 */
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_slideout_toolshelf.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"

namespace
{

// Holds only until fit_width measures the finished row.
constexpr float start_width = 0.14f;
constexpr float row_margin = 0.05f;
constexpr float bubble_width = 0.42f;
// The bubble above the button; the toggles' bars run along the bottom.
constexpr uint32_t bubble_side = 0;
constexpr int32_t bar_side = 1;

} // namespace

c_ui_vehicle_editor_slideout_toolshelf::c_ui_vehicle_editor_slideout_toolshelf(float x_offset, float y_offset,
                                                                               float box_height,
                                                                               uint32_t anchor_kind,
                                                                               uint32_t direction)
    : c_ui_element_clip_container(x_offset, y_offset, start_width, box_height, anchor_kind, mm_color8{}),
      slide_direction(direction)
{
}

void c_ui_vehicle_editor_slideout_toolshelf::init(mm_ui_context& ctx)
{
    background = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, width, height, 0,
                                                                   vehicle_editor_ui_colors::panel, mm_string("main_ui_circle")));
    shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, 0.0f, 0.0f, 4));
}

// Each step covers a fifth of what is left, so the motion starts fast and eases out. Opening from
// an offset of 0.2 goes 0.16, 0.128, 0.102 and so on. The target is worked out anew each step, so
// a change of size or of the shown flag in mid-slide is followed from the current position.
void c_ui_vehicle_editor_slideout_toolshelf::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_clip_container::update(platform, ctx);
    const mm_vec2 target = get_slide_target();
    offset_x += (target.x - offset_x) * slide_rate;
    offset_y += (target.y - offset_y) * slide_rate;
    apply_offset();
}

// Moves the children and not the strip itself, so the clip box stays put and cuts off what slides
// out. A derived strip with more content overrides this and moves that too.
void c_ui_vehicle_editor_slideout_toolshelf::apply_offset()
{
    background->x = offset_x;
    background->y = offset_y;
    shelf->x = offset_x;
    shelf->y = offset_y;
}

// Without immediate, only the wish is stored and update does the sliding. With it, the offset
// jumps to the target, which must be read after the flag is set because it depends on it.
void c_ui_vehicle_editor_slideout_toolshelf::set_shown(bool value, bool immediate)
{
    shown = value;
    if (!immediate)
        return;
    const mm_vec2 target = get_slide_target();
    offset_x = target.x;
    offset_y = target.y;
    apply_offset();
}

// Run it after the last button is appended, as it reads the row's current width: a row 0.42 wide
// makes the strip 0.47. The height stays as the constructor got it.
void c_ui_vehicle_editor_slideout_toolshelf::fit_width(mm_ui_context& ctx)
{
    width = shelf->width + row_margin;
    background->set_size(ctx, width, height);
}

// The hidden distance is the box's current size, just enough to push the content out of the clip:
// a strip 0.47 wide with slide_left goes to (-0.47, 0). Positive y is up. A direction outside the
// four gives no offset, so the content keeps its place.
mm_vec2 c_ui_vehicle_editor_slideout_toolshelf::get_slide_target() const
{
    if (shown)
        return {};
    switch (slide_direction)
    {
    case slide_up:
        return {0.0f, height};
    case slide_down:
        return {0.0f, -height};
    case slide_left:
        return {-width, 0.0f};
    case slide_right:
        return {width, 0.0f};
    default:
        return {};
    }
}

// Needs init to have run, because the row it appends to is made there. The strip's width doesn't
// follow until fit_width is called.
c_ui_element_point_button* c_ui_vehicle_editor_slideout_toolshelf::append_button(mm_ui_context& ctx,
                                                                                 const char* sprite,
                                                                                 const char* tooltip,
                                                                                 uint32_t command)
{
    return ui_row_append_element(*shelf, 0.0f, ctx,
                                 ui_make_icon_button_with_tooltip(ctx, 0, 0.0f, 0.0f, mm_string(sprite),
                                                                  mm_string(tooltip), bubble_side, command,
                                                                  bubble_width, ui_icon_button_diameter),
                                 0.0f);
}

c_ui_element_point_button_toggle* c_ui_vehicle_editor_slideout_toolshelf::append_toggle(mm_ui_context& ctx,
                                                                                        const char* sprite,
                                                                                        const char* tooltip,
                                                                                        uint32_t command,
                                                                                        c_ui_toggle_group* group)
{
    return ui_row_append_element(*shelf, 0.0f, ctx,
                                 ui_make_icon_toggle_button_with_tooltip(ctx, 0.0f, 0.0f, mm_string(sprite),
                                                                         mm_string(tooltip), bubble_side, command,
                                                                         bar_side, group, bubble_width,
                                                                         ui_icon_button_diameter),
                                 0.0f);
}
