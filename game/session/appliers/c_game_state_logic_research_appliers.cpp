/*
 * Keeps the scene's research state: the list of research in progress, the career's unlocked
 * technologies and block types, and the unlocked flags on the block definitions. An unlock is
 * written to the career first and then applied to the definitions by the library, while a full
 * inventory goes the other way, from definitions to career. The research changes are reported
 * through the logic-to-game queue; setting the inventory queues nothing.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_research_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_research_complete.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_active_research.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Definitions with one of these flags are left out of the reset when an inventory arrives, so an
// unlocked one stays unlocked unless an entry names it.
constexpr uint32_t research_hidden_flags = component_definition::flag_multibody_child |
                                           component_definition::flag_static | component_definition::flag_deprecated;

// The first entry of that kind naming the same technology or the same block type; its
// position, or the list's size when none.
uint32_t find_local_research(const component_definition_library& library, uint32_t kind, uint32_t tech_id,
                             const mm_string& name)
{
    for (uint32_t i = 0; i < library.local_research.size(); ++i)
    {
        const research_progress& entry = *library.local_research.get(i);
        if (entry.kind == kind && (entry.tech_id == tech_id || entry.component_name == name))
            return i;
    }
    return library.local_research.size();
}

research_tree_node* find_technology_node(const component_definition_library& library, uint32_t tech_id)
{
    // The library searches by a progress entry, so a temporary one is filled with just the kind
    // and id to serve as the key.
    research_progress technology;
    technology.kind = research_node_kind_technology;
    technology.tech_id = tech_id;
    return library.find_research_node(technology);
}

} // namespace

void c_game_state_logic::apply_add_local_research(const c_server_to_client_event_add_local_research& event,
                                                  c_event_logic_to_game_queue& logic_to_game)
{
    component_definition_library& library = scene->components;
    const uint32_t found = find_local_research(library, event.research_kind, event.research_id, event.research_name);
    // The list's size stands for not found, and it is also the position the appended entry gets.
    // With 2 entries, found is 2 and the new entry lands at 2, so the lookup below works in both
    // cases.
    if (found == library.local_research.size())
    {
        auto* entry = new research_progress();
        entry->kind = event.research_kind;
        entry->tech_id = event.research_id;
        entry->component_name = event.research_name;
        // Null for a kind the tree does not have; the entry is kept all the same.
        entry->node = library.find_research_node(*entry);
        library.local_research.push_back_owned(entry);
    }
    research_progress& entry = *library.local_research.get(found);
    // The ticks are replaced, not summed: 50 followed by 80 leaves 80.
    entry.ticks = event.value;
    logic_to_game.push(new c_event_logic_to_game_set_active_research(&entry));
}

void c_game_state_logic::apply_remove_local_research(const c_server_to_client_event_remove_local_research& event,
                                                     c_event_logic_to_game_queue& logic_to_game)
{
    // The event that made a research active carries a pointer to a list entry, so the null is
    // queued before the entry is removed. It is sent even when no entry matches.
    logic_to_game.push(new c_event_logic_to_game_set_active_research(nullptr));
    component_definition_library& library = scene->components;
    const uint32_t found = find_local_research(library, event.research_kind, event.research_id, event.research_name);
    if (found < library.local_research.size())
        library.local_research.remove_at(found);
}

void c_game_state_logic::apply_unlock_research(const c_server_to_client_event_unlock_research& event,
                                               c_event_logic_to_game_queue& logic_to_game)
{
    component_definition_library& library = scene->components;
    c_game_data& career = scene->career;
    if (event.research_kind == research_node_kind_component)
        career.unlock_component(event.research_name);
    else if (event.research_kind == research_node_kind_technology)
    {
        // A technology the tree does not have is not recorded and unlocks nothing, yet the refresh
        // at the end is still queued.
        if (const research_tree_node* technology = find_technology_node(library, event.research_id))
        {
            bool listed = false;
            for (uint32_t id : career.unlocked_research)
                listed = listed || id == event.research_id;
            // A repeated unlock must not list the id twice; its children and the completion event
            // are handled again all the same.
            if (!listed)
                career.unlocked_research.push_back(event.research_id);
            // Further technologies and hidden block types are researched on their own.
            for (const research_tree_node* child : technology->children)
            {
                if (child->kind == research_node_kind_component && child->hidden == 0)
                    career.unlock_component(child->name);
            }
            logic_to_game.push(new c_event_logic_to_game_research_complete(technology->tech_id));
        }
    }
    // Runs after the career changes above so that the definitions take them in, and before the
    // refresh is queued.
    library.apply_unlocks(career);
    logic_to_game.push(new c_event_logic_to_game_refresh_research_ui());
}

void c_game_state_logic::apply_set_inventory(const c_server_to_client_event_set_inventory& event)
{
    component_definition_library& library = scene->components;
    for (component_definition* definition : library.definitions)
    {
        // Locking comes first so that a block type absent from the event ends up locked. With A
        // and B unlocked and only B listed as true, A becomes 0 and B ends at 1.
        if (definition->mirror_flags == 0 && (definition->flags & research_hidden_flags) == 0)
            definition->unlocked = 0;
    }
    for (const named_flag& entry : event.entries)
    {
        for (component_definition* definition : library.definitions)
        {
            // Mirrored definitions are passed over, so the name sets the unmirrored one. A name
            // that matches none is ignored.
            if (definition->mirror_flags == 0 && definition->file_name == entry.name)
            {
                definition->unlocked = entry.value ? 1 : 0;
                break;
            }
        }
    }
    c_game_data& career = scene->career;
    // Rebuilt from the flags rather than from the event, so block types the reset skipped, such as
    // unlocked multibody children, stay in the career. Static and deprecated ones are left out,
    // and so is a definition whose primary is another one.
    career.unlocked_components.clear();
    for (const component_definition* definition : library.definitions)
    {
        if (&definition->get_primary() == definition && definition->unlocked != 0 &&
            (definition->flags & (component_definition::flag_static | component_definition::flag_deprecated)) == 0)
            career.unlock_component(definition->file_name);
    }
}
