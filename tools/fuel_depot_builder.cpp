#include "tools/fuel_depot_builder.h"

namespace
{

// In voxels of 0.25 m: the hook on the ground, the tank (two cells tall) standing on it with
// its piped bottom face on the hook's piped top, the hose store beside them.
constexpr mm_vec3_s32 depot_hook_at = {0, 0, 0};
constexpr mm_vec3_s32 depot_tank_at = {0, 1, 0};
constexpr mm_vec3_s32 depot_hose_store_at = {1, 0, 0};

} // namespace

bool build_fuel_depot(boat_builder& depot)
{
    // The hook of the hose's kind (1).
    if (!depot.load({"fluid_tank_small", "rope_hook_composite", "inventory_equipment_hose"}))
        return false;
    depot.place("rope_hook_composite", depot_hook_at);
    depot.place("fluid_tank_small", depot_tank_at);
    depot.place("inventory_equipment_hose", depot_hose_store_at);
    return !depot.failed;
}
