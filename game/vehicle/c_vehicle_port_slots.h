#pragma once

#include "engine/foundation/mm_document.h"

#include <cstdint>

class c_scene_vehicle_component_base;
class component_logic_node_definition;
class fluid_network;
class electric_network;
class rope_network;

// The base of every port of a component.
class c_vehicle_slot_base
{
public:
    // Set while a link is attached to the port's node in the vehicle editor.
    uint32_t editor_connected = 0;
};

// A fluid port: what it asks of its network and what the network granted.
class c_vehicle_fluid_slot : public c_vehicle_slot_base
{
public:
    c_scene_vehicle_component_base* owner = nullptr;
    component_logic_node_definition* node = nullptr;
    fluid_network* island = nullptr;
    float demand = 0.0f;
    float flow = 0.0f;
    float flow_limit = 0.0f;
    float moved = 0.0f;

    // "editor_connected" (u32), "demand", "flow" (floats), all default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// An electric port: its EMP count and, for a store, its charge and capacity.
class c_vehicle_electric_slot : public c_vehicle_slot_base
{
public:
    c_scene_vehicle_component_base* owner = nullptr;
    component_logic_node_definition* node = nullptr;
    electric_network* island = nullptr;
    uint32_t emp = 0;
    uint32_t reserved = 0;
    bool is_storage = false;
    float island_charge = 0.0f;
    float charge = 0.0f;
    float capacity = 0.0f;

    // "editor_connected", "emp" (u32), "p_charge", "p_capacity" (floats), all default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// A rope port.
class c_vehicle_rope_slot : public c_vehicle_slot_base
{
public:
    c_scene_vehicle_component_base* owner = nullptr;
    component_logic_node_definition* node = nullptr;
    rope_network* island = nullptr;
    uint32_t value = 0;

    // "editor_connected" (u32, default 0).
    void serialise(mm_document& document, mm_xml_node* node);
};

// The port records as child elements. An electric port's element is always dropped when
// empty; a fluid port's when `drop_empty` is set (every owner sets it); the rope port's
// element is named "rope_slot".
void serialise_electric_slot(mm_document& document, mm_xml_node* parent, const char* key,
                             c_vehicle_electric_slot& slot);
void serialise_fluid_slot(mm_document& document, mm_xml_node* parent, const char* key, c_vehicle_fluid_slot& slot,
                          bool drop_empty);
void serialise_rope_slot(mm_document& document, mm_xml_node* parent, c_vehicle_rope_slot& slot);
