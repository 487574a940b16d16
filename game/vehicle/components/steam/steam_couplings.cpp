#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "game/vehicle/definitions/component_definition.h"

#include <span>

// The coupling points of each kind: piston cranks join through "steam_piston", the bulk
// blocks share a pool through "coal", and a train engine takes every entry of its
// definition (its "train" joints to the wheel set among them).

namespace
{

struct coupling_entry
{
    const char* type;
    const char* name;
    int32_t gender;
};

constexpr coupling_entry piston_entries[] = {{"steam_piston", "a", 0}, {"steam_piston", "b", 0}};
constexpr coupling_entry coal_furnace_entries[] = {{"coal", "in", 2}};
constexpr coupling_entry hopper_entries[] = {
    {"coal", "x+", 0}, {"coal", "x-", 0}, {"coal", "y-", 0}, {"coal", "z+", 0}, {"coal", "z-", 0}};
constexpr coupling_entry dispenser_entries[] = {{"coal", "in", 2}, {"coal", "out", 1}};
constexpr coupling_entry duct_entries[] = {{"coal", "x+", 0}, {"coal", "x-", 0}, {"coal", "y+", 0},
                                           {"coal", "y-", 0}, {"coal", "z+", 0}, {"coal", "z-", 0}};
constexpr coupling_entry drill_entries[] = {{"coal", "out", 1}};

std::span<const coupling_entry> entries_of(int32_t kind)
{
    using steam = c_scene_vehicle_component_steam;
    switch (kind)
    {
    case steam::steam_piston:
        return piston_entries;
    case steam::steam_coal_furnace:
        return coal_furnace_entries;
    case steam::steam_hopper:
        return hopper_entries;
    case steam::steam_dispenser:
        return dispenser_entries;
    case steam::steam_duct:
    case steam::steam_smelter:
        return duct_entries;
    case steam::steam_drill:
        return drill_entries;
    default:
        return {};
    }
}

} // namespace

void c_scene_vehicle_component_steam::build_couplings()
{
    if (get_kind() == steam_train_engine)
    {
        build_coupling_records(definition, coupling_records, couplings);
        return;
    }
    couplings.clear();
    coupling_records.clear();
    if (definition == nullptr)
        return;
    for (const coupling_entry& entry : entries_of(get_kind()))
    {
        auto* record = new c_vehicle_component_coupling();
        // A missing entry leaves a record that matching never joins.
        record->definition = definition->find_coupling(entry.type, entry.name, entry.gender);
        coupling_records.push_back_owned(record);
        couplings.push_back(record);
    }
}
