/*
 * Binds an indicator's looped sound to its definition and picks the file the editor previews.
 * attach_runtime stores the pool and makes the first binding; assign_sounds binds again through
 * that stored pool, so it depends on an attach before it. detach_runtime clears the pool and
 * unbinds.
 */
#include "engine/audio/c_sfx_definition.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/definitions/component_definition.h"

// Which sound an indicator plays: horns and the siren their "horn", a speaker the sound
// type its panel chose.

const c_sfx_definition* c_scene_vehicle_component_indicator::find_kind_sound() const
{
    if (definition == nullptr)
        return nullptr;
    switch (get_indicator_kind())
    {
    case indicator_speaker:
        return definition->find_sfx_definition(audio_data);
    case indicator_horn:
    case indicator_horn_unpowered:
    case indicator_siren:
        return definition->find_sfx_definition(mm_string("horn"));
    default:
        return nullptr;
    }
}

void c_scene_vehicle_component_indicator::attach_runtime(c_audio_positional_manager* pool)
{
    sound_bank = pool;
    const int32_t kind = get_indicator_kind();
    if (kind == indicator_speaker || kind == indicator_horn || kind == indicator_horn_unpowered ||
        kind == indicator_siren)
        sound.bind(pool, find_kind_sound());
}

void c_scene_vehicle_component_indicator::detach_runtime()
{
    sound_bank = nullptr;
    sound.unbind();
}

// A non-empty preview path serves as the mark that a speaker's type was picked, since
// update_preview_sound fills it. Without one, the binding made by attach_runtime stays.
void c_scene_vehicle_component_indicator::assign_sounds(c_audio_sound_bank&, mm_file_system&)
{
    // A changed sound type takes effect once the body hands its sounds out again.
    if (get_indicator_kind() == indicator_speaker && !preview_sound_path.empty())
        sound.bind(sound_bank, find_kind_sound());
}

void c_scene_vehicle_component_indicator::update_preview_sound()
{
    const c_sfx_definition* chosen = definition != nullptr ? definition->find_sfx_definition(audio_data) : nullptr;
    // An unknown name or a definition without layers leaves the previous path in place.
    if (chosen == nullptr || chosen->layers.empty())
        return;
    const c_sfx_layer& first = chosen->layers.get(0);
    // The loop is preferred; a sound with no loop file, such as a single shot, is previewed by its
    // start file.
    preview_sound_path = first.loop_sound.file_name.empty() ? first.start_sound.file_name : first.loop_sound.file_name;
}
