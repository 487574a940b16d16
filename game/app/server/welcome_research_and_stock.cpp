/*
 * Reads the scene and appends to the caller's event list in a fixed order: one event per research
 * in progress, one with the researched ids, one with the block flags, then one per workbench. The
 * two events built here with new are filled completely before they are pushed and are not touched
 * afterwards.
 */
#include "game/app/server/welcome_research_and_stock.h"

#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "game/data/research_progress.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/world/scene/c_scene.h"

void welcome_push_research_and_stock(c_scene& world, c_server_to_client_event_list& events)
{
    const component_definition_library& library = world.components;
    for (const research_progress* research : library.local_research)
        events.push_add_local_research(research->kind, research->tech_id, research->component_name, research->ticks);

    auto* researched = new c_server_to_client_event_set_unlocked_research();
    for (uint32_t id : world.career.unlocked_research)
        researched->research_ids.push_back(id);
    // Pushed even when no research is finished, in which case the id list is empty.
    events.push(researched);

    // Mirrored variants follow their primary on the receiver.
    auto* inventory = new c_server_to_client_event_set_inventory();
    for (const component_definition* definition : library.definitions)
    {
        if (definition->mirror_flags != 0)
            continue;
        named_flag* entry = inventory->entries.emplace_back();
        entry->name = definition->file_name;
        // Locked blocks are sent too, with false, so the list holds a value for each block that is
        // not a mirrored variant.
        entry->value = definition->unlocked != 0;
    }
    events.push(inventory);

    for (const tile_inventory& stock : world.tile_layout.workbench_inventories.records)
        events.push_update_workbench_inventory(stock.cell, stock.coal, stock.uranium, stock.diesel, stock.jet_fuel);
}
