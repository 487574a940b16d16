/*
 * On the server, walks the dynamic object records and hands live objects to the rules for their
 * type: AI characters in a seat to compute_ai_input, sea animals to run_animal_rules. Objects of
 * other types are passed over.
 */
#include "game/session/ai/session_tick_ai_and_animals.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

void session_tick_ai_and_animals(c_game_state_logic& logic, mm_network_api& session, unsigned debug_flags)
{
    if (!network_is_server())
        return;
    c_scene& world = *logic.scene;
    // The size is read again on each pass and the record fetched by index, so the loop stays in
    // bounds if the rules add or remove records.
    for (uint32_t i = 0; i < world.dynamic_objects.records.size(); ++i)
    {
        dynamic_object_data& record = *world.dynamic_objects.records.get(i);
        c_scene_object* live = world.dynamic_objects.find_live_object(record.id);
        if (live == nullptr)
            continue;
        if (c_scene_object_character* character = live->as_character())
        {
            if (record.is_ai && character->seat != nullptr)
                logic.compute_ai_input(*character, session, debug_flags);
        }
        else if (c_scene_object_animal* animal = live->as_animal())
            logic.run_animal_rules(session, *animal);
    }
}
