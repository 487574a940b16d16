#pragma once

#include "engine/foundation/serialise/mm_document.h"

#include <cstdint>

class c_scene_vehicle_component_base;
class component_logic_node_definition;
class fluid_network;
class torque_network;
class electric_network;
class rope_network;
struct fluid_volume;

class c_vehicle_logic_slot;
class c_vehicle_fluid_slot;
class c_vehicle_torque_slot;
class c_vehicle_electric_slot;
class c_vehicle_rope_slot;
class c_vehicle_sail_slot;

// The base of every port of a component. Ports are members of their component (or, for a
// microcontroller, owned by its port lists) and die with it; code tells their kinds apart
// through the six accessors, each of which returns the port only for its own kind.
class c_vehicle_slot_base
{
public:
    virtual c_vehicle_logic_slot* as_logic_slot() { return nullptr; }
    virtual c_vehicle_fluid_slot* as_fluid_slot() { return nullptr; }
    virtual c_vehicle_torque_slot* as_torque_slot() { return nullptr; }
    virtual c_vehicle_electric_slot* as_electric_slot() { return nullptr; }
    virtual c_vehicle_rope_slot* as_rope_slot() { return nullptr; }
    virtual c_vehicle_sail_slot* as_sail_slot() { return nullptr; }
    // Per-tick hook; the port kinds here have nothing to do.
    virtual void update() {}

    // The definition's node the port is bound to. Ahead of the flag below, so that a port's
    // first four-byte field takes the padding after the flag.
    const component_logic_node_definition* node = nullptr;
    // Set while a link is attached to the port's node in the vehicle editor.
    uint32_t editor_connected = 0;

protected:
    // Never deleted through the base: a port goes with its owner.
    virtual ~c_vehicle_slot_base() = default;
};

// A fluid port: what it asks of its network and what the network granted.
class c_vehicle_fluid_slot : public c_vehicle_slot_base
{
public:
    c_vehicle_fluid_slot* as_fluid_slot() override { return this; }

    c_scene_vehicle_component_base* owner = nullptr;
    fluid_network* island = nullptr;
    // The flow asked of the next balance: positive out of the network through this port.
    float demand = 0.0f;
    // The flow the last balance granted, consumed by the next exchange.
    float flow = 0.0f;
    // The last grant; the balance limits the next one against it.
    float flow_limit = 0.0f;
    // Volume moved by the last exchange, positive out of the port's network.
    float moved = 0.0f;

    bool is_connected() const { return island != nullptr; }
    // The network's pressure at a world point; 0 while not connected.
    float get_pressure(double x, double y, double z) const;
    // While connected: sets the demand and the flow and hands back the last grant.
    void set_demand_and_flow(float new_demand, float new_flow, float& out_last_flow);

    // An open end between the network and an outside store: moves the granted flow (never
    // more than `max_outflow` out, nor more than 1.0 in), and asks for the next flow from
    // the pressure difference, scaled by `openness` (0 to 1). Only fluid types whose bit is
    // set in `type_mask` move; `moved` receives what moved (the caller clears it).
    void flow_to_environment(double x, double y, double z, float max_outflow, fluid_volume& outside,
                             float outside_pressure, float openness, bool out_only, bool in_only,
                             uint32_t type_mask, fluid_volume& moved_volume);
    // A passage from this port (A) to port B of another network: moves what both grants
    // allow, and asks for the next flow from the pressure difference plus the head pressure
    // in favour of A to B. With `one_way` fluid only goes from A to B.
    void flow_to_slot(c_vehicle_fluid_slot& b, double ax, double ay, double az, double bx, double by, double bz,
                      float head_pressure, float openness, bool one_way, uint32_t type_mask,
                      fluid_volume& moved_volume);

    // "editor_connected" (u32), "demand", "flow" (floats), all default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// A torque port: the shaft speed its owner proposes and the network speed handed back.
class c_vehicle_torque_slot : public c_vehicle_slot_base
{
public:
    c_vehicle_torque_slot* as_torque_slot() override { return this; }

    // The inertia the owner adds to its network.
    float mass = 0.0f;
    c_scene_vehicle_component_base* owner = nullptr;
    torque_network* island = nullptr;
    // The port on the other side of a coupling inside the same owner (gearbox, clutch).
    c_vehicle_torque_slot* partner = nullptr;
    // The speed the owner proposes this tick.
    float demand = 0.0f;
    // The network speed handed back by the balance.
    float flow = 0.0f;
    // The network's total inertia, handed back with the speed.
    float island_mass = 0.0f;
    // Coupling strength towards the partner, 0 to 1.
    float factor = 1.0f;
    // Speed ratio towards the partner.
    float ratio = 1.0f;
    // A third factor, 1.0 unless the owner sets it (a steam turbine lifts its first port's).
    float torque_limit = 1.0f;

    // "editor_connected" (u32, 0), "mass", "demand", "flow" (0), "factor", "ratio" (1).
    void serialise(mm_document& document, mm_xml_node* node);
};

// An electric port: its EMP count and, for a store, its charge and capacity.
class c_vehicle_electric_slot : public c_vehicle_slot_base
{
public:
    // At this EMP count and above the port gets no supply.
    static constexpr uint32_t emp_blackout = 300;

    c_vehicle_electric_slot* as_electric_slot() override { return this; }

    // Ticks of electromagnetic pulse still to run. First, so that it takes the padding after
    // the base's flag.
    uint32_t emp = 0;
    c_scene_vehicle_component_base* owner = nullptr;
    electric_network* island = nullptr;
    // Set for storing components (batteries): the balance pools their charge.
    bool is_storage = false;
    // The network's pooled charge over its pooled capacity, after each balance.
    float island_charge = 0.0f;
    // A store's charge as a fraction of its capacity.
    float charge = 0.0f;
    float capacity = 0.0f;
    // A port of another electric network that this one pools its charge with, or null.
    c_vehicle_electric_slot* partner = nullptr;

    // 1.0 with the "infinite_batteries" game setting or `ignore`; otherwise the network's
    // charge, fading linearly to nothing as the EMP count rises from 0 to 300.
    float get_supply_factor(bool ignore) const;

    // "editor_connected", "emp" (u32), "p_charge", "p_capacity" (floats), all default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// A rope port.
class c_vehicle_rope_slot : public c_vehicle_slot_base
{
public:
    c_vehicle_rope_slot* as_rope_slot() override { return this; }

    c_scene_vehicle_component_base* owner = nullptr;
    rope_network* island = nullptr;
    uint32_t value = 0;

    // "editor_connected" (u32, default 0).
    void serialise(mm_document& document, mm_xml_node* node);
};

// A sail port: listed by its owner, joined into no network, never saved.
class c_vehicle_sail_slot : public c_vehicle_slot_base
{
public:
    c_vehicle_sail_slot* as_sail_slot() override { return this; }

    c_scene_vehicle_component_base* owner = nullptr;
    // No network kind takes sail ports; kept so every port kind has the same leading fields.
    void* island = nullptr;
    uint32_t value = 0;
};

// The port records as child elements. An electric port's element is always dropped when
// empty; a fluid port's when `drop_empty` is set (every owner sets it); the rope port's
// element is named "rope_slot".
void serialise_electric_slot(mm_document& document, mm_xml_node* parent, const char* key,
                             c_vehicle_electric_slot& slot);
void serialise_fluid_slot(mm_document& document, mm_xml_node* parent, const char* key, c_vehicle_fluid_slot& slot,
                          bool drop_empty);
void serialise_torque_slot(mm_document& document, mm_xml_node* parent, const char* key,
                           c_vehicle_torque_slot& slot);
void serialise_rope_slot(mm_document& document, mm_xml_node* parent, c_vehicle_rope_slot& slot);
