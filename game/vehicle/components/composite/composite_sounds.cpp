/*
 * Binds the click sound to the audio pool and releases it again; update_panel starts that sound.
 * Without a definition, a null sound definition is bound.
 */
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/definitions/component_definition.h"

// The click an operated instrument makes: the definition's sfx "button".

void c_scene_vehicle_component_composite::attach_runtime(c_audio_positional_manager* pool)
{
    sound_bank = pool;
    button_sound.bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("button")) : nullptr);
}

void c_scene_vehicle_component_composite::detach_runtime()
{
    sound_bank = nullptr;
    button_sound.unbind();
}
