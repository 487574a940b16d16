/*
 * Saves and loads the tracked fires as one list, where each fire names its own fields and gives
 * zero as the default for each.
 */
#include "game/world/addons/mission_global_state.h"

void tracked_fire::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec2_s32 origin;
    static const mm_vec3_f64 zero;
    document.serialise_vec2_s32(node, "pos", pos, origin);
    document.serialise_vec3_f64(node, "world_pos", world_pos, zero);
    document.serialise_u32(node, "objective_id", objective_id, 0u);
}

void mission_global_state::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "tracked_fires", "f", tracked_fires);
}
