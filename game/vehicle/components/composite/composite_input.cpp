/*
 * Maps a point on a panel's face to one of its four instruments, then lets the player operate it
 * or read its name and value. Input and queries both go through instrument_index_at, so the part
 * that is pressed is the part the tooltip describes. Input only changes val_bool and raises
 * click_pending; update_panel later carries val_bool to the output channels and plays the click.
 * Other composite kinds take no input here and answer with the block's own name.
 */
#include "engine/foundation/math/mm_mat4.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/ports/component_port_lists.h"

// How the player works a panel's instruments and what the block tells under the cursor.

namespace
{

// For these types val_bool is the player's setting, which update_panel sends out. An indicator
// uses val_bool too, but there it is read from the input channels.
bool is_operable(int32_t type)
{
    return type == c_scene_vehicle_component_composite::instrument_button ||
           type == c_scene_vehicle_component_composite::instrument_arrow_button ||
           type == c_scene_vehicle_component_composite::instrument_flip_switch;
}

bool is_push_kind(int32_t type)
{
    return type == c_scene_vehicle_component_composite::instrument_button ||
           type == c_scene_vehicle_component_composite::instrument_arrow_button;
}

// For these two update_panel copies a channel into val_float; the segment displays keep only
// val_bits, so they have no number to print.
bool shows_number(int32_t type)
{
    return type == c_scene_vehicle_component_composite::instrument_dial ||
           type == c_scene_vehicle_component_composite::instrument_gauge;
}

mm_string on_off_markup(bool on)
{
    return mm_string(on ? "<2>On" : "<3>Off");
}

} // namespace

// The numbering must agree with get_instrument_frame: 0 and 1 lie at positive x, 0 and 2 at
// positive z. For example x = 0.1, z = -0.1 gives 1. A coordinate of exactly 0 counts as negative.
uint32_t c_scene_vehicle_component_composite::instrument_index_at(const mm_vec3& point)
{
    if (point.x > 0.0f)
        return point.z > 0.0f ? 0u : 1u;
    return point.z > 0.0f ? 2u : 3u;
}

bool c_scene_vehicle_component_composite::can_interact(uint32_t) const
{
    if (get_composite_type() != composite_panel)
        return false;
    for (const instrument_data& instrument : instruments)
        if (is_operable(instrument.type))
            return true;
    return false;
}

bool c_scene_vehicle_component_composite::accepts_input_at(const mm_vec3& local_point) const
{
    return get_composite_type() == composite_panel && is_operable(instruments[instrument_index_at(local_point)].type);
}

void c_scene_vehicle_component_composite::set_input_value(bool pressed, const mm_vec3& local_point)
{
    if (get_composite_type() != composite_panel)
        return;
    instrument_data& instrument = instruments[instrument_index_at(local_point)];
    if (instrument.type == instrument_flip_switch)
    {
        // A lever needs no power.
        if (pressed)
        {
            // Only the press flips the lever; acting on the release as well would undo it.
            instrument.val_bool = !instrument.val_bool;
            click_pending = true;
        }
        return;
    }
    // powered is the result of the last update_panel, so a push made without supply is dropped.
    if (!is_push_kind(instrument.type) || !powered)
        return;
    if (instrument.mode == 1)
    {
        if (pressed)
        {
            instrument.val_bool = !instrument.val_bool;
            click_pending = true;
        }
    }
    else if (instrument.mode == 0)
    {
        // A momentary button follows the hand: the release clears it, and both ways click.
        instrument.val_bool = pressed;
        click_pending = true;
    }
}

void c_scene_vehicle_component_composite::clear_input()
{
    // Latched buttons and levers keep their state; only momentary buttons spring back, and without
    // a click.
    for (instrument_data& instrument : instruments)
        if (is_push_kind(instrument.type) && instrument.mode == 0)
            instrument.val_bool = false;
}

bool c_scene_vehicle_component_composite::get_input_value(const mm_vec3& local_point) const
{
    const instrument_data& instrument = instruments[instrument_index_at(local_point)];
    // The type test keeps a lit indicator from passing as a pressed control.
    return is_operable(instrument.type) && instrument.val_bool;
}

mm_string c_scene_vehicle_component_composite::get_instrument_display_name(const instrument_data& instrument)
{
    if (!instrument.name.empty())
        return instrument.name;
    if (instrument.type == instrument_flip_switch || (is_push_kind(instrument.type) && instrument.mode == 1))
        return mm_string("Toggle Button");
    if (is_push_kind(instrument.type))
        return mm_string("Push Button");
    return mm_string();
}

void c_scene_vehicle_component_composite::get_name_at(mm_string& out, const mm_vec3& point) const
{
    if (get_composite_type() == composite_panel)
        out = get_instrument_display_name(instruments[instrument_index_at(point)]);
    else
        get_display_name(out);
}

bool c_scene_vehicle_component_composite::has_custom_name() const
{
    // An unnamed button or lever counts as well, since its fallback label is not empty.
    for (const instrument_data& instrument : instruments)
        if (!get_instrument_display_name(instrument).empty())
            return true;
    return c_scene_vehicle_component_extended_base::has_custom_name();
}

void c_scene_vehicle_component_composite::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    get_name_at(out, point);
    if (get_composite_type() == composite_panel)
    {
        const instrument_data& instrument = instruments[instrument_index_at(point)];
        // Detail 1 is the short form: a dial named Fuel at 12.5 shows the name, then 12.50 on the
        // next line. Other levels use the labelled "Value" form.
        if (detail == 1)
        {
            if (!out.empty())
                out.append(mm_string("\n<1>"));
            if (shows_number(instrument.type))
                out.append(mm_string::construct_format_float(instrument.val_float, "%.2f"));
            else if (is_operable(instrument.type))
                out.append(on_off_markup(instrument.val_bool));
        }
        else if (shows_number(instrument.type))
            out.append(tooltip_substitute_value(logic_node_type_number, mm_string("Value"),
                                                mm_string::construct_format_float(instrument.val_float, "%f")));
        else if (is_operable(instrument.type))
            out.append(tooltip_substitute_value(logic_node_type_on_off, mm_string("Value"),
                                                on_off_markup(instrument.val_bool)));
    }
    // Port lines come only from detail 2 up, and for every composite kind.
    if (detail <= 1)
        return;
    mm_string lines;
    get_slot_tooltip(lines);
    out.append(lines);
}
