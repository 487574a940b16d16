/*
 * Moves the saved state of a vehicle's networks to or from a document.
 * vehicle_network_states_serialise goes through the kinds of network and gives each network a
 * numbered child record, in which the network's own serialise handles its keys. Records are
 * matched by index alone, so the networks must already be built, in the same order as when saved,
 * before a state is read. The coal counts can also be reached by kind number, through one table
 * shared by reading and writing.
 */
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "engine/foundation/text/mm_c_locale.h"

namespace
{

template <class network_t>
void serialise_networks(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node,
                        const char* key_format, mm_queue_owned<network_t>& networks)
{
    for (uint32_t i = 0, n = networks.size(); i < n; ++i)
    {
        // The longest key is a nine-character prefix, ten digits and the terminator, 20 bytes in
        // all.
        char key[32];
        mm_c_snprintf(key, sizeof key, key_format, i);
        network_t& network = **networks.at(i);
        document.serialise_child_with(node, key, true, [&](mm_document& doc, mm_xml_node* element) {
            network.serialise(context, doc, element);
        });
    }
}

} // namespace

// position_sum is left out, since the balance computes it afresh on each run.
void fluid_network::serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node)
{
    serialise_fluid_volume(context, document, node, "volume", volume, true);
}

// Only the speed needs keeping: the balance builds the inertia again from the members' masses.
void torque_network::serialise(const vehicle_serialise_context&, mm_document& document, mm_xml_node* node)
{
    document.serialise_float(node, "rps", speed, 0.0f);
}

void engine_network::serialise(const vehicle_serialise_context&, mm_document& document, mm_xml_node* node)
{
    document.serialise_float(node, "rps", crank_speed, 0.0f);
    document.serialise_u32(node, "fire", fire_count, 0);
    document.serialise_float(node, "temp", temperature, 0.0f);
}

void manifold_network::serialise(const vehicle_serialise_context& context, mm_document& document,
                                 mm_xml_node* node)
{
    document.serialise_float(node, "temp", temperature, 0.0f);
    serialise_fluid_volume(context, document, node, "coolant", coolant, true);
}

namespace
{

// The counts in resource-kind order.
template <class network_t>
auto* coal_network_count_field(network_t& network, int32_t kind)
{
    // The pointer type follows the constness of the network, so the const getter and the setter
    // can share this table. An entry's position is its kind number: kind 2 is alu, and kind 9 is
    // i_gold_dirt, ahead of i_gold at 10. Swapping entries would still compile but change what a
    // kind number means.
    decltype(&network.content) fields[coal_network::kind_count] = {
        &network.content, &network.iron,    &network.alu,   &network.gold,        &network.gold_dirt, &network.uran,
        &network.i_iron,  &network.i_steel, &network.i_alu, &network.i_gold_dirt, &network.i_gold,    &network.i_uran};
    return kind >= 0 && kind < coal_network::kind_count ? fields[kind] : nullptr;
}

} // namespace

int32_t coal_network::get_count(int32_t kind) const
{
    const int32_t* field = coal_network_count_field(*this, kind);
    return field != nullptr ? *field : 0;
}

void coal_network::set_count(int32_t kind, int32_t value)
{
    if (int32_t* field = coal_network_count_field(*this, kind))
        *field = value;
}

int64_t coal_network::get_total() const
{
    int64_t total = 0;
    // Goes through get_count, so the table stays the one place that ties kinds to fields. A
    // negative count lowers the total.
    for (int32_t kind = 0; kind < kind_count; ++kind)
        total += get_count(kind);
    return total;
}

// Tests the flag itself as well, so the counts stay out of the pass even when this is called
// directly. capacity is not among the keys.
void coal_network::serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node)
{
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    document.serialise_int(node, "content", content, 0);
    document.serialise_int(node, "iron", iron, 0);
    document.serialise_int(node, "alu", alu, 0);
    document.serialise_int(node, "gold", gold, 0);
    document.serialise_int(node, "gold_dirt", gold_dirt, 0);
    document.serialise_int(node, "uran", uran, 0);
    document.serialise_int(node, "i_iron", i_iron, 0);
    document.serialise_int(node, "i_steel", i_steel, 0);
    document.serialise_int(node, "i_alu", i_alu, 0);
    document.serialise_int(node, "i_gold_dirt", i_gold_dirt, 0);
    document.serialise_int(node, "i_gold", i_gold, 0);
    document.serialise_int(node, "i_uran", i_uran, 0);
}

// These are the network's three fields, so its whole state passes through the record.
void piston_network::serialise(const vehicle_serialise_context&, mm_document& document, mm_xml_node* node)
{
    document.serialise_float(node, "cam_rotation", cam_rotation, 0.0f);
    document.serialise_float(node, "rotations_per_second", rotations_per_second, 0.0f);
    document.serialise_float(node, "force", force, 0.0f);
}

void rocket_fuel_network::serialise(const vehicle_serialise_context&, mm_document& document, mm_xml_node* node)
{
    document.serialise_float(node, "fuel_factor", fuel_factor, 0.0f);
    document.serialise_u32(node, "fuel_capacity", fuel_capacity, 0);
    document.serialise_u32(node, "fuel_burned", fuel_burned, 0);
}

void vehicle_network_states_serialise(const vehicle_serialise_context& context, mm_document& document,
                                      mm_xml_node* node, mm_queue_owned<fluid_network>& fluid,
                                      mm_queue_owned<torque_network>& torque, mm_queue_owned<engine_network>& engine,
                                      mm_queue_owned<manifold_network>& manifold, mm_queue_owned<coal_network>& coal,
                                      mm_queue_owned<piston_network>& piston,
                                      mm_queue_owned<rocket_fuel_network>& rocket_fuel)
{
    // Without the flag no child record is opened, and the networks keep their values.
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    // The prefixes keep the kinds apart under one parent node. They are part of the saved form:
    // with a changed prefix, records stored under the old one would no longer be found.
    serialise_networks(context, document, node, "f_island_%u", fluid);
    serialise_networks(context, document, node, "t_island_%u", torque);
    serialise_networks(context, document, node, "e_island_%u", engine);
    serialise_networks(context, document, node, "m_island_%u", manifold);
    serialise_networks(context, document, node, "c_island_%u", coal);
    serialise_networks(context, document, node, "p_island_%u", piston);
    serialise_networks(context, document, node, "r_island_%u", rocket_fuel);
}
