/*
 * Compares the world's forest fires with the fires already reported and tells the scripts about
 * the differences. Burnt-out fires are reported out and removed first, then large unreported ones
 * are added, with the saved `tracked_fires` list as the memory between ticks.
 */
#include "game/world/addons/c_playlist_list.h"

#include "game/world/addons/c_script_operators_base.h"
#include "game/world/trees/forest_fire_record.h"

namespace
{

// A fire is worth a mission once it has spread beyond a few trees.
constexpr uint32_t reported_above_burning_trees = 5;

// The saved record keeps the id's low 32 bits.
bool is_reported(const mission_global_state& globals, uint64_t objective_id)
{
    // Only the low 32 bits count, so ids 5 and 0x100000005 are the same fire here.
    for (const tracked_fire* fire : globals.tracked_fires)
        if (fire->objective_id == uint32_t(objective_id))
            return true;
    return false;
}

} // namespace

void c_playlist_list::tick(mm_file_system* files, const forest_fire_list& fires, c_script_operators_base& operators)
{
    if (!workshop_pending.empty() && files != nullptr)
        load_workshop_results(*files);

    mm_queue_owned<tracked_fire>& reported = mission_globals.tracked_fires;
    // The index stays put after a removal, so the entry that moves into the gap is examined too.
    for (uint32_t i = 0; i < reported.size();)
    {
        const tracked_fire& fire = *reported.get(i);
        const forest_fire_record* record = fires.find(fire.objective_id);
        // A fire the world no longer lists may come back: it stays reported.
        if (record == nullptr || record->burning_tree_count != 0)
        {
            ++i;
            continue;
        }
        // Copied out because `fire` refers to the entry about to be removed.
        const mm_vec3_f64 centre = fire.world_pos;
        const uint32_t objective_id = fire.objective_id;
        reported.remove_at(i);
        operators.on_forest_fire_extinguished(0, centre, int32_t(objective_id));
    }

    for (const forest_fire_record& record : fires.records)
    {
        // Five burning trees are not reported, six are. Once reported, a fire shrinking to three
        // stays tracked until none burn.
        if (record.burning_tree_count <= reported_above_burning_trees ||
            is_reported(mission_globals, record.objective_id))
            continue;
        auto* fire = new tracked_fire;
        fire->objective_id = uint32_t(record.objective_id);
        // The centre is fixed now, and the later extinguished report uses it even if the box has
        // changed: x from -10 to 30 gives 10.
        fire->world_pos = {(record.box_min.x + record.box_max.x) / 2.0, (record.box_min.y + record.box_max.y) / 2.0,
                           (record.box_min.z + record.box_max.z) / 2.0};
        reported.push_back_owned(fire);
        operators.on_forest_fire_spawned(0, fire->world_pos, int32_t(fire->objective_id));
    }
}
