#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>

class c_scene_vehicle_body;
class c_scene_vehicle_component_modular_engine;
class manifold_network;

// Appends the port to the members unless it is one already, and points the port at the
// network; joining twice changes nothing.
template <class network_t, class slot_t>
void vehicle_network_add_slot(network_t& network, mm_queue<slot_t*>& members, slot_t* slot)
{
    for (slot_t* member : members)
    {
        if (member == slot)
            return;
    }
    members.push_back(slot);
    slot->island = &network;
}

// The networks of connected ports whose state a vehicle-state file keeps, one record per
// network. Each serialise moves the keys of its kind (all defaults 0); the caller decides
// whether the pass carries run-time state at all.

// Connected fluid ports and their shared contents.
class fluid_network
{
public:
    fluid_network() { volume.temp = 20.0f; }

    fluid_volume volume;
    // Summed member positions; the balance turns it into their mean world position.
    mm_vec3_f64 position_sum;
    mm_queue<c_vehicle_fluid_slot*> members;

    void add_slot(c_vehicle_fluid_slot* slot) { vehicle_network_add_slot(*this, members, slot); }

    // The child record "volume".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};

// A shaft: connected torque ports turning together.
class torque_network
{
public:
    // Rotations per second.
    float speed = 0.0f;
    float inertia = 1.0f;
    float total_inertia = 1.0f;
    mm_queue<c_vehicle_torque_slot*> members;
    float torque_in = 0.0f;
    float inertia_in = 0.0f;

    void add_slot(c_vehicle_torque_slot* slot) { vehicle_network_add_slot(*this, members, slot); }

    // "rps".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};

// Electric ports joined by the vehicle's electric links, and the charge they pool.
class electric_network
{
public:
    mm_queue<c_vehicle_electric_slot*> members;
    // The pooled store of the storing members.
    struct charge_pool
    {
        float weighted_capacity = 0.0f;
        float weighted_charge = 0.0f;
    };

    charge_pool pool;
    // The pool this network uses this tick (its own or another network's); null between ticks.
    charge_pool* active_pool = nullptr;

    void add_slot(c_vehicle_electric_slot* slot) { vehicle_network_add_slot(*this, members, slot); }
};

// Rope ports joined by the vehicle's rope links.
class rope_network
{
public:
    mm_queue<c_vehicle_rope_slot*> members;
    // Used by the rope components.
    uint32_t value_0 = 0;
    uint32_t value_1 = 0;

    void add_slot(c_vehicle_rope_slot* slot) { vehicle_network_add_slot(*this, members, slot); }
};

// The parts of a modular engine joined by their crankshaft couplings.
class engine_network
{
public:
    float crank_speed = 0.0f;
    float temperature = 0.0f;
    uint32_t fire_count = 0;
    // What the assembly gathers: the distinct cylinder groups of the member cylinders, the
    // members' count and mean voxel position, their body, the cylinder count and the summed
    // forces (1 plus each part's "engine_max_force", and its "engine_frictionless_force").
    mm_queue<manifold_network*> cylinder_groups;
    uint32_t member_count = 0;
    mm_vec3_f64 center;
    c_scene_vehicle_body* body = nullptr;
    uint32_t cylinder_count = 0;
    float max_force = 1.0f;
    float frictionless_force = 0.0f;
    // The running crank's sound and the sound its parts trigger; whoever gives the vehicle
    // its sounds binds them. The machine update drives both.
    looped_sound_instance running_sound;
    looped_sound_instance trigger_sound;
    float sound_level = 0.0f;
    float loudness = 0.0f;
    // Set by the parts during the tick; the machine update clears it.
    bool trigger = false;
    // Set while a shaft root holds the two sounds bound.
    uint8_t sounds_attached = 0;
    // One of the bank's explosion sounds, kept by the first shaft root that gets sounds.
    c_audio_sound explosion_sound;

    engine_network() = default;
    // Nothing of the vehicle may keep sounding once its network is gone.
    ~engine_network()
    {
        running_sound.stop();
        trigger_sound.stop();
    }

    // "rps", "fire", "temp".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};

// The parts of a modular engine joined by their manifold couplings.
class manifold_network
{
public:
    manifold_network()
    {
        coolant.temp = 20.0f;
    }

    fluid_volume coolant;
    float temperature = 20.0f;
    // What the assembly gathers: the member parts of "engine_module_type" 9, 28, 10 to 12
    // and 8, the members' count and mean voxel position, their body, and the volume the
    // cylinders give (1 plus 40 per cylinder cell), which divides the coolant.
    mm_queue<c_scene_vehicle_component_modular_engine*> parts_type_9;
    mm_queue<c_scene_vehicle_component_modular_engine*> parts_type_28;
    mm_queue<c_scene_vehicle_component_modular_engine*> parts_type_10_12;
    mm_queue<c_scene_vehicle_component_modular_engine*> parts_type_8;
    uint32_t member_count = 0;
    mm_vec3_f64 center;
    c_scene_vehicle_body* body = nullptr;
    float cylinder_volume = 1.0f;
    c_math_blend_value<float> ambient_temperature{20.0f, 16.0f, blend_mode_none, blend_curve_polynomial};
    // Two inputs the parts add to during the tick, and their sums of the tick before, which
    // the machine update latches.
    float input_a = 0.0f;
    float input_a_latched = 0.0f;
    float input_b = 0.0f;
    float input_b_latched = 0.0f;
    // 0 to 1; a hot manifold with sea water in its coolant wears and exchanges less heat.
    float wear = 0.0f;
    // Set when burning coolant raised its fire; cleared once the jacket is below 200.
    uint8_t coolant_ignited = 0;

    // "temp", then the child record "coolant".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};

// Steam parts joined by coal couplings, and the minerals they hold.
class coal_network
{
public:
    uint32_t capacity = 0;
    int32_t content = 0;
    int32_t iron = 0;
    int32_t alu = 0;
    int32_t gold = 0;
    int32_t gold_dirt = 0;
    int32_t uran = 0;
    int32_t i_iron = 0;
    int32_t i_steel = 0;
    int32_t i_alu = 0;
    int32_t i_gold_dirt = 0;
    int32_t i_gold = 0;
    int32_t i_uran = 0;

    // Resource kinds 0 to 11 (coal, iron, aluminium, gold ore, gold-rich dirt, uranium ore,
    // then the iron, steel, aluminium, impure gold, gold and uranium ingots) are the counts
    // from `content` to `i_uran` in that order.
    static constexpr int32_t kind_count = 12;
    // The count of a kind; 0 for a kind outside 0 to 11.
    int32_t get_count(int32_t kind) const;
    // Sets the count of a kind; a kind outside 0 to 11 changes nothing.
    void set_count(int32_t kind, int32_t value);
    // The sum of the twelve counts, wide enough that counts read from a file cannot overflow.
    int64_t get_total() const;

    // "content" to "i_uran".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};

// Steam parts joined by piston couplings.
class piston_network
{
public:
    // In turns, 0 to 1.
    float cam_rotation = 0.0f;
    float rotations_per_second = 0.0f;
    float force = 0.0f;

    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};

// Solid rockets that burn from one charge.
class rocket_fuel_network
{
public:
    float fuel_factor = 0.0f;
    uint32_t fuel_capacity = 0;
    uint32_t fuel_burned = 0;

    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};

// The saved networks of a vehicle, only with the run-time flag: each network as the child
// record "f_island_%u", "t_island_%u", "e_island_%u", "m_island_%u", "c_island_%u",
// "p_island_%u", "r_island_%u" (numbered from 0 per kind, in that order of kinds), left
// out when all its keys are 0. Reading restores the networks that exist by index; a
// missing element leaves its network as it was.
void vehicle_network_states_serialise(const vehicle_serialise_context& context, mm_document& document,
                                      mm_xml_node* node, mm_queue_owned<fluid_network>& fluid,
                                      mm_queue_owned<torque_network>& torque, mm_queue_owned<engine_network>& engine,
                                      mm_queue_owned<manifold_network>& manifold, mm_queue_owned<coal_network>& coal,
                                      mm_queue_owned<piston_network>& piston,
                                      mm_queue_owned<rocket_fuel_network>& rocket_fuel);
