#pragma once

#include "engine/audio/c_audio_looped_sound_player.h"
#include "engine/audio/c_audio_sound.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/c_scene_object.h"

#include <cstdint>

class c_audio_positional_manager;
class c_audio_sound_bank;

// Plays a start sound, a loop and an end sound at its position for a set number of ticks
// when triggered (a siren, a machine starting and stopping).
class c_scene_object_logic_audio : public c_scene_object
{
public:
    c_scene_object_logic_audio* as_logic_audio() override { return this; }
    float range_inner = 0.0f;
    float range_outer = 0.0f;
    float audio_gain = 0.0f;
    uint32_t play_duration = 0;
    // Ticks still to play.
    uint32_t play_counter = 0;
    mm_string start_filename;
    mm_string loop_filename;
    mm_string end_filename;
    c_audio_sound start_sound;
    c_audio_sound loop_sound;
    c_audio_sound end_sound;
    bool audio_underwater_affected = true;
    c_audio_looped_sound_player player;

    // Stops the player (its channels go back to the pool) and lets go of the sounds.
    ~c_scene_object_logic_audio() override;

    // Starts playing for `play_duration` ticks; ignored while playing.
    void trigger() override;
    // The same as a trigger, whatever the value.
    void set_active(bool active) override;
    void update(mm_physics_scene* physics) override;
    // "start_filename", "loop_filename", "end_filename", "range_inner", "range_outer",
    // "audio_gain", "audio_underwater_affected", "play_duration".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void populate_properties(c_properties_element_container& container) override;
    // The play counter.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // Takes the three sounds from the bank and sets the player up for the positional pool.
    void bind_sounds(mm_file_system& files, c_audio_sound_bank& bank, c_audio_positional_manager* pool);
};

c_scene_object_logic_audio* scene_object_create_logic_audio(mm_queue_owned<c_scene_object_logic_audio>& list,
                                                             uint32_t numeric_id, const mm_string& id,
                                                             const mm_mat4_f64& transform);
