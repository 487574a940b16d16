/*
 * Maps sound effects and their layers to named XML values, with one function per type naming each
 * value and its default. Only file names pass through here; the sound buffers are left alone.
 */
#include "engine/audio/c_sfx_definition.h"

namespace
{

const mm_string& no_text()
{
    // A static, so the reference handed out as the default stays valid after the call.
    static const mm_string empty;
    return empty;
}

} // namespace

void c_sfx_layer::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    const mm_string& empty = no_text();
    archive.serialise_string(node, "sfx_filename_start", start_sound.file_name, empty);
    archive.serialise_string(node, "sfx_filename_loop", loop_sound.file_name, empty);
    archive.serialise_string(node, "sfx_filename_end", end_sound.file_name, empty);
    // The defaults here and below equal the member initialisers, so a value left out means the
    // same as an untouched layer. Change both together.
    archive.serialise_float(node, "sfx_gain", gain, 1.0f);
    archive.serialise_float(node, "sfx_loop_start_time", loop_start_time, 0.75f);
    archive.serialise_float(node, "sfx_loop_blend_duration", loop_blend_duration, 10.0f);
    archive.serialise_float(node, "sfx_volume_fade_speed", volume_fade_speed, 1.0f);
    archive.serialise_float(node, "sfx_pitch_fade_speed", pitch_fade_speed, 1.0f);
}

void c_sfx_definition::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    archive.serialise_string(node, "sfx_name", name, no_text());
    archive.serialise_float(node, "sfx_range_inner", range_inner, 1.0f);
    archive.serialise_float(node, "sfx_range_outer", range_outer, 10.0f);
    archive.serialise_float(node, "sfx_priority", priority, 0.5f);
    archive.serialise_bool(node, "sfx_is_underwater_affected", underwater_affected, true);
    // The order of the list matters: looped_sound_instance blends between neighbouring indices and
    // takes its loop fade duration from layer 0.
    archive.serialise_queue(node, "sfx_layers", "sfx_layer", layers);
}
