/*
 * Carries the settings of five logic kinds between their fields and a tile record. Each method
 * runs the base class first, then hands the archive its own fields by reference, with a key and a
 * default, so one body serves both loading and saving. Targets travel as id texts, and nothing
 * here looks them up, so a target need not exist yet when its record is read. The keys are the
 * link to tile files already saved: renaming one cuts off the values stored under it.
 */
#include "game/world/c_scene_object_logic.h"

#include <cstdio>

namespace
{

// The default for each text key in this source; the unnamed namespace keeps so common a name from
// clashing with others.
const mm_string empty;

} // namespace

void c_scene_object_logic_two_pos::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_string(node, "target_a", target_a, empty);
    archive.serialise_string(node, "target_b", target_b, empty);
    archive.serialise_string(node, "target_movable", target_movable, empty);
    archive.serialise_string(node, "target_triggered", target_triggered, empty);
    // The pose index and factor are state rather than settings; storing them lets a mover resume
    // part of the way instead of at 0.
    archive.serialise_u32(node, "pos_index", pos_index, 0);
    archive.serialise_float(node, "pos_factor", pos_factor, 0.0f);
    archive.serialise_u32(node, "anim_duration", anim_duration, 0);
    archive.serialise_u32(node, "anim_delay", anim_delay, 0);
    archive.serialise_u32(node, "anim_delay_back", anim_delay_back, 0);
    archive.serialise_bool(node, "is_on", is_on, false);
    archive.serialise_int(node, "behavior", behavior, 0);
}

void c_scene_object_logic_light::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_string(node, "target", target, empty);
    archive.serialise_bool(node, "is_on", is_on, false);
    archive.serialise_bool(node, "is_flashing", is_flashing, false);
    // The durations are passed whatever is_flashing says, so switching the flashing off does not
    // lose them.
    archive.serialise_u32(node, "flicker_duration", flicker_duration, 0);
    archive.serialise_u32(node, "flash_on_duration", flash_on_duration, 0);
    archive.serialise_u32(node, "flash_off_duration", flash_off_duration, 0);
}

void c_scene_object_logic_rotation::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_string(node, "target", target, empty);
    archive.serialise_vec3(node, "delta_rotation", delta_rotation, mm_vec3{});
    archive.serialise_bool(node, "is_on", is_on, false);
    archive.serialise_bool(node, "is_use_wind_speed", is_use_wind_speed, false);
}

void c_scene_object_logic_multi_switch::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    // The slot number is part of the key, so gaps survive: with only slots 0 and 3 filled,
    // "target_id_0" and "target_id_3" carry texts and the others stay at the empty default.
    // Raising target_count adds keys without moving the old ones.
    for (int i = 0; i < target_count; ++i)
    {
        // "target_id_" takes 10 characters, so "target_id_7" needs 12 bytes with its terminator.
        // Indices up to 99999 fit in 16; beyond that snprintf would cut digits and keys would
        // collide.
        char key[16];
        std::snprintf(key, sizeof key, "target_id_%d", i);
        archive.serialise_string(node, key, target_ids[i], empty);
    }
    archive.serialise_u32(node, "trigger_on_delay", trigger_on_delay, 0);
    archive.serialise_u32(node, "cooldown_time", cooldown_time, 0);
}

void c_scene_object_logic_audio::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_string(node, "start_filename", start_filename, empty);
    archive.serialise_string(node, "loop_filename", loop_filename, empty);
    archive.serialise_string(node, "end_filename", end_filename, empty);
    archive.serialise_float(node, "range_inner", range_inner, 0.0f);
    archive.serialise_float(node, "range_outer", range_outer, 0.0f);
    archive.serialise_float(node, "audio_gain", audio_gain, 0.0f);
    // A new object starts with true but the default here is false, so it is true that gets written
    // and false that is left out.
    archive.serialise_bool(node, "audio_underwater_affected", audio_underwater_affected, false);
    archive.serialise_u32(node, "play_duration", play_duration, 0);
}
