/*
 * Builds the nodes of the research tree and defines the order of siblings. Both specialised add
 * methods go through add_child, which registers the node with its owner and links it to its parent
 * in both directions. The raw pointers in the tree therefore hold only as long as the owning list
 * keeps its nodes.
 */
#include "game/vehicle/definitions/research/research_tree_node.h"

#include <cstring>

research_tree_node* research_tree_node::add_child(mm_queue_owned<research_tree_node>& nodes, uint32_t node_kind,
                                                  uint32_t id, const mm_string& node_name, const mm_string& text,
                                                  const mm_string& icon, int32_t node_cost)
{
    auto* node = new research_tree_node();
    nodes.push_back_owned(node);
    node->kind = node_kind;
    node->tech_id = id;
    node->display_text = text;
    node->name = node_name;
    node->icon_name = icon;
    node->cost = node_cost;
    node->parent = this;
    // The root's -1 puts its direct children at depth 0.
    node->depth = depth + 1;
    children.push_back(node);
    return node;
}

research_tree_node* research_tree_node::add_component(mm_queue_owned<research_tree_node>& nodes,
                                                      const mm_string& node_name)
{
    // The text stays empty and the cost -1 until the library links the node to its definition.
    add_child(nodes, research_node_kind_component, 0, node_name, mm_string(), mm_string(), -1);
    return this;
}

research_tree_node* research_tree_node::add_technology(mm_queue_owned<research_tree_node>& nodes, uint32_t id,
                                                       const mm_string& text, const mm_string& icon,
                                                       int32_t node_cost)
{
    return add_child(nodes, research_node_kind_technology, id, mm_string(), text, icon, node_cost);
}

mm_string research_tree_node::get_display_text() const
{
    return display_text;
}

mm_string research_state_get_name(uint32_t state)
{
    switch (state)
    {
    case research_state_available:
        return mm_string("Available");
    case research_state_locked:
        return mm_string("Locked");
    case research_state_researched:
        return mm_string("Researched");
    default:
        return mm_string("Unknown");
    }
}

uint32_t research_tree_node_compare(const research_tree_node& first, const research_tree_node& second)
{
    // State outranks kind, so an Available component goes before a Locked technology.
    if (first.state != second.state)
        return first.state < second.state ? 0 : 1;
    if (first.kind != second.kind)
        return first.kind < second.kind ? 0 : 1;
    // Up to the terminating zero, as unsigned bytes (strcmp compares them so).
    const int order = std::strcmp(first.display_text.c_str(), second.display_text.c_str());
    // Only the sign of the result counts. "Zebra" goes before "apple", as upper-case letters have
    // the smaller byte values.
    if (order != 0)
        return order < 0 ? 0 : 1;
    // Component nodes of equal state that still have empty texts end here too.
    return 2;
}
