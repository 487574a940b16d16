#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

// One layer of a sound effect: the start, loop and end sound (each may be absent), its
// gain and how the loop comes in. Components cross-fade between neighbouring layers.
class c_sfx_layer
{
public:
    // Named by the file; the buffers are fetched when the definition loads its sounds.
    c_audio_sound start_sound;
    c_audio_sound loop_sound;
    c_audio_sound end_sound;
    float gain = 1.0f;
    // The fraction of the start sound after which the loop comes in.
    float loop_start_time = 0.75f;
    // Update steps over which the loop fades in.
    float loop_blend_duration = 10.0f;
    float volume_fade_speed = 1.0f;
    float pitch_fade_speed = 1.0f;

    // "sfx_filename_start", "sfx_filename_loop", "sfx_filename_end", "sfx_gain",
    // "sfx_loop_start_time", "sfx_loop_blend_duration", "sfx_volume_fade_speed",
    // "sfx_pitch_fade_speed"; each left out at its default.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};

// A named sound effect of a component definition: its audible range, priority, whether
// water muffles it, and its layers.
class c_sfx_definition
{
public:
    mm_string name;
    // Metres.
    float range_inner = 1.0f;
    float range_outer = 10.0f;
    float priority = 0.5f;
    bool underwater_affected = true;
    mm_queue<c_sfx_layer> layers;

    // "sfx_name", "sfx_range_inner", "sfx_range_outer", "sfx_priority",
    // "sfx_is_underwater_affected", each left out at its default, then the list
    // "sfx_layers" of "sfx_layer" elements (reading appends; without the list no layers).
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};
