#include "game/session/host/research_begin.h"

#include "game/world/scene/c_scene.h"

namespace
{

// A research in progress of the node: a technology by its id, a block type by its name.
bool research_is_started(const component_definition_library& library, const research_tree_node& node)
{
    for (const research_progress* entry : library.active_research)
    {
        if (entry->kind != node.kind)
            continue;
        if (node.kind == research_node_kind_component ? entry->component_name == node.name
                                                      : entry->tech_id == node.tech_id)
            return true;
    }
    return false;
}

} // namespace

bool research_begin(c_scene& world, research_tree_node* node, bool free)
{
    if (node == nullptr)
        return false;
    component_definition_library& library = world.components;
    // Only a node of this world's tree: a pointer from anywhere else is refused.
    bool listed = false;
    for (const research_tree_node* listed_node : library.nodes)
        listed = listed || listed_node == node;
    if (!listed || research_is_started(library, *node))
        return false;
    int32_t& points = world.career.research_points;
    if (!free && points < node->cost)
        return false;

    auto* entry = new research_progress();
    entry->kind = node->kind;
    entry->tech_id = node->tech_id;
    entry->component_name = node->name;
    entry->node = node;
    library.active_research.push_back_owned(entry);
    if (!free)
        points -= node->cost;
    return true;
}
