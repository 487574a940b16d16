/*
 * Joins the research tree to the block definitions and to the unlocks held in the game data.
 * Linking finds each component node's definition by name, then hides nodes, then derives durations
 * and open costs, in that order because each step reads the result of the one before. Applying
 * unlocks sets node states from the root downwards. Sorting compares those states and the display
 * texts, so it reflects whatever they were when it ran.
 */
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "game/services/c_game_data.h"

#include <algorithm>

namespace
{

// Research ticks per step of a node's duration.
constexpr uint32_t duration_step_ticks = 18000;

bool is_static_or_deprecated(const component_definition& definition)
{
    return (definition.flags & (component_definition::flag_static | component_definition::flag_deprecated)) != 0;
}

// Neighbours swap only when strictly out of order, so equal ones keep their order.
void sort_children(research_tree_node& node)
{
    mm_queue<research_tree_node*>& children = node.children;
    bool swapped = children.size() >= 2;
    while (swapped)
    {
        swapped = false;
        for (uint32_t j = 0; j + 1 < children.size(); ++j)
        {
            // The comparison gives 2 for equal nodes, so a test for non-zero would swap them back
            // and forth and the loop would never end.
            if (research_tree_node_compare(*children.get(j), *children.get(j + 1)) == 1)
            {
                children.swap_elements(j, j + 1);
                swapped = true;
            }
        }
    }
}

} // namespace

void component_definition_library::sort_research_tree()
{
    // The root is not in `nodes`, but its children are ordered like everybody's.
    sort_children(root);
    for (research_tree_node* node : nodes)
        sort_children(*node);
}

// Works bottom-up, since a technology is hidden only when its whole set of children is; one
// without children counts as hidden too. The flag is only ever set here, so a later pass does not
// show a node again.
void component_definition_library::mark_hidden_nodes(research_tree_node& node)
{
    bool all_children_hidden = true;
    for (research_tree_node* child : node.children)
    {
        mark_hidden_nodes(*child);
        if (child->hidden == 0)
            all_children_hidden = false;
    }

    if (node.kind == research_node_kind_component)
    {
        // The null test must come first, because the last test dereferences the definition.
        if (node.definition == nullptr || node.name.equals_c_string("microprocessor") ||
            is_static_or_deprecated(*node.definition))
            node.hidden = 1;
    }
    else if (node.kind == research_node_kind_technology)
    {
        if (all_children_hidden)
            node.hidden = 1;
    }
}

void component_definition_library::update_definition_unlocked(const c_game_data& game_data,
                                                              component_definition& definition)
{
    definition.unlocked = game_data.is_component_unlocked(definition.file_name) ? 1 : 0;
}

void component_definition_library::apply_node_unlock_state(research_tree_node& node, const c_game_data& game_data)
{
    if (node.parent == nullptr)
        return;

    if (node.kind == research_node_kind_component)
    {
        if (game_data.is_component_unlocked(node.name))
            node.state = research_state_researched;
    }
    else if (node.kind == research_node_kind_technology)
    {
        for (uint32_t id : game_data.unlocked_research)
        {
            if (id == node.tech_id)
            {
                node.state = research_state_researched;
                break;
            }
        }
    }

    // Settled before the recursion, as the children read this state. Below a researched parent, a
    // node without an unlock becomes Available and its own children Locked.
    if (node.state != research_state_researched)
        node.state = node.parent->state == research_state_researched ? research_state_available : research_state_locked;

    // Descending from each node makes the outcome independent of the order of `nodes`: a child
    // visited before its parent is corrected when the parent's turn comes.
    for (research_tree_node* child : node.children)
        apply_node_unlock_state(*child, game_data);
}

void component_definition_library::apply_unlocks(const c_game_data& game_data)
{
    for (component_definition* definition : definitions)
        update_definition_unlocked(game_data, *definition);
    // Set before the loop, because nodes directly below the root become Available only under a
    // researched parent.
    root.state = research_state_researched;
    for (research_tree_node* node : nodes)
        apply_node_unlock_state(*node, game_data);
    rebuild_category_lists();
}

void component_definition_library::apply_unlocks_and_rebuild(const c_game_data& game_data)
{
    apply_unlocks(game_data);
    rebuild_category_lists();
}

void component_definition_library::link_research_nodes()
{
    for (research_tree_node* node : nodes)
    {
        if (node->kind != research_node_kind_component)
            continue;
        node->definition = find_by_name(node->name);
        if (node->definition != nullptr)
            node->display_text = node->definition->get_display_name();
    }

    // Needs the definitions linked above, and must precede the loop below, which skips hidden
    // children.
    mark_hidden_nodes(root);

    for (research_tree_node* node : nodes)
    {
        uint32_t shown = 0;
        // Wide enough that no number of values from the files can wrap it.
        uint64_t value_sum = 0;
        for (const research_tree_node* child : node->children)
        {
            if (child->hidden != 0)
                continue;
            ++shown;
            if (child->kind == research_node_kind_component && child->definition != nullptr)
                value_sum += child->definition->value;
        }
        const uint32_t levels = uint32_t(node->depth + 1);
        // No shown children count as one. Three shown at depth 1 give (3 * 2 + 2) * 18000 = 144000
        // ticks.
        node->duration = (std::max(shown, 1u) * levels + 2) * duration_step_ticks;
        // Only a cost still at -1 is computed. A sum of 750 at depth 1 gives 7 * 2 = 14; the
        // factor per level stays within 1 to 10.
        if (node->cost == -1)
            node->cost = int32_t(std::max<uint64_t>(std::min<uint64_t>(value_sum, 1000) / 100, 1) * levels);
    }
}
