/*
 * Puts the listed ports back to known values and keeps the electric pulse counts. Each function
 * walks the lists by index and writes through the stored pointers, so the lists themselves do not
 * change. Both reset and detach_networks null the island pointers, but only reset touches the
 * logic ports, and it leaves a fluid demand of 1.0 where detach_networks leaves 0. Neither changes
 * a pulse count.
 */
#include "game/vehicle/framework/ports/component_port_lists.h"

#include <cstdint>

void component_port_lists::reset()
{
    for (uint32_t i = 0; i < logic.size(); ++i)
    {
        logic.get(i)->reset();
        logic.get(i)->clear_connections();
    }
    for (uint32_t i = 0; i < fluid.size(); ++i)
    {
        c_vehicle_fluid_slot& port = *fluid.get(i);
        port.island = nullptr;
        port.demand = 1.0f;
        port.flow = 0.0f;
    }
    for (uint32_t i = 0; i < torque.size(); ++i)
    {
        c_vehicle_torque_slot& port = *torque.get(i);
        port.island = nullptr;
        port.mass = 0.0f;
        port.demand = 0.0f;
        port.flow = 0.0f;
        port.island_mass = 0.0f;
        // The partner is the block's own pairing, made once when its nodes are bound: a
        // reset that dropped it would leave a gearbox or turbine uncoupled for good.
        port.factor = 1.0f;
        port.ratio = 1.0f;
    }
    for (uint32_t i = 0; i < electric.size(); ++i)
        electric.get(i)->island = nullptr;
    for (uint32_t i = 0; i < rope.size(); ++i)
        rope.get(i)->island = nullptr;
    for (uint32_t i = 0; i < sail.size(); ++i)
        sail.get(i)->island = nullptr;
}

void component_port_lists::detach_networks()
{
    for (uint32_t i = 0; i < fluid.size(); ++i)
    {
        c_vehicle_fluid_slot& port = *fluid.get(i);
        port.island = nullptr;
        port.demand = 0.0f;
        port.flow = 0.0f;
    }
    for (uint32_t i = 0; i < torque.size(); ++i)
    {
        c_vehicle_torque_slot& port = *torque.get(i);
        // Unlike in reset, island_mass, factor and ratio keep their values here.
        port.island = nullptr;
        port.mass = 0.0f;
        port.demand = 0.0f;
        port.flow = 0.0f;
    }
    for (uint32_t i = 0; i < electric.size(); ++i)
        electric.get(i)->island = nullptr;
    for (uint32_t i = 0; i < rope.size(); ++i)
        rope.get(i)->island = nullptr;
    for (uint32_t i = 0; i < sail.size(); ++i)
        sail.get(i)->island = nullptr;
}

void component_port_lists::count_down_emp()
{
    for (uint32_t i = 0; i < electric.size(); ++i)
    {
        c_vehicle_electric_slot& port = *electric.get(i);
        // The count is unsigned, so lowering it from 0 would wrap to its maximum.
        if (port.emp != 0)
            --port.emp;
    }
}

void component_port_lists::add_emp(uint32_t ticks)
{
    for (uint32_t i = 0; i < electric.size(); ++i)
    {
        // Saturates: a wrapped count would end the blackout at once.
        uint32_t& emp = electric.get(i)->emp;
        // The test subtracts so that it cannot overflow itself: with emp 5 below the maximum, 10
        // ticks exceed the room of 5 and the count stops at the maximum.
        emp = ticks > UINT32_MAX - emp ? UINT32_MAX : emp + ticks;
    }
}
