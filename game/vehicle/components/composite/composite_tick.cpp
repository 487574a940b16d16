#include "engine/foundation/math/mm_scalar.h"
#include "game/logic/intermittent_fault.h"
#include "game/logic/nodes/composite/microprocessor_composite_channel.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <cmath>

// One tick of a composite block: a light or lamp works its colour out of three channels and
// flickers while damaged; a panel passes its input on, lets each instrument read or write
// its channels, draws power for a lit backlight and plays the click of an operated
// instrument.

namespace
{

constexpr uint32_t channel_mask = c_vehicle_logic_data_composite::channel_count - 1;

// Segments a to g (bits 0 to 6) of the digits −1 (the middle bar alone) to 9.
constexpr uint32_t seven_segment_patterns[11] = {0x40, 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Rounded to the nearest whole number, halves upward: a number with no 32-bit form (NaN
// too) counts as the lowest one.
int32_t rounded(float number)
{
    return microprocessor_channel_number(number);
}

uint32_t seven_segment_bits(float number)
{
    const int32_t digit = rounded(number);
    const int32_t shown = digit < -1 ? -1 : digit > 9 ? 9 : digit;
    return seven_segment_patterns[shown + 1];
}

// `count` on/off channels from `first` on (wrapping after 32) into the low bits; the bits
// above them keep their values.
uint32_t channel_run_bits(uint32_t bits, uint32_t bools, uint32_t first, uint32_t count)
{
    for (uint32_t j = 0; j < count; ++j)
    {
        const uint32_t bit = 1u << j;
        const bool on = ((bools >> ((first + j) & channel_mask)) & 1u) != 0;
        bits = on ? bits | bit : bits & ~bit;
    }
    return bits;
}

// A colour channel of 0 to 1; a number that is not one counts as 0.
float unit(float value)
{
    return math_clamp_or_low(value, 0.0f, 1.0f);
}

uint8_t colour_byte(float value)
{
    return uint8_t(value * 255.0f);
}

} // namespace

float c_scene_vehicle_component_composite::get_supply_level() const
{
    return input_electric.get_supply_factor(false);
}

void c_scene_vehicle_component_composite::update(const vehicle_component_update_args& args)
{
    const int32_t kind = get_composite_type();
    if (kind == composite_light || kind == composite_lamp)
    {
        update_colour();
        if (damage == 1 && !intermittent_fault_works(damage_counter, flicker_phase))
            light_is_on = false;
        else if (damage > 1)
            light_is_on = false;
        else if (light_is_on)
            electric_slot_draw(input_electric, electric_draw);
        return;
    }
    if (kind == composite_panel)
        update_panel(args);
}

void c_scene_vehicle_component_composite::update_colour()
{
    const c_vehicle_logic_data_composite& in = input_value.value();
    const float first = in.values[input_ch_1 & channel_mask];
    const float second = in.values[input_ch_2 & channel_mask];
    const float third = in.values[input_ch_3 & channel_mask];
    switch (color_mode)
    {
    case color_mode_rgb:
    {
        const float r = unit(first), g = unit(second), b = unit(third);
        color = {colour_byte(r), colour_byte(g), colour_byte(b), 255};
        light_is_on = r + g + b > 0.01f;
        break;
    }
    case color_mode_hsv:
    {
        // The hue goes round the wheel either way; one that is not a number is red.
        const float hue = std::isfinite(first) ? std::fmod(std::fabs(first), 1.0f) : 0.0f;
        const float value = unit(third);
        math_color8_from_hsv(color, hue, unit(second), value);
        color.a = 255;
        light_is_on = value > 0.01f;
        break;
    }
    default:
        // An unknown mode keeps the last colour.
        break;
    }
}

void c_scene_vehicle_component_composite::update_panel(const vehicle_component_update_args& args)
{
    const c_vehicle_logic_data_composite& in = input_value.value();
    const bool intact = damage == 0;
    if (intact)
        output_value.set_value(in);
    bool demand = false;
    for (instrument_data& instrument : instruments)
    {
        if (instrument.type != instrument_none)
            demand = true;
        if (!intact)
            continue;
        const uint32_t c = instrument.channel_index();
        switch (instrument.type)
        {
        case instrument_dial:
        case instrument_gauge:
            instrument.val_float = in.values[c];
            break;
        case instrument_indicator:
            instrument.val_bool = ((in.bools >> c) & 1u) != 0;
            break;
        case instrument_button:
        case instrument_arrow_button:
        case instrument_flip_switch:
            if (instrument.val_bool)
                output_value.edit_value().bools |= 1u << c;
            else if (output_value.holds_value())
                output_value.edit_value().bools &= ~(1u << c);
            break;
        case instrument_seven_segment:
            if (instrument.mode2 == 0)
                instrument.val_bits = seven_segment_bits(in.values[c]);
            else if (instrument.mode2 == 1)
                instrument.val_bits = channel_run_bits(instrument.val_bits, in.bools, c, 7);
            break;
        case instrument_radial_segment:
        case instrument_bar_segment:
            if (instrument.mode2 == 0)
                instrument.val_bits = uint32_t(rounded(in.values[c])) & 0xFFu;
            else if (instrument.mode2 == 1)
                instrument.val_bits = channel_run_bits(instrument.val_bits, in.bools, c, 8);
            break;
        default:
            break;
        }
    }
    light_is_on = input_bool.value && intact;
    powered = get_supply_level() > 0.0f;
    if (light_is_on && demand)
        electric_slot_draw(input_electric, electric_draw);

    if (!click_pending)
        return;
    click_pending = false;
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const double position[3] = {at.position.x, at.position.y, at.position.z};
    button_sound.start(1.0f, 1.0f, position, false);
    // A click is an event: it is heard whatever the world's noise phase.
    if (args.world != nullptr && args.world->sources != nullptr)
        args.world->sources->add_sound_point_unconditional(button_sound);
}
