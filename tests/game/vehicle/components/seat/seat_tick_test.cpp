#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include "support/placed_blocks_vehicle.h"

#include <gtest/gtest.h>

namespace
{

using ticked_seat_t = c_scene_vehicle_component_seat;

// The generated seat spawned in a vehicle and ticked by its container, its inputs written
// from outside as the character and the addon API write them.
class seat_tick : public placed_blocks_test
{
protected:
    ticked_seat_t* spawn_seat()
    {
        load_definitions({"seat"});
        add<ticked_seat_t>("seat", {0, 0, 0});
        spawn();
        return at<ticked_seat_t>({0, 0, 0});
    }
};

} // namespace

// The body tick alone steps the seat: a written axis, trigger and hotkey reach their outputs
// and the composite with no other call, a held toggle flips once, and the seat's panel shows
// the live trim.
TEST_F(seat_tick, the_body_tick_steps_the_written_controls_to_the_outputs)
{
    ticked_seat_t* seat = spawn_seat();
    ASSERT_NE(seat, nullptr);
    seat->raw_axis_input = 1;
    seat->axis_inputs[1] = 0.5f;
    seat->axis_inputs[5] = -0.25f;
    seat->trims[0] = 0.125f;
    seat->hotkey_pressed[0] = 1;
    seat->trigger_pressed = 1;
    tick();
    EXPECT_EQ(seat->axis_outputs[1].value, 0.5f);
    EXPECT_EQ(seat->axis_outputs[5].value, -0.25f);
    EXPECT_EQ(seat->axis_outputs[0].value, 0.125f);
    EXPECT_EQ(seat->trim_displays[0].value, 0.125f);
    EXPECT_TRUE(seat->hotkey_outputs[0].value);
    EXPECT_TRUE(seat->trigger_output.value);
    const c_vehicle_logic_data_composite& composite = seat->composite_output.value();
    EXPECT_EQ(composite.values[1], 0.5f);
    EXPECT_EQ(composite.bools & 1u, 1u);
    EXPECT_NE(composite.bools & (1u << ticked_seat_t::composite_trigger_bit), 0u);

    // Held over more ticks the toggles stay on; released and pressed again they go off.
    tick(3);
    EXPECT_TRUE(seat->hotkey_outputs[0].value);
    seat->hotkey_pressed[0] = 0;
    tick();
    seat->hotkey_pressed[0] = 1;
    tick();
    EXPECT_FALSE(seat->hotkey_outputs[0].value);
    EXPECT_EQ(composite.bools & 1u, 0u);
}
