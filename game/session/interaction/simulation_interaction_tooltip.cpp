/*
 * Keeps the interaction tooltip up to date: a capsule with text, a ring and a dot at the cursor,
 * and two fill bars. update_interaction_tooltip reads interactable_tooltip, first decides whether
 * the capsule and ring may show, then sets colours and visibility, then the bars, and lays the
 * widgets out last. The two fills are remembered between calls, so an unchanged bar is not sent
 * again. dismiss_component_tooltip takes capsule, ring and dot down outside that flow.
 */
#include "game/session/states/c_game_state_simulation.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "game/session/interaction/build_tooltip_content.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/view/project_to_screen_clamped.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include <algorithm>

namespace
{

constexpr uint32_t accent_color = 0xff5678c0u;
constexpr uint32_t grey_color = 0xff4f5152u;
constexpr uint32_t cold_color = 0xff0000dcu;
constexpr uint32_t warm_color = 0xfff4f43cu;
// A cold value of this much fills the cold bar.
constexpr float cold_full = 5.0f;

// Unpacks from the lowest byte up, red first: 0xff5678c0 becomes red 0xc0, green 0x78, blue 0x56
// and alpha 0xff.
mm_color8 color8(uint32_t packed)
{
    return mm_color8{uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16), uint8_t(packed >> 24)};
}

// Accepts null, so callers can pass a widget that does not exist.
void set_visible(mm_ui_element* element, bool visible)
{
    if (element != nullptr)
        element->set_visible(visible);
}

} // namespace

void c_game_state_simulation::dismiss_component_tooltip()
{
    if (component_tooltip != nullptr && component_tooltip->shown != 0)
        component_tooltip->hide(false);
    set_visible(cursor_highlight_ring, false);
    set_visible(cursor_highlight_dot, false);
}

mm_vec2 c_game_state_simulation::project_to_screen_clamped(mm_platform& platform, double x, double y, double z) const
{
    // The leading :: reaches the free function; without it the name would find this method, whose
    // parameters do not fit.
    return ::project_to_screen_clamped(camera_controller.camera_main, platform.aspect, mm_vec3_f64{x, y, z});
}

void c_game_state_simulation::update_interaction_tooltip()
{
    mm_ui_context& ctx = ui.ctx;
    const interactable_tooltip_data& t = interactable_tooltip;
    const bool keypad_shown = keypad_input != nullptr && keypad_input->shown;
    // Either of these takes the screen over from the tooltip, and the return skips the bars and
    // the layout too.
    if (creative_menu_open != 0 || keypad_shown)
    {
        if (component_tooltip != nullptr && component_tooltip->shown != 0)
            component_tooltip->hide(false);
        set_visible(cursor_highlight_ring, false);
        return;
    }
    // Lets the bars appear without text: with empty text but has_health and show_warmth set, this
    // is true and the ring still comes up.
    const bool busy = t.has_health != 0 && (!t.text.empty() || t.show_health != 0 || t.show_warmth != 0);
    if (!t.text.empty() || busy)
    {
        const uint32_t color = t.interactable != 0 ? accent_color : grey_color;
        if (cursor_highlight_ring != nullptr)
            cursor_highlight_ring->color = color8(color);
        if (component_tooltip != nullptr)
        {
            // hide_text takes away only the capsule; the ring still shows, in the colour chosen
            // above.
            if (t.hide_text == 0)
            {
                component_tooltip->set_color(ctx, color8(color));
                build_tooltip_content(services.hud, ctx, component_data_table, t.text);
                component_tooltip->show();
            }
            else
                component_tooltip->hide(false);
        }
        set_visible(cursor_highlight_ring, true);
    }
    else
    {
        if (component_tooltip != nullptr)
        {
            if (busy)
                component_tooltip->show();
            else if (component_tooltip->shown != 0)
                component_tooltip->hide(false);
        }
        set_visible(cursor_highlight_ring, false);
    }
    set_visible(cursor_highlight_dot, t.busy != 0);

    if (t.has_health != 0)
    {
        set_visible(component_cold_bar, t.show_warmth != 0);
        set_visible(component_value_bar, t.show_health != 0);
        set_visible(component_tooltip_spacer, t.show_health != 0);
        // A warmth of 2.5 fills half the bar, 8 is held at full and a negative value at empty.
        const float cold_fill = std::clamp(t.warmth / cold_full, 0.0f, 1.0f);
        // A maximum of 0 would divide to infinity or nothing: the bar shows empty.
        const float value_fill = t.health_max > 0.0f ? t.health / t.health_max : 0.0f;
        if (services.hud != nullptr)
        {
            if (component_cold_bar != nullptr)
            {
                if (cold_fill != tooltip_cold_fill)
                    services.hud->set_tooltip_bar_fill(ctx, *component_cold_bar, cold_fill);
                // Sent on every call, unlike the fill, because no last colour is kept. A warmth of
                // exactly 0 counts as cold.
                services.hud->set_tooltip_bar_color(ctx, *component_cold_bar,
                                                    t.warmth <= 0.0f ? cold_color : warm_color);
            }
            if (component_value_bar != nullptr && value_fill != tooltip_value_fill)
                services.hud->set_tooltip_bar_fill(ctx, *component_value_bar, value_fill);
        }
        tooltip_cold_fill = cold_fill;
        tooltip_value_fill = value_fill;
    }
    else if (t.is_object != 0 || t.is_component != 0)
    {
        // With none of the three flags set, the bars keep the visibility they had.
        set_visible(component_cold_bar, false);
        set_visible(component_value_bar, false);
    }

    // Layout follows the visibility, text and fill changes so that it works on this call's
    // content.
    if (component_tooltip_list != nullptr)
        component_tooltip_list->layout(ctx);
    if (component_tooltip != nullptr)
        component_tooltip->layout(ctx);
}
