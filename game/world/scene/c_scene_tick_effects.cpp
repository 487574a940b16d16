/*
 * Hands the tick's effect records first to vehicle blocks, then to trees, and reports component
 * damage to scripts. Both fire steps read effect_batch.records and the second empties it, so the
 * blocks must get theirs first.
 */
#include "game/world/scene/c_scene.h"

#include "game/world/addons/c_script_operators_base.h"

void c_scene::hand_effect_records_to_blocks()
{
    for (const effect_batch_record& record : effect_batch.records)
        vehicles.ignite_block_at_world_point(record.vehicle_id, record.body_index, record.position);
}

// Clients call this too, only for the clear: records left behind would ignite the same blocks
// again next tick.
void c_scene::spread_fire_from_effect_records(bool host)
{
    if (host)
        for (const effect_batch_record& record : effect_batch.records)
            trees.spread_fire_from(&tick_players, &particles.forest_fire_lists, record.position);
    // The batch collects afresh for the next tick.
    effect_batch.records.clear();
}

// Runs after vehicles.tick, which takes tick_players as its message sink, so notices added there
// go out in the same tick.
void c_scene::dispatch_component_damage(bool host, c_script_operators_base* script_operators)
{
    if (host && script_operators != nullptr)
        for (const component_damage_notice& notice : tick_players.component_damage_notices)
            if (notice.damage_change != 0)
                script_operators->on_vehicle_damaged(notice.vehicle_id, notice.damage_change,
                                                     notice.voxel_position, notice.body_index);
    // A client's own damage replays the host's contacts and fires: it tells nobody.
    tick_players.component_damage_notices.clear();
}
