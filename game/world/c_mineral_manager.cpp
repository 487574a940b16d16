/*
 * Saves and loads the world's mineral rocks as one list. The defaults passed here repeat the
 * initial values in the class, so the two must change together.
 */
#include "game/world/c_mineral_manager.h"

void c_mineral_rock::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_mat4_f64 identity;
    document.serialise_mat4_f64(node, "transform", transform, identity);
    document.serialise_enum(node, "type", type, 0);
    document.serialise_u32(node, "count", count, 100u);
    document.serialise_float(node, "cooldown", cooldown, 120.0f);
}

void c_mineral_manager::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "minerals", "r", rocks);
}
