#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/torque/c_scene_vehicle_component_torque.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// The moving and glowing parts of the breaker, the crank and the fuel rod, drawn from the
// build's generated meshes at the identity.
class power_drawing : public test_generated_definitions
{
protected:
    mm_mat4_f64 world;
    vehicle_component_draw_args args;
};

// The lever leans a tenth of a turn about x toward its state; its turn shows in the
// record's second column (0, cos a, sin a).
TEST_F(power_drawing, the_breaker_lever_leans_by_its_state)
{
    auto definition = load("electric_curcuit_breaker");
    auto breaker = make_component<c_scene_vehicle_component_electric>(*definition);
    ASSERT_NE(breaker, nullptr);
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on);
        breaker->switch_input.value = on;
        c_mesh_render_list list;
        breaker->draw(list, world, world, false, args);
        ASSERT_GT(list.meshes.size(), 0u);
        const double angle = on ? 0.62831855 : -0.62831855;
        EXPECT_NEAR(list.meshes.get(0).world.m[5], std::cos(angle), 1e-6);
        EXPECT_NEAR(list.meshes.get(0).world.m[6], std::sin(angle), 1e-6);
    }
    args.draw_moving_parts = false;
    c_mesh_render_list none;
    breaker->draw(none, world, world, false, args);
    EXPECT_EQ(none.meshes.size(), 0u);
}

// A quarter turn of the crank turns its handle a quarter about y.
TEST_F(power_drawing, the_crank_handle_turns_with_its_phase)
{
    auto definition = load("torque_crank");
    auto crank = make_component<c_scene_vehicle_component_torque>(*definition);
    ASSERT_NE(crank, nullptr);
    crank->crank_phase = 0.25f;
    c_mesh_render_list list;
    crank->draw(list, world, world, false, args);
    ASSERT_GT(list.meshes.size(), 0u);
    EXPECT_NEAR(list.meshes.get(0).world.m[0], 0.0, 1e-6);
    EXPECT_NEAR(std::fabs(list.meshes.get(0).world.m[2]), 1.0, 1e-6);
}

// The glow b = clamp(temperature × 0.002 − 0.1, 0, 1) colours the rod (b^2.4, b^4, b^8) at
// strength 4b in its additive list only.
TEST_F(power_drawing, the_fuel_rod_glows_by_its_temperature)
{
    auto definition = load("steam_nuclear_fuel_rod");
    auto rod = make_component<c_scene_vehicle_component_nuclear>(*definition);
    ASSERT_NE(rod, nullptr);
    const struct
    {
        float temperature;
        uint32_t color;
        float intensity;
    } rows[] = {
        {40.0f, 0xFF000000u, 0.0f},
        {300.0f, 0xFF000F30u, 2.0f},
        {550.0f, 0xFFFFFFFFu, 4.0f},
        {2000.0f, 0xFFFFFFFFu, 4.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.temperature);
        rod->temperature = row.temperature;
        c_mesh_render_list list;
        rod->draw(list, world, world, false, args);
        ASSERT_GT(list.meshes.size(), 0u);
        for (const mesh_draw_record& record : list.meshes)
        {
            EXPECT_EQ(record.material_class, uint32_t(mesh_draw_record::material_additive));
            EXPECT_EQ(record.colors[0], row.color);
            EXPECT_NEAR(record.intensity, row.intensity, 1e-5f);
        }
    }
}

} // namespace
