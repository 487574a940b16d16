/*
 * Two passes over the live object records, each picking out those whose instance has a character.
 * One reloads the appearance of characters whose look has changed; the other runs the per-tick
 * rules and needs the presence counters zeroed before its first character.
 */
#include "game/session/characters/session_tick_characters.h"

#include "engine/net/transport/mm_network_api.h"
#include "game/data/character_appearance.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/scene/c_scene.h"

void session_tick_character_appearance(c_game_state_logic& logic, mm_file_system& files)
{
    // Without a resource manager the change flags stay set, so the reload happens on a later call
    // that has one.
    if (logic.resource_manager == nullptr)
        return;
    for (dynamic_object_data* record : logic.scene->dynamic_objects.live_records)
    {
        c_scene_object_character* character =
            record->instance != nullptr ? record->instance->character : nullptr;
        // The outfit slot is read when the look is reloaded; a new outfit alone does not get past
        // this test, as it is the appearance's flag that counts.
        if (character == nullptr || character->appearance == nullptr || !character->appearance->is_changed)
            continue;
        // Clears the change flag: one change of look, one reload.
        character->apply_appearance(*logic.resource_manager, files,
                                    record->inventory_data.slots[c_character_inventory::outfit_slot]);
    }
}

void session_tick_character_rules(c_game_state_logic& logic, const c_application_data* application,
                                  mm_platform_base& platform, mm_network_api& session,
                                  c_event_logic_to_game_queue& events)
{
    c_scene& world = *logic.scene;
    // This has to finish before the loop below: a reset between two characters would wipe what the
    // earlier one had counted.
    for (const mm_shared_data<world_presence_volume>& zone : world.sources.presence_volumes)
        if (zone.get() != nullptr)
            zone.get()->hit_counter = 0;
    for (dynamic_object_data* record : world.dynamic_objects.live_records)
    {
        c_scene_object_character* character =
            record->instance != nullptr ? record->instance->character : nullptr;
        if (character == nullptr)
            continue;
        // The counter moves on first, so the character's tick works with the new count, and the
        // hold forces come after that tick has run.
        record->advance_tick_counter();
        logic.character_tick(application, platform, session, *character, events);
        logic.character_apply_hold_forces(&session, *character);
    }
}
