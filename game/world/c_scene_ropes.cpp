/*
 * Saves the world's ropes from the outside in: two lists, each rope in them, and for each rope its
 * two anchors.
 */
#include "game/world/c_scene_ropes.h"

void rope_anchor::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_s32 origin;
    // These fields take 4 + 4 + 12 bytes, the 20 per anchor that c_rope::min_binary_size counts,
    // so a new field must raise it.
    document.serialise_u32(node, "vehicle_id", vehicle_id, 0u);
    document.serialise_u32(node, "body_id", body_id, 0u);
    document.serialise_vec3_s32(node, "voxel_pos", voxel_pos, origin);
}

void c_rope::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_child(node, "anchor_a", anchor_a);
    document.serialise_child(node, "anchor_b", anchor_b);
}

void c_scene_ropes::serialise(mm_document& document, mm_xml_node* node)
{
    // Both lists name their elements "r"; only the enclosing list tells an active rope from a
    // waiting one.
    document.serialise_queue(node, "inactive_ropes", "r", inactive_ropes);
    document.serialise_queue(node, "active_ropes", "r", active_ropes);
}
