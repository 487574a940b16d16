/*
 * Saves what a character holds on to as named child records. Each attachment writes its id and its
 * flag with a default, and the character record strings seven of them together in a fixed order.
 */
#include "engine/net/records/c_character_attachments.h"

void c_scene_object_attachment::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "scene_object_id", scene_object_id, 0u);
    document.serialise_bool(node, "is_attached", is_attached, false);
}

void c_vehicle_attachment::serialise(mm_document& document, mm_xml_node* node)
{
    // The default for the voxel position, shared by every call.
    static const mm_vec3_s32 origin;
    // In binary the fields add up to 4 + 4 + 12 + 1 = 21 bytes.
    document.serialise_u32(node, "vehicle_id", vehicle_id, 0u);
    document.serialise_u32(node, "body_index", body_index, 0u);
    document.serialise_vec3_s32(node, "voxel_position", voxel_position, origin);
    document.serialise_bool(node, "is_attached", is_attached, false);
}

void c_character_attachments::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_child(node, "attachment_carrying_object", carrying_object);
    document.serialise_child(node, "attachment_scene_ladder", scene_ladder);
    document.serialise_child(node, "attachment_vehicle_seat", vehicle_seat);
    document.serialise_child(node, "attachment_vehicle_ladder", vehicle_ladder);
    document.serialise_child(node, "attachment_vehicle_handle_left", vehicle_handle_left);
    document.serialise_child(node, "attachment_vehicle_handle_right", vehicle_handle_right);
    // The animal comes last here although it is declared third in the class; the binary form
    // follows this order, not the declaration.
    document.serialise_child(node, "attachment_animal", animal);
}
