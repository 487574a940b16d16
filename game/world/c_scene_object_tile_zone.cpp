/*
 * Passes a zone's box, its outer scale and offset, its type and its two reverb values through a
 * tile record, after the base class's keys.
 */
#include "game/world/c_scene_object_tile_zone.h"

void c_scene_object_tile_zone::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_vec3(node, "size", size, mm_vec3{});
    // The scale's default is 0, not 1, so a scale of 1, 1, 1 is written in full.
    archive.serialise_vec3(node, "outer_scale", outer_scale, mm_vec3{});
    archive.serialise_vec3(node, "outer_offset", outer_offset, mm_vec3{});
    archive.serialise_int(node, "zone_type", zone_type, 0);
    archive.serialise_float(node, "audio_reverb_gain", audio_reverb_gain, 0.0f);
    archive.serialise_float(node, "audio_reverb_amount", audio_reverb_amount, 0.0f);
}
