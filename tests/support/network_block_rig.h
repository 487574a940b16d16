#pragma once

#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/vehicle_block_rig.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Which definition key chooses a block class's kind, and its component type; each rig's
// header gives it for its class.
template <class component_t>
struct network_block_kind;

// Blocks of one class on one body in real Bullet, their ports joined to networks a group
// owns and balances each tick as a vehicle does: balance, shaft speeds and charge levels, the
// blocks' ticks, then the charge back to the stores.
template <class component_t>
class network_block_rig
{
public:
    // The nodes a test definition places, in the order the block binds them.
    struct nodes
    {
        int fluids = 0;
        int number_outputs = 0;
        bool on_off_input = false;
        int number_inputs = 0;
        bool electric = false;
        bool torque = false;
        // Torque nodes after the first.
        int more_torques = 0;
    };

    network_block_rig() { game_settings_get_game_mode_settings().infinite_batteries = false; }

    // A definition of the kind over `cells` (voxels along x from the origin), with the nodes.
    component_definition& define(int32_t kind, const nodes& with, int32_t cells = 1, uint8_t mirror_flags = 0)
    {
        auto definition = make_test_definition({{0, 0, 0}}, {}, network_block_kind<component_t>::type);
        for (int32_t i = 1; i < cells; ++i)
            definition->voxels.emplace_back()->position = {i % 4, (i / 4) % 4, i / 16};
        (*definition).*network_block_kind<component_t>::field = kind;
        definition->mirror_flags = mirror_flags;
        for (int i = 0; i < with.fluids; ++i)
            add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_fluid);
        for (int i = 0; i < with.number_outputs; ++i)
            add_test_logic_node(*definition, logic_node_mode_output, logic_node_type_number);
        if (with.on_off_input)
            add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_on_off);
        for (int i = 0; i < with.number_inputs; ++i)
            add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_number);
        if (with.electric)
            add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_electric);
        if (with.torque)
            add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_torque);
        for (int i = 0; i < with.more_torques; ++i)
            add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_torque);
        definitions.push_back(std::move(definition));
        return *definitions.back();
    }

    component_t* add(const component_definition& definition, const mm_vec3_s32& voxel = {})
    {
        component_t* block = rig.add<component_t>(definition, voxel);
        blocks.push_back(block);
        return block;
    }

    // A network holding the amounts (type, units) at the temperature.
    fluid_network& network(std::initializer_list<std::pair<uint32_t, float>> contents = {}, float temperature = 20.0f)
    {
        auto* made = new fluid_network;
        for (const auto& [type, amount] : contents)
            made->volume.vol[type] += amount;
        made->volume.update_total();
        made->volume.temp = temperature;
        group.fluid_networks.push_back_owned(made);
        return *made;
    }
    static void join(fluid_network& network, c_vehicle_fluid_slot& port) { network.add_slot(&port); }

    // A wire with a store of the charge (0 to 1) and the block's port on it.
    electric_network& wire(c_vehicle_electric_slot& port, float charge)
    {
        auto* made = new electric_network;
        group.electric_networks.push_back_owned(made);
        auto& store = stores.emplace_back(std::make_unique<c_vehicle_electric_slot>());
        store->is_storage = true;
        store->capacity = 1.0f;
        store->charge = charge;
        made->add_slot(store.get());
        made->add_slot(&port);
        return *made;
    }
    c_vehicle_electric_slot& store(uint32_t index = 0) { return *stores[index]; }

    // A shaft turning at `speed` with the port on it.
    torque_network& shaft(c_vehicle_torque_slot& port, float speed)
    {
        auto* made = new torque_network;
        made->speed = speed;
        group.torque_networks.push_back_owned(made);
        made->add_slot(&port);
        return *made;
    }

    void tick(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            group.balance_networks();
            group.finish_network_balance();
            for (component_t* block : blocks)
                block->update(rig.update_args);
            group.return_electric_charge();
            ++rig.world.clock.ticks;
        }
    }

    scoped_game_settings kept_settings;
    // Outlive the blocks made of them.
    std::vector<std::unique_ptr<component_definition>> definitions;
    vehicle_block_rig rig;
    std::vector<std::unique_ptr<c_vehicle_electric_slot>> stores;
    // Declared after the blocks' body: the networks go first.
    c_scene_vehicle_group group;
    std::vector<component_t*> blocks;
};
