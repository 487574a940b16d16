/*
 * Builds the seat's label text from the HUD strings in the order axes, trigger, hotkeys, through a
 * helper that joins non-empty lines. The has_labels flag comes from the raw settings instead, so
 * it does not depend on what the HUD strings contain.
 */
#include "game/session/interaction/seat_control_labels.h"

#include "game/session/characters/seat_display_name.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

namespace
{

void seat_labels_append(mm_string& text, const mm_string& label)
{
    if (label.length == 0)
        return;
    // The break goes before a label, and not before the first, so skipped labels leave no blank
    // lines and the text has no trailing break.
    if (text.length != 0)
        text.append(mm_string("\n"));
    text.append(label);
}

} // namespace

void seat_control_labels(const c_scene_vehicle_component_seat& seat, bool is_controller, bool& has_labels,
                         mm_string& name, mm_string& text)
{
    using seat_t = c_scene_vehicle_component_seat;
    text = mm_string();
    const seat_t::control_settings& settings = seat.controls();
    has_labels = settings.trigger_label.length != 0;
    for (uint32_t i = 0; i < seat_t::axis_count; ++i)
    {
        has_labels = has_labels || settings.axis_labels[i].length != 0;
        seat_labels_append(text, seat.axis_hud_label(i, is_controller));
    }
    seat_labels_append(text, seat.trigger_hud_label(is_controller));
    for (uint32_t i = 0; i < seat_t::hotkey_count; ++i)
    {
        has_labels = has_labels || settings.hotkey_labels[i].length != 0;
        seat_labels_append(text, seat.hotkey_hud_label(i, is_controller));
    }
    name = seat_display_name(seat);
}
