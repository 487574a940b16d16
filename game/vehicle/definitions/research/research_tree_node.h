#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class component_definition;

// What a node of the research tree may be researched as. The values are saved and compared.
enum e_research_state : uint32_t
{
    research_state_available = 0, // the parent is researched
    research_state_locked = 1,    // the parent is not researched yet
    research_state_researched = 2,
};

// The kinds of research tree node.
constexpr uint32_t research_node_kind_technology = 0;
constexpr uint32_t research_node_kind_component = 1;

// One node of the research tree: a technology, which unlocks the block types below it and
// leads to further technologies, or a block type (a component node, named after its
// definition). Nodes are made by add_child and owned by the node list handed to it (the
// library's); children are referenced, not owned.
class research_tree_node
{
public:
    // The game data records a researched technology under this id; 0 in component nodes.
    uint32_t tech_id = 0;
    // The definition name of a component node; empty in technology nodes.
    mm_string name;
    // A technology's title; a component node's translated definition name once linked.
    mm_string display_text;
    // The sprite the research view draws for a technology; empty in component nodes.
    mm_string icon_name;
    // The parent's depth + 1; the root keeps -1.
    int32_t depth = -1;
    // Research points to start researching the node; -1 until computed.
    int32_t cost = -1;
    // Research ticks a research of the node takes.
    uint32_t duration = 60;
    uint32_t kind = research_node_kind_component;
    uint32_t state = research_state_locked;
    // The definition of a component node once linked; not owned.
    component_definition* definition = nullptr;
    // Set by the library's hidden pass: a hidden component is not unlocked with its
    // technology and counts for neither costs nor durations.
    uint8_t hidden = 0;
    research_tree_node* parent = nullptr;
    // In creation order until sorted; not owned.
    mm_queue<research_tree_node*> children;

    research_tree_node() = default;
    research_tree_node(const research_tree_node&) = delete;
    research_tree_node& operator=(const research_tree_node&) = delete;

    // A new node appended to `nodes`, one level below this one and last among its children.
    research_tree_node* add_child(mm_queue_owned<research_tree_node>& nodes, uint32_t node_kind, uint32_t id,
                                  const mm_string& node_name, const mm_string& text, const mm_string& icon,
                                  int32_t node_cost);
    // A component node of that name below this one; returns this node, so calls chain.
    research_tree_node* add_component(mm_queue_owned<research_tree_node>& nodes, const mm_string& node_name);
    // A technology node below this one; returns the new node.
    research_tree_node* add_technology(mm_queue_owned<research_tree_node>& nodes, uint32_t id, const mm_string& text,
                                       const mm_string& icon, int32_t node_cost);
    mm_string get_display_text() const;
};

// "Available", "Locked", "Researched", or "Unknown" for any other value.
mm_string research_state_get_name(uint32_t state);

// The order of siblings: by state (Available first), then kind (technologies first), then
// display text byte by byte (letter case counts). 0 when `first` goes before `second`, 1
// when after, 2 when they are equal in order.
uint32_t research_tree_node_compare(const research_tree_node& first, const research_tree_node& second);
