#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"

#include "support/component_records.h"
#include "support/powered_block_vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

using composite = c_scene_vehicle_component_composite;

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();

// Composite blocks of the generated definitions on spawned vehicles, their electric node
// wired to a button's, their composite input set as a linked source leaves it.
class composite_block : public powered_block_vehicle
{
protected:
    void SetUp() override
    {
        powered_block_vehicle::SetUp();
        load_definitions({"01_block", "button_push", "instrument_display", "small_light_rgb", "composite_lamp_rgb"});
    }

    // A panel whose first instrument is of the type, the other three "None".
    composite* spawn_panel(int32_t type, uint8_t mode = 0, uint8_t mode2 = 0, uint8_t channel = 0, float charge = 1.0f)
    {
        return spawn<composite>("instrument_display", charge, [&](composite& panel) {
            for (instrument_data& instrument : panel.instruments)
                instrument.type = composite::instrument_none;
            instrument_data& first = panel.instruments[0];
            first.type = type;
            first.mode = mode;
            first.mode2 = mode2;
            first.channel = channel;
            first.resize_col_extra_for_type();
        });
    }

    // The first instrument's quadrant.
    static constexpr mm_vec3 first_quadrant{0.06f, 0.125f, 0.06f};
};

TEST_F(composite_block, the_generated_blocks_bind_their_ports_in_order)
{
    for (const char* name : {"instrument_display", "small_light_rgb", "composite_lamp_rgb"})
    {
        SCOPED_TRACE(name);
        auto block = make_component<composite>(*definition(name), {16, 1, 0});
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->get_logic_slot_count(), 3u);
        EXPECT_EQ(block->get_logic_slot(0), &block->input_value);
        EXPECT_EQ(block->get_logic_slot(1), &block->output_value);
        EXPECT_EQ(block->get_logic_slot(2), &block->input_bool);
        ASSERT_EQ(block->get_electric_slot_count(), 1u);
        EXPECT_EQ(block->input_electric.owner, block.get());
        EXPECT_NE(block->input_value.node, nullptr);
        EXPECT_NE(block->input_electric.node, nullptr);
        EXPECT_EQ(block->flicker_phase, 7u);
        EXPECT_TRUE(block->has_properties());
        EXPECT_STREQ(block->get_error_text().c_str(), "Electric not connected\nComposite not connected");
    }
    auto panel = make_component<composite>(*definition("instrument_display"));
    EXPECT_EQ(panel->get_composite_type(), composite::composite_panel);
    EXPECT_NE(panel->output_value.node, nullptr);
    EXPECT_NE(panel->input_bool.node, nullptr);
    EXPECT_NE(panel->definition->find_sfx_definition(mm_string("button")), nullptr);
    EXPECT_EQ(make_component<composite>(*definition("small_light_rgb"))->get_composite_type(), composite::composite_light);
    EXPECT_EQ(make_component<composite>(*definition("composite_lamp_rgb"))->get_composite_type(),
              composite::composite_lamp);
}

// Seven segments in number mode show the rounded digit, the middle bar below -0.5 and 9
// from 8.5 on; eight segments take the low byte of the rounded number. Numbers beyond any
// integer (NaN too) count as the lowest one.
TEST_F(composite_block, segment_displays_turn_numbers_into_lit_segments)
{
    struct
    {
        int32_t type;
        float input;
        uint32_t bits;
    } rows[] = {
        {composite::instrument_seven_segment, -0.6f, 0x40},  {composite::instrument_seven_segment, -0.5f, 0x3F},
        {composite::instrument_seven_segment, 2.5f, 0x4F},   {composite::instrument_seven_segment, 8.5f, 0x6F},
        {composite::instrument_seven_segment, 1e6f, 0x6F},   {composite::instrument_seven_segment, nan_value, 0x40},
        {composite::instrument_seven_segment, 1e30f, 0x40},  {composite::instrument_radial_segment, 256.0f, 0x00},
        {composite::instrument_radial_segment, -1.0f, 0xFF}, {composite::instrument_bar_segment, 5.0f, 0x05},
        {composite::instrument_bar_segment, nan_value, 0x00}, {composite::instrument_bar_segment, 1e30f, 0x00},
        {composite::instrument_bar_segment, -1e30f, 0x00},
    };
    composite* panel = spawn_panel(composite::instrument_seven_segment);
    ASSERT_NE(panel, nullptr);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.type) + " fed " + std::to_string(row.input));
        panel->instruments[0].type = row.type;
        panel->instruments[0].val_bits = 0xFFFF0000u;
        panel->input_value.edit_value().values[0] = row.input;
        tick();
        EXPECT_EQ(panel->instruments[0].val_bits, row.bits);
    }
}

// In on/off mode a display reads a run of channels from its own, wrapping after 32; the bits
// above the run keep their values. A channel byte above 31 from a file uses its low five bits.
TEST_F(composite_block, on_off_displays_read_a_run_of_channels_and_wrap)
{
    composite* panel = spawn_panel(composite::instrument_radial_segment, 0, 1, 30);
    ASSERT_NE(panel, nullptr);
    panel->instruments[0].val_bits = 0xF00u;
    panel->input_value.edit_value().bools = (1u << 30) | (1u << 0) | (1u << 5);
    tick();
    // Channels 30, 31, 0 .. 5 are bits 0 .. 7.
    EXPECT_EQ(panel->instruments[0].val_bits, 0xF00u | 0x1u | 0x4u | 0x80u);

    panel->instruments[0].type = composite::instrument_seven_segment;
    panel->instruments[0].val_bits = 0x80u;
    panel->input_value.edit_value().bools = ~0u;
    tick();
    EXPECT_EQ(panel->instruments[0].val_bits, 0xFFu) << "seven bits read, the eighth kept";

    panel->instruments[0].type = composite::instrument_dial;
    panel->instruments[0].channel = 200;
    panel->input_value.edit_value().values[8] = 4.5f;
    tick();
    EXPECT_EQ(panel->instruments[0].val_float, 4.5f);
    EXPECT_EQ(panel->instruments[0].channel, 200u) << "kept as read";
}

// The panel passes its input on; buttons and switches write their channels into it.
TEST_F(composite_block, the_panel_passes_its_input_on_with_the_switches_channels)
{
    composite* panel = spawn_panel(composite::instrument_flip_switch, 0, 0, 3);
    ASSERT_NE(panel, nullptr);
    panel->instruments[1].type = composite::instrument_indicator;
    panel->instruments[1].channel = 6;
    panel->input_value.edit_value().bools = (1u << 3) | (1u << 6);
    panel->input_value.edit_value().values[31] = 2.0f;
    tick();
    EXPECT_EQ(panel->output_value.value().bools, 1u << 6) << "the switch is off";
    EXPECT_EQ(panel->output_value.value().values[31], 2.0f);
    EXPECT_TRUE(panel->instruments[1].val_bool);

    panel->set_input_value(true, first_quadrant);
    tick();
    EXPECT_EQ(panel->output_value.value().bools, (1u << 3) | (1u << 6));

    // Damaged, the panel freezes its output and its instruments.
    panel->set_damage(1);
    panel->input_value.edit_value().bools = 0;
    tick();
    EXPECT_TRUE(panel->instruments[1].val_bool);
    EXPECT_EQ(panel->output_value.value().bools, (1u << 3) | (1u << 6));
}

// Push buttons need power, a flip switch does not; a press clicks once and is heard once.
TEST_F(composite_block, buttons_need_power_and_a_press_clicks_once)
{
    composite* unpowered = spawn_panel(composite::instrument_button, 0, 0, 0, 0.0f);
    ASSERT_NE(unpowered, nullptr);
    unpowered->instruments[3].type = composite::instrument_flip_switch;
    tick();
    EXPECT_FALSE(unpowered->powered);
    unpowered->set_input_value(true, first_quadrant);
    EXPECT_FALSE(unpowered->instruments[0].val_bool);
    EXPECT_FALSE(unpowered->click_pending);
    unpowered->set_input_value(true, {-0.06f, 0.125f, -0.06f});
    EXPECT_TRUE(unpowered->instruments[3].val_bool);
    EXPECT_TRUE(unpowered->click_pending);

    composite* panel = spawn_panel(composite::instrument_button, 0, 0, 2);
    ASSERT_NE(panel, nullptr);
    tick();
    EXPECT_TRUE(panel->powered);
    EXPECT_TRUE(panel->accepts_input_at(first_quadrant));
    EXPECT_FALSE(panel->accepts_input_at({0.06f, 0.125f, -0.06f}));
    world.sources.sound_sources.clear();
    panel->set_input_value(true, first_quadrant);
    EXPECT_TRUE(panel->get_input_value(first_quadrant));
    tick();
    EXPECT_FALSE(panel->click_pending);
    EXPECT_NE(panel->button_sound.state, looped_state_idle);
    ASSERT_EQ(world.sources.sound_sources.size(), 1u);
    const float reach = panel->button_sound.volume * panel->button_sound.definition->range_outer;
    EXPECT_FLOAT_EQ(world.sources.sound_sources.get(0).radius, reach);
    EXPECT_EQ(panel->output_value.value().bools, 1u << 2);
    tick();
    EXPECT_EQ(world.sources.sound_sources.size(), 1u) << "one press, one click";

    // Letting go of a push button releases it; a toggle keeps its state.
    panel->clear_input();
    EXPECT_FALSE(panel->instruments[0].val_bool);
    panel->instruments[0].mode = 1;
    panel->set_input_value(true, first_quadrant);
    panel->set_input_value(false, first_quadrant);
    panel->clear_input();
    EXPECT_TRUE(panel->instruments[0].val_bool);
}

// A lit backlight draws power only while some instrument is set up.
TEST_F(composite_block, a_panel_of_none_instruments_draws_no_power)
{
    for (const int32_t type : {int32_t(composite::instrument_none), int32_t(composite::instrument_dial)})
    {
        SCOPED_TRACE(type);
        composite* panel = spawn<composite>(
            "instrument_display", 0.5f,
            [&](composite& made) {
                for (instrument_data& instrument : made.instruments)
                    instrument.type = type;
            },
            {0, 1, 0}, 1.0f);
        ASSERT_NE(panel, nullptr);
        panel->input_bool.value = true;
        const float before = stores.back().charge;
        tick(3);
        EXPECT_TRUE(panel->light_is_on);
        EXPECT_EQ(stores.back().charge < before, type != composite::instrument_none);
    }
}

// The lamp's colour from three channels: RGB lights above a sum of 0.01, HSV by its value.
TEST_F(composite_block, the_lamp_turns_three_channels_into_its_colour)
{
    composite* lamp = spawn<composite>("composite_lamp_rgb");
    ASSERT_NE(lamp, nullptr);
    for (const float each : {0.003f, 0.004f})
    {
        for (uint32_t i = 0; i < 3; ++i)
            lamp->input_value.edit_value().values[i] = each;
        tick();
        EXPECT_EQ(lamp->light_is_on, each > 0.0035f) << each;
    }
    lamp->input_value.edit_value().values[0] = 2.0f;
    lamp->input_value.edit_value().values[1] = 0.5f;
    lamp->input_value.edit_value().values[2] = nan_value;
    tick();
    EXPECT_EQ(math_color8_to_u32(lamp->color), math_color8_to_u32(mm_color8{255, 127, 0, 255}));

    lamp->color_mode = composite::color_mode_hsv;
    lamp->input_ch_1 = 4;
    lamp->input_ch_2 = 5;
    lamp->input_ch_3 = 38; // channel 6
    lamp->input_value.edit_value().values[4] = -1.25f;
    lamp->input_value.edit_value().values[5] = 1.0f;
    lamp->input_value.edit_value().values[6] = 1.0f;
    tick();
    mm_color8 expected;
    math_color8_from_hsv(expected, 0.25f, 1.0f, 1.0f);
    EXPECT_EQ(math_color8_to_u32(lamp->color), math_color8_to_u32(expected));
    EXPECT_TRUE(lamp->light_is_on);

    // A mode of neither kind keeps the last colour.
    lamp->color_mode = composite::e_color_mode(7);
    lamp->input_value.edit_value().values[6] = 0.0f;
    tick();
    EXPECT_EQ(math_color8_to_u32(lamp->color), math_color8_to_u32(expected));
    EXPECT_TRUE(lamp->light_is_on);
}

// A lit lamp takes a little charge each tick, a dark one none.
TEST_F(composite_block, a_lit_lamp_draws_power)
{
    for (const float red : {0.0f, 1.0f})
    {
        SCOPED_TRACE(red);
        composite* lamp = spawn<composite>("small_light_rgb", 0.5f, [](composite&) {}, {0, 1, 0}, 1.0f);
        ASSERT_NE(lamp, nullptr);
        lamp->input_value.edit_value().values[0] = red;
        const float before = stores.back().charge;
        tick(3);
        EXPECT_EQ(lamp->light_is_on, red > 0.0f);
        EXPECT_EQ(stores.back().charge < before, red > 0.0f);
        EXPECT_EQ(lamp->is_lit(), red > 0.0f);
    }
}

// At (16, 1, 0) the phase is 7: lit 12 ticks, dark 16.
TEST_F(composite_block, an_intermittent_lamp_flickers_on_its_voxels_phase)
{
    composite* lamp = spawn<composite>("composite_lamp_rgb", 1.0f, [](composite&) {}, {16, 1, 0});
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->flicker_phase, 7u);
    lamp->input_value.edit_value().values[0] = 1.0f;
    lamp->set_damage(1);
    std::string pattern;
    for (int i = 0; i < 56; ++i)
    {
        tick();
        pattern += lamp->light_is_on ? '1' : '0';
    }
    const std::string cycle = std::string(12, '1') + std::string(16, '0');
    EXPECT_EQ(pattern, cycle + cycle);
    lamp->set_damage(2);
    tick();
    EXPECT_FALSE(lamp->light_is_on);
}

// The colour light's point sits at its definition's light position, turned with the block
// and carried by the body; its world box reaches light_range round it.
TEST_F(composite_block, the_light_point_follows_its_position_through_the_body)
{
    definition("small_light_rgb")->light_position = {0, 2, 0};
    const int32_t turned[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
    auto light = make_component<composite>(*definition("small_light_rgb"), {1, 2, 3});
    ASSERT_NE(light, nullptr);
    for (int i = 0; i < 9; ++i)
        light->rotation[i] = turned[i];
    mm_mat4_f64 body_world = math_mat4_f64_make_rotation_y(1.5707963267948966);
    math_mat4_f64_translation(body_world) = {10.0, 20.0, 30.0};
    light->update_light_transform(body_world);
    const mm_vec3 local = math_mat4_transform_point(component_local_transform(*light), {0.0f, 0.5f, 0.0f});
    const mm_vec3_f64 expected =
        math_mat4_f64_transform_point(body_world, {double(local.x), double(local.y), double(local.z)});
    const mm_vec3_f64& at = math_mat4_f64_translation(light->light_transform);
    EXPECT_NEAR(at.x, expected.x, 1e-5);
    EXPECT_NEAR(at.y, expected.y, 1e-5);
    EXPECT_NEAR(at.z, expected.z, 1e-5);
    // The turned block moves the point off its voxel centre.
    EXPECT_GT(std::fabs(local.z - 0.75f) + std::fabs(local.y - 0.5f), 0.4f);

    mm_aabb_f64 box;
    light->get_extra_bounds(box);
    const double range = light->definition->light_range;
    EXPECT_NEAR(box.max.x - at.x, range, 1e-9);
    EXPECT_NEAR(at.y - box.min.y, range, 1e-9);
    light->update_light_transform(body_world);
    EXPECT_EQ(math_mat4_f64_translation(light->light_transform_prev).x, at.x);
    definition("small_light_rgb")->light_position = {0, 0, 0};

    auto lamp = make_component<composite>(*definition("composite_lamp_rgb"));
    lamp->get_extra_bounds(box);
    EXPECT_EQ(box.max.x, 0.0);
    EXPECT_FALSE(lamp->is_lit());
}

} // namespace
