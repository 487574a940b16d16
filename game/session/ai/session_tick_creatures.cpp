/*
 * Calls creature_tick for each record whose live object is a land creature, in record order and
 * without a server check, because creature_tick itself separates the authority's work from that of
 * the peers.
 */
#include "game/session/ai/session_tick_creatures.h"

#include "game/session/ai/creature_tick.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

void session_tick_creatures(c_game_state_logic& logic, mm_network_api& session)
{
    c_scene& world = *logic.scene;
    for (uint32_t i = 0; i < world.dynamic_objects.records.size(); ++i)
    {
        dynamic_object_data& record = *world.dynamic_objects.records.get(i);
        c_scene_object* live = world.dynamic_objects.find_live_object(record.id);
        // A record without a live object and one of another type both give null here.
        if (c_scene_object_creature* creature = live != nullptr ? live->as_creature() : nullptr)
            creature_tick(logic, session, *creature);
    }
}
