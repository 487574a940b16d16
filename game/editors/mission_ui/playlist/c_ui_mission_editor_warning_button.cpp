/*
 * Builds a tooltip button with a half-size warning icon on it and animates that icon through its
 * alpha. init creates both children from the members set beforehand, so it has to run before
 * update. After that, update and set_alpha read warning_active afresh on each call, so switching
 * the flag needs no other step.
 */
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_warning_button.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"

#include <cmath>

namespace
{

constexpr mm_color8 warning_yellow{244, 226, 60, 255};

} // namespace

c_ui_mission_editor_warning_button::c_ui_mission_editor_warning_button(float x_offset, float y_offset, float size,
                                                                       uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, anchor_kind, {}), clock_ms(get_time_ms)
{
}

void c_ui_mission_editor_warning_button::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 0, 0.0f, 0.0f, icon, tooltip, 0, command, 0.42f,
                                                             0.14f));
    badge = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, width * 0.5f, 2, mm_string("warning"),
                                                           warning_yellow));
}

void c_ui_mission_editor_warning_button::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Invisible to opaque and back about every 1.26 s.
    const double s = warning_active ? 0.5 + 0.5 * std::sin(0.005 * double(clock_ms())) : 1.0;
    // With the warning off, s is 1 and the alpha is 0. With it on, s = 0.5 gives 255 - 127 = 128,
    // and s from 0 to 1 gives 255 down to 0, so the value fits the byte.
    const auto shown = uint8_t(255 - int(std::trunc(255.0 * s)));
    if (badge->color.a != shown)
        badge->color.a = shown;
}

void c_ui_mission_editor_warning_button::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Before init there are no children; both are made there, so this one test covers the badge
    // too.
    if (button == nullptr)
        return;
    button->set_alpha(ctx, value);
    badge->set_alpha(ctx, warning_active ? value : 0);
}
