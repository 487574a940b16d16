/*
 * Adds to the shared scene object record a size, a target object named by id, a label, two numeric
 * kinds and two purchase flags, with zero, empty or false as their defaults.
 */
#include "game/world/c_scene_object_interactable.h"

void c_scene_object_interactable::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_vec3(node, "size", size, mm_vec3{});
    archive.serialise_string(node, "target_object_id", target_object_id, empty);
    archive.serialise_string(node, "label", label, empty);
    archive.serialise_u32(node, "use_case", use_case, 0);
    archive.serialise_u32(node, "interact_type", interact_type, 0);
    archive.serialise_bool(node, "is_purchased", is_purchased, false);
    archive.serialise_bool(node, "is_ignore_purchased", is_ignore_purchased, false);
}
