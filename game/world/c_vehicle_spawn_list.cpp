/*
 * Saves the list of spawned vehicles: a counter, then one record per vehicle, each holding its
 * transponders.
 */
#include "game/world/c_vehicle_spawn_list.h"

void active_transponder::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_s32 origin;
    static const mm_vec3_f64 zero;
    document.serialise_u32(node, "vehicle_global_id", vehicle_global_id, 0u);
    document.serialise_u32(node, "body_id", body_id, 0u);
    // The voxel and the position in doubles are stored side by side; neither is worked out from
    // the other here.
    document.serialise_vec3_s32(node, "voxel_position", voxel_position, origin);
    document.serialise_bool(node, "is_transmitting", is_transmitting, false);
    document.serialise_vec3_f64(node, "position", position, zero);
}

void c_vehicle_spawn_record::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "active_transponders", "transponder", active_transponders);
}

void c_vehicle_spawn_list::serialise(mm_document& document, mm_xml_node* node)
{
    // The counter is stored on its own and not derived from the number of records, so the two may
    // differ after loading.
    document.serialise_u32(node, "vehicle_counter", vehicle_counter, 0u);
    document.serialise_queue(node, "vehicle_data", "vehicle", records);
}
