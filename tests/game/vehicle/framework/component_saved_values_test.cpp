/*
 * Sets the stored fields of a block to unusual values, saves it, and compares what a second block
 * of the same definition reads back. The builder functions each return a list that pairs a field's
 * name and its part of the save with a way to reach it and a value to put there. The test joins
 * such a list to the one for the shared base fields and hands both to expect_saved_values with a
 * function that makes blocks. Each builder takes a flag for the variant, as what is stored, or how
 * it is read, differs between definitions of one kind.
 */
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/component_saved_fields.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

using composite_t = c_scene_vehicle_component_composite;
using light_t = c_scene_vehicle_component_light;
using sign_t = c_scene_vehicle_component_sign;
using wheel_t = c_scene_vehicle_component_wheel_advanced;
using base_t = c_scene_vehicle_component_base;

// The composite blocks' own fields; a panel's four instruments come on top.
component_fields composite_saved_fields(bool panel)
{
    // Logic ports are listed under both parts of the save, electric ports under the state part
    // alone.
    constexpr uint32_t both = saved_design | saved_state;
    component_fields f;
    // The three channels get different numbers, so a save that mixes them up is noticed.
    f.add(saved_design, "input_ch_1", kind_member(&composite_t::input_ch_1), 5u);
    f.add(saved_design, "input_ch_2", kind_member(&composite_t::input_ch_2), 6u);
    f.add(saved_design, "input_ch_3", kind_member(&composite_t::input_ch_3), 7u);
    f.add(saved_design, "color_mode", kind_member(&composite_t::color_mode), composite_t::color_mode_hsv);
    add_saved_logic_port(f, both, "input_value", kind_port(&composite_t::input_value), 1.5f);
    add_saved_logic_port(f, both, "output_value", kind_port(&composite_t::output_value), 2.5f);
    add_saved_logic_port(f, both, "input_bool", kind_port(&composite_t::input_bool), 0.0f);
    add_saved_electric_port(f, saved_state, "input_electric",
                            [](base_t& c) -> c_vehicle_electric_slot& { return static_cast<composite_t&>(c).input_electric; });
    f.add(saved_state, "light_is_on", kind_member(&composite_t::light_is_on), true);
    f.add(saved_state, "damage_counter", kind_member(&composite_t::damage_counter), 3u);
    // Lamps and lights end here, since only a panel stores instruments.
    if (!panel)
        return f;
    // A gauge, the two kinds with segment colours and a flip switch.
    const int32_t types[composite_t::instrument_count] = {composite_t::instrument_gauge,
                                                          composite_t::instrument_radial_segment,
                                                          composite_t::instrument_bar_segment,
                                                          composite_t::instrument_flip_switch};
    // The values below mostly vary with k, so instruments read back in the wrong order do not
    // match.
    for (uint32_t k = 0; k < composite_t::instrument_count; ++k)
    {
        // Takes k by value because these functions are called after the loop has moved on. A
        // reference to k would no longer be valid by then.
        const auto of = [k](base_t& c) -> instrument_data& { return static_cast<composite_t&>(c).instruments[k]; };
        // The prefix keeps the four sets of fields apart by name, as in "instrument 2 min".
        const std::string n = "instrument " + std::to_string(k) + " ";
        f.add(saved_design, n + "type", [of](base_t& c) -> int32_t& { return of(c).type; }, types[k]);
        f.add(saved_design, n + "name", [of](base_t& c) -> mm_string& { return of(c).name; },
              mm_string(("Dial " + std::to_string(k)).c_str()));
        f.add(saved_design, n + "col", [of](base_t& c) -> mm_color8& { return of(c).col; },
              mm_color8{uint8_t(40 + k), 90, 140, 255});
        // The limits are editable numbers built from text, so they are set up from a string and
        // not from a float.
        f.add(saved_design, n + "min", [of](base_t& c) -> c_editable_float& { return of(c).min; },
              c_editable_float::construct_from_text(mm_string("-5.5")));
        f.add(saved_design, n + "max", [of](base_t& c) -> c_editable_float& { return of(c).max; },
              c_editable_float::construct_from_text(mm_string("8")));
        f.add(saved_design, n + "channel", [of](base_t& c) -> uint8_t& { return of(c).channel; }, uint8_t(3 + k));
        f.add(saved_design, n + "mode", [of](base_t& c) -> uint8_t& { return of(c).mode; }, uint8_t(1 + k));
        f.add(saved_design, n + "mode2", [of](base_t& c) -> uint8_t& { return of(c).mode2; }, uint8_t(2));
        // Gives 1, 2, 3 and 1 for the four instruments, never 0, which could pass for a field that
        // was not read.
        f.add(saved_design, n + "rot", [of](base_t& c) -> uint8_t& { return of(c).rot; }, uint8_t(1 + k % 3));
        // The extra colours are listed only for the two segment kinds, here instruments 1 and 2.
        // The gauge and the switch go without this row.
        if (types[k] == composite_t::instrument_radial_segment || types[k] == composite_t::instrument_bar_segment)
            f.add_with(
                saved_design, n + "col_extra",
                [of, k](base_t& c) {
                    mm_array<mm_color8>& extra = of(c).col_extra;
                    // The array must have its full length before the loop, which runs to its count
                    // and writes through at.
                    extra.resize(instrument_data::segment_count);
                    // Each segment gets its own colour. On instrument 1 the first is 1, 200, 60
                    // and the fourth 61, 197, 60, so lost or reordered segments are seen.
                    for (uint32_t i = 0; i < extra.count; ++i)
                        *extra.at(i) = {uint8_t(20 * i + k), uint8_t(200 - i), 60, 255};
                },
                [of](base_t& c) {
                    // Turns the whole array into one text for comparison, so a different number of
                    // segments shows up as well as a different colour.
                    std::string text;
                    mm_array<mm_color8>& extra = of(c).col_extra;
                    for (uint32_t i = 0; i < extra.count; ++i)
                        text += saved_text(*extra.at(i)) + "; ";
                    return text;
                });
        // 0.25, 1.25, 2.25 and 3.25, all of which a float holds exactly.
        f.add(saved_state, n + "val_float", [of](base_t& c) -> float& { return of(c).val_float; }, 0.25f + float(k));
        f.add(saved_state, n + "val_bool", [of](base_t& c) -> bool& { return of(c).val_bool; }, true);
        f.add(saved_state, n + "val_bits", [of](base_t& c) -> uint32_t& { return of(c).val_bits; }, 0x30u + k);
    }
    return f;
}

// Lists what a light stores. The pivot is added only for a definition that has the pivot flag,
// since it is that flag which decides whether the light has one to save.
component_fields light_saved_fields(bool pivoting)
{
    constexpr uint32_t both = saved_design | saved_state;
    component_fields f;
    f.add(saved_design, "ir", kind_member(&light_t::ir), true);
    add_saved_logic_port(f, both, "input_value", kind_port(&light_t::input_value), 0.0f);
    add_saved_logic_port(f, both, "input_composite", kind_port(&light_t::input_composite), 4.5f);
    add_saved_electric_port(f, saved_state, "input_electric",
                            [](base_t& c) -> c_vehicle_electric_slot& { return static_cast<light_t&>(c).input_electric; });
    f.add(saved_state, "light_is_on", kind_member(&light_t::light_is_on), true);
    f.add(saved_state, "damage_counter", kind_member(&light_t::damage_counter), 4u);
    // The two halves differ in size and sign, so swapped axes cannot go unnoticed.
    if (pivoting)
        f.add(saved_state, "pivot", kind_member(&light_t::pivot), mm_vec2{0.5f, -0.75f});
    return f;
}

// A grid of one colour text each, none of a single digit (those are written as black).
component_fields sign_saved_fields(bool additive)
{
    component_fields f;
    // Adds one whole pixel array as a single field. The array is named by a pointer to member,
    // which lets both colour grids share the code for filling and comparing.
    const auto grid = [&f](const char* name, uint32_t part, mm_color8 (sign_t::*member)[sign_t::pixel_count],
                           uint8_t seed) {
        // The two functions copy member and seed because they run after this call has returned.
        // Only f is used by reference, and only during the call.
        f.add_with(
            part, name,
            [member, seed](base_t& c) {
                // Bound as a reference to the array, so the loop writes into the block's own
                // pixels. With seed 17 the first pixel is 17, 250, 17 and the second 20, 249, 18.
                mm_color8(&grid)[sign_t::pixel_count] = static_cast<sign_t&>(c).*member;
                for (uint32_t i = 0; i < sign_t::pixel_count; ++i)
                    grid[i] = {uint8_t(3 * i + seed), uint8_t(250 - i), uint8_t(seed + i % 7), 255};
            },
            [member](base_t& c) {
                std::string text;
                for (const mm_color8& color : static_cast<sign_t&>(c).*member)
                    text += saved_text(color) + "; ";
                return text;
            });
    };
    grid("colors", saved_design, &sign_t::colors, 17);
    // A sign without the additive grid is expected to store just its colours, with neither ports
    // nor an on state.
    if (!additive)
        return f;
    // Another seed than the first grid's, so the two cannot be exchanged without a mismatch.
    grid("additive_colors", saved_design, &sign_t::additive_colors, 29);
    add_saved_logic_port(f, saved_design | saved_state, "input_on_off", kind_port(&sign_t::input_on_off), 0.0f);
    add_saved_electric_port(f, saved_state, "input_electric",
                            [](base_t& c) -> c_vehicle_electric_slot& { return static_cast<sign_t&>(c).electric; });
    f.add(saved_state, "value_bool", kind_member(&sign_t::value_bool), true);
    return f;
}

// Settings beyond a later wheel's ranges, which its read clamps.
component_fields wheel_saved_fields(bool clamped)
{
    constexpr uint32_t both = saved_design | saved_state;
    // Picks the value expected after the read: what was written, or the bound if this wheel
    // clamps. A grip of 1.5 thus comes back as 1.5 on one wheel and as 1 on the other.
    const auto read_as = [clamped](float value, float bound) { return clamped ? bound : value; };
    component_fields f;
    f.add_read_as(saved_design, "grip_factor", kind_member(&wheel_t::grip_factor), 1.5f, read_as(1.5f, 1.0f));
    f.add_read_as(saved_design, "stiffness_factor", kind_member(&wheel_t::stiffness_factor), 1.25f,
                  read_as(1.25f, 1.0f));
    // 0.5 is expected back unchanged from both wheels, so it needs no second value.
    f.add(saved_design, "damping_factor", kind_member(&wheel_t::damping_factor), 0.5f);
    f.add(saved_design, "tire_type", kind_member(&wheel_t::tire_type), wheel_t::tire_type_high_speed);
    // The size has an upper bound of 8 where the other clamped settings have 1.
    f.add_read_as(saved_design, "wheel_size", kind_member(&wheel_t::wheel_size), 9.0f, read_as(9.0f, 8.0f));
    f.add_read_as(saved_design, "tyre_pressure", kind_member(&wheel_t::tyre_pressure), 1.75f, read_as(1.75f, 1.0f));
    add_saved_logic_port(f, both, "input_bool", kind_port(&wheel_t::input_bool), 0.0f);
    add_saved_torque_port(f, saved_state, "input_torque",
                          [](base_t& c) -> c_vehicle_torque_slot& { return static_cast<wheel_t&>(c).input_torque; });
    add_saved_logic_port(f, both, "input_float", kind_port(&wheel_t::input_float), 6.5f);
    add_saved_logic_port(f, both, "input_float_2", kind_port(&wheel_t::input_float_2), 7.5f);
    f.add(saved_state, "is_on", kind_member(&wheel_t::is_on), true);
    f.add(saved_state, "steering_rotation", kind_member(&wheel_t::steering_rotation), 0.375f);
    f.add(saved_state, "prev_rotation", kind_member(&wheel_t::prev_rotation), 1.25f);
    // Negative, so that the direction of turning is seen to survive the save.
    f.add(saved_state, "rotation_speed", kind_member(&wheel_t::rotation_speed), -2.5f);
    return f;
}

class component_saved_values : public test_generated_definitions
{
};

// Each kind whose save turns on its type, its definition's flags or its revision: every
// stored field set away from its default, saved, and compared value by value on a fresh block
// of the same definition. A row per definition that takes one side of such a turn.
TEST_F(component_saved_values, each_kind_keeps_every_stored_value_through_a_save)
{
    // Ties a definition to the fields expected from it and to the property that makes this row
    // worth having.
    struct kind_case
    {
        const char* definition;
        // Held as a function, so a field list is built only when its row is reached.
        std::function<component_fields()> own;
        // What the definition must be for the row to take its side of the turn.
        std::function<bool(const component_definition&)> side;
    };
    // The rows form sets that cover the sides of one choice: panel, lamp and light by composite
    // type, lights by the pivot flag, signs by the additive flag and wheels by revision, where
    // revision 1 is the one that clamps. The flag passed to the builder must agree with the
    // condition in the same row.
    const kind_case cases[] = {
        {"instrument_display", [] { return composite_saved_fields(true); },
         [](const component_definition& d) { return d.composite_type == composite_t::composite_panel; }},
        {"composite_lamp_rgb", [] { return composite_saved_fields(false); },
         [](const component_definition& d) { return d.composite_type == composite_t::composite_lamp; }},
        {"small_light_rgb", [] { return composite_saved_fields(false); },
         [](const component_definition& d) { return d.composite_type == composite_t::composite_light; }},
        {"small_light", [] { return light_saved_fields(false); },
         [](const component_definition& d) { return (d.flags & light_t::flag_pivot) == 0; }},
        {"spotlight_pivot", [] { return light_saved_fields(true); },
         [](const component_definition& d) { return (d.flags & light_t::flag_pivot) != 0; }},
        {"sign", [] { return sign_saved_fields(true); },
         [](const component_definition& d) { return (d.flags & sign_t::flag_no_additive) == 0; }},
        {"sign_na", [] { return sign_saved_fields(false); },
         [](const component_definition& d) { return (d.flags & sign_t::flag_no_additive) != 0; }},
        {"wheel_advanced_3", [] { return wheel_saved_fields(false); },
         [](const component_definition& d) { return d.revision != 1; }},
        {"wheel_advanced_7", [] { return wheel_saved_fields(true); },
         [](const component_definition& d) { return d.revision == 1; }},
    };
    for (const kind_case& c : cases)
    {
        SCOPED_TRACE(c.definition);
        const std::unique_ptr<component_definition> definition = load(c.definition);
        // Without this check, an edited definition could move to the other side and leave one side
        // of the choice untested. It also stops before a field list is applied to a variant it
        // does not fit.
        ASSERT_TRUE(c.side(*definition));
        // The base fields come first and are the same for all rows. The kind's own fields are
        // added after them.
        component_fields fields = component_base_saved_fields();
        fields.add(c.own());
        // Passes a way to make blocks, not a finished one, because saving and reading back need
        // separate blocks. The definition is captured by reference and lives until the end of the
        // loop body, longer than the call.
        expect_saved_values(fields, [&] { return create_vehicle_component(*definition, vehicle_voxel_address{}, 1); });
    }
}

} // namespace
