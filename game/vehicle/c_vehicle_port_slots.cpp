/*
 * Saves the port state that has to outlast a session and wraps each record in a child element of
 * its owner. Pointers to owner, node and island are left out, so a read does not restore them.
 */
#include "game/vehicle/c_vehicle_port_slots.h"

void c_vehicle_fluid_slot::serialise(mm_document& document, mm_xml_node* node)
{
    // The fields flow_limit and moved are not saved, so a read leaves them untouched.
    document.serialise_u32(node, "editor_connected", editor_connected, 0);
    document.serialise_float(node, "demand", demand, 0.0f);
    document.serialise_float(node, "flow", flow, 0.0f);
}

void c_vehicle_electric_slot::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "editor_connected", editor_connected, 0);
    // Saved so that a pulse still counting down carries on after a load.
    document.serialise_u32(node, "emp", emp, 0);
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

void serialise_rope_slot(mm_document& document, mm_xml_node* parent, c_vehicle_rope_slot& slot)
{
    // The key is fixed, so two rope ports under one parent would share a name.
    document.serialise_child(parent, "rope_slot", slot);
}
