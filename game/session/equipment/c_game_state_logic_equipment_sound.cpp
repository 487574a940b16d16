/*
 * Plays the sound of a character's item on one of two sound instances kept on the character. The
 * first layer of the sound's definition decides which: a layer with a loop file uses the loop
 * instance, any other the one-shot instance. For a loop `start` means begin or wind down, for a
 * one-shot it picks the use's sound or the end sound. When the character, the item's definition or
 * the sound is not found, nothing is played.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/audio/looped_sound_instance.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/equipment_sounds.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

void c_game_state_logic::play_equipment_sfx(uint32_t object_id, uint32_t item_type, const mm_string& sound_name,
                                            bool start, float volume_factor, float pitch)
{
    // Peers send these: a pitch not above 0 makes a one-shot that never ends, and a volume
    // that is not a number spreads into the mixer.
    if (item_type >= c_item_data::item_count || !(pitch > 0.0f) || !std::isfinite(pitch) ||
        !(volume_factor >= 0.0f) || !std::isfinite(volume_factor))
        return;
    c_scene_object* live = scene->dynamic_objects.find_live_object(object_id);
    c_scene_object_character* character = live != nullptr ? live->as_character() : nullptr;
    const component_definition* item = c_item_data::get(item_type).storage_definition;
    const c_sfx_definition* sound = item != nullptr ? item->find_sfx_definition(sound_name) : nullptr;
    // The empty test must stay ahead of the read of layer 0 below.
    if (character == nullptr || sound == nullptr || sound->layers.empty())
        return;

    const c_sfx_layer& layer = sound->layers.get(0);
    const bool looping = !layer.loop_sound.file_name.empty();
    looped_sound_instance& instance =
        character->voice_sounds[looping ? equipment_loop_sound : equipment_one_shot_sound];
    // The same sound keeps its binding, so an end request reaches the loop that is running.
    // Another sound must stop the old one first, as the instance holds one definition at a time.
    if (instance.definition != sound)
    {
        instance.stop();
        instance.bind(&scene->positional_audio, sound);
    }
    const mm_vec3_f64& at = math_mat4_f64_translation(character->transform);
    const double position[3] = {at.x, at.y, at.z};
    if (looping)
    {
        // A loop that is starting or running is moved to its end state, while one in another state
        // is simply stopped.
        if (start)
            instance.start_loop(volume_factor, pitch, position);
        else if (instance.state == looped_state_start || instance.state == looped_state_loop)
            instance.state = looped_state_end;
        else
            instance.stop();
        return;
    }
    // A one-shot: the use's sound, or the end sound when the use ends. Creatures hear it.
    instance.start(volume_factor, pitch, position, !start);
    scene->sources.add_sound_point_unconditional(instance);
}

void c_game_state_logic::apply_play_equipment_sfx(uint32_t character_id, uint32_t item_type,
                                                  const mm_string& sound_name, bool start, float volume_factor,
                                                  float pitch)
{
    play_equipment_sfx(character_id, item_type, sound_name, start, volume_factor, pitch);
}
