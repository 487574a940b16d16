/*
 * Walks the dynamic object records by index and passes over those without a live object. A live
 * character goes to held_equipment_tick, whatever its record's type; other objects go to
 * loose_item_tick when the record is equipment or a charge.
 */
#include "game/session/equipment/session_tick_working_equipment.h"

#include "game/session/equipment/held_equipment_tick.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

void session_tick_working_equipment(c_game_state_logic& logic, mm_network_api& session,
                                    c_resource_manager_deferred& resources, c_event_logic_to_game_queue& events)
{
    c_scene& world = *logic.scene;
    for (uint32_t i = 0; i < world.dynamic_objects.records.size(); ++i)
    {
        dynamic_object_data& record = *world.dynamic_objects.records.get(i);
        c_scene_object* live = world.dynamic_objects.find_live_object(record.id);
        if (live == nullptr)
            continue;
        if (c_scene_object_character* character = live->as_character())
            held_equipment_tick(logic, resources, session, character, events);
        else if (record.type == dynamic_object_type_equipment || record.type == dynamic_object_type_c4)
        {
            // The counter moves on before loose_item_tick, so that call already runs on the new
            // tick's count.
            record.advance_tick_counter();
            loose_item_tick(logic, live);
        }
    }
}
