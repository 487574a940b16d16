#include "engine/net/c_network_message_sink.h"

void c_network_message_sink::push_component_damaged(uint32_t vehicle_id, const mm_vec3_s32& voxel_position,
                                                    int32_t damage_change, uint32_t body_index)
{
    component_damage_notice notice;
    notice.vehicle_id = vehicle_id;
    notice.voxel_position = voxel_position;
    notice.damage_change = damage_change;
    notice.body_index = body_index;
    component_damage_notices.push_back(notice);
}
