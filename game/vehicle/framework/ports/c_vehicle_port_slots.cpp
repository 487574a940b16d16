/*
 * Saves and loads the ports of a component and holds the small rules for feeding a fluid port and
 * reading an electric port's supply. Each port writes its own fields, and the free functions wrap
 * a port in a child element under the owner's key. Links to owners, islands and partners are not
 * serialised here, nor are values such as island_charge and flow_limit.
 */
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include "game/services/game_rules/game_settings.h"

#include <algorithm>

void c_vehicle_fluid_slot::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "editor_connected", editor_connected, 0);
    document.serialise_float(node, "demand", demand, 0.0f);
    document.serialise_float(node, "flow", flow, 0.0f);
}

void c_vehicle_fluid_slot::set_demand_and_flow(float new_demand, float new_flow, float& out_last_flow)
{
    // An unconnected port keeps its old demand and flow and leaves out_last_flow untouched, so the
    // caller must give that variable a value beforehand.
    if (!is_connected())
        return;
    demand = new_demand;
    flow = new_flow;
    // This is the stored grant in flow_limit, not the flow written just above.
    out_last_flow = flow_limit;
}

void c_vehicle_torque_slot::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "editor_connected", editor_connected, 0);
    document.serialise_float(node, "mass", mass, 0.0f);
    document.serialise_float(node, "demand", demand, 0.0f);
    document.serialise_float(node, "flow", flow, 0.0f);
    // Factor and ratio default to 1, matching their member initialisers, so a record without them
    // loads as a full-strength, one-to-one coupling.
    document.serialise_float(node, "factor", factor, 1.0f);
    document.serialise_float(node, "ratio", ratio, 1.0f);
}

float c_vehicle_electric_slot::get_supply_factor(bool ignore) const
{
    if (ignore || game_settings_get_game_mode_settings().infinite_batteries)
        return 1.0f;
    // In floating point from the unsigned count, so counts past 300 give 0, not a wrap.
    float emp_term = std::max(0.0f, (float(emp_blackout) - float(emp)) / float(emp_blackout));
    // With emp at 75 the first term is (300 - 75) / 300 = 0.75, and an island_charge of 0.8 then
    // gives a supply of 0.6.
    return emp_term * island_charge;
}

void c_vehicle_electric_slot::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "editor_connected", editor_connected, 0);
    document.serialise_u32(node, "emp", emp, 0);
    // The port's own charge is stored, not the pooled island_charge, which is set after each
    // balance.
    document.serialise_float(node, "p_charge", charge, 0.0f);
    document.serialise_float(node, "p_capacity", capacity, 0.0f);
}

void c_vehicle_rope_slot::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "editor_connected", editor_connected, 0);
}

void serialise_electric_slot(mm_document& document, mm_xml_node* parent, const char* key,
                             c_vehicle_electric_slot& slot)
{
    document.serialise_child(parent, key, slot);
}

void serialise_fluid_slot(mm_document& document, mm_xml_node* parent, const char* key, c_vehicle_fluid_slot& slot,
                          bool drop_empty)
{
    document.serialise_child(parent, key, slot, drop_empty);
}

void serialise_torque_slot(mm_document& document, mm_xml_node* parent, const char* key,
                           c_vehicle_torque_slot& slot)
{
    document.serialise_child(parent, key, slot);
}

void serialise_rope_slot(mm_document& document, mm_xml_node* parent, c_vehicle_rope_slot& slot)
{
    document.serialise_child(parent, "rope_slot", slot);
}
