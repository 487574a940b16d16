/*
 * Turns the ids and output indices stored in inputs into direct links, and runs node operations
 * and label lookups over a whole tree of groups. refresh walks the tree from the outside in, sorts
 * each group's bridges by direction and wires the inputs; it has to run again after nodes, bridges
 * or their outputs are added or removed, since links are plain pointers. The property getters
 * share one depth-first search and fall back to a neutral value. Each walk over the tree stops at
 * max_depth.
 */
#include "game/logic/c_microprocessor_component_group.h"

namespace
{

// Links the input to output node_index of the first component in `list` with the input's
// id that has such an output; false when none has.
template <class list_t, class filter_t>
bool link_first(c_microprocessor_logic_node_input& input, list_t& list, filter_t&& accept)
{
    // A component with the right id but too few outputs does not end the search. With node_index
    // 2, a first match with 1 output is passed over and a second one with 3 outputs is linked by
    // its last.
    for (c_microprocessor_component_base* component : list)
    {
        if (component->id != input.component_id || !accept(*component))
            continue;
        if (component->outputs.size() > input.node_index)
        {
            // An output of another data kind is ignored by link, yet the search ends here as
            // found.
            input.link(component->outputs.get(input.node_index));
            return true;
        }
    }
    return false;
}

bool any(const c_microprocessor_component_base&)
{
    return true;
}

bool output_bridge(const c_microprocessor_component_base& component)
{
    return component.is_output_bridge();
}

// Among the group's own nodes and bridges only.
void resolve_local(c_microprocessor_component_group& group, c_microprocessor_logic_node_input& input)
{
    // Cleared first because link leaves the old pointer in place when the kinds differ, and that
    // pointer may lead to a node that is gone.
    input.link(nullptr);
    if (input.component_id == 0)
        return;
    if (!link_first(input, group.nodes, any))
        link_first(input, group.bridges, any);
}

void refresh_within(c_microprocessor_component_group& group, c_microprocessor_component_group* parent,
                    uint32_t depth)
{
    // Emptied first, or a second refresh would list each bridge twice.
    group.input_bridges.clear();
    group.output_bridges.clear();
    for (c_microprocessor_component_base* node : group.nodes)
    {
        for (c_microprocessor_logic_node_input* input : node->inputs)
            group.resolve_port_link(*input);
    }
    for (c_microprocessor_component_base* bridge : group.bridges)
    {
        // The outermost group has no parent, so its input bridges are wired within the group
        // itself.
        const bool from_parent = parent != nullptr && bridge->is_input_bridge();
        for (c_microprocessor_logic_node_input* input : bridge->inputs)
        {
            // Only the parent's own nodes and bridges are searched, so an output bridge of a
            // sibling group is not found here.
            if (from_parent)
                resolve_local(*parent, *input);
            else
                group.resolve_port_link(*input);
        }
        if (bridge->is_input_bridge())
            group.input_bridges.push_back(bridge);
        else if (bridge->is_output_bridge())
            group.output_bridges.push_back(bridge);
    }
    // Reading never nests deeper; groups built in code stop here as well.
    if (depth >= c_microprocessor_component_group::max_depth)
        return;
    for (c_microprocessor_component_group* nested : group.groups)
        refresh_within(*nested, &group, depth + 1);
}

// Goes down fully before moving sideways: a match deep inside the first nested group wins over one
// among the second group's own nodes.
c_microprocessor_component_base* find_within(c_microprocessor_component_group& group, const mm_string& label,
                                             uint32_t depth)
{
    for (c_microprocessor_component_base* node : group.nodes)
    {
        if (node->get_property_label() == label)
            return node;
    }
    if (depth >= c_microprocessor_component_group::max_depth)
        return nullptr;
    for (c_microprocessor_component_group* nested : group.groups)
    {
        if (c_microprocessor_component_base* found = find_within(*nested, label, depth + 1))
            return found;
    }
    return nullptr;
}

template <class fn_t>
void for_every_component(c_microprocessor_component_group& group, fn_t& fn, uint32_t depth)
{
    for (c_microprocessor_component_base* node : group.nodes)
        fn(*node);
    for (c_microprocessor_component_base* bridge : group.bridges)
        fn(*bridge);
    if (depth >= c_microprocessor_component_group::max_depth)
        return;
    for (c_microprocessor_component_group* nested : group.groups)
        for_every_component(*nested, fn, depth + 1);
}

template <class fn_t>
void for_every_component(c_microprocessor_component_group& group, fn_t&& fn)
{
    for_every_component(group, fn, 0);
}

} // namespace

void c_microprocessor_component_group::resolve_port_link(c_microprocessor_logic_node_input& input)
{
    resolve_local(*this, input);
    if (input.component_id == 0 || input.get_link() != nullptr)
        return;
    for (c_microprocessor_component_group* nested : groups)
    {
        // Reads `bridges` rather than output_bridges, as refresh gets here before the nested
        // group's lists are rebuilt.
        if (link_first(input, nested->bridges, output_bridge))
            return;
    }
}

void c_microprocessor_component_group::refresh()
{
    refresh_within(*this, nullptr, 0);
}

void c_microprocessor_component_group::reset_all()
{
    for_every_component(*this, [](c_microprocessor_component_base& c) { c.reset(); });
}

void c_microprocessor_component_group::initialize_all()
{
    for_every_component(*this, [](c_microprocessor_component_base& c) { c.initialize(); });
}

void c_microprocessor_component_group::start_scripts(c_lua_script_property_interface* properties,
                                                     uint32_t start_value)
{
    for_every_component(*this,
                        [&](c_microprocessor_component_base& c) { c.start_script(properties, start_value); });
}

void c_microprocessor_component_group::stop_scripts()
{
    for_every_component(*this, [](c_microprocessor_component_base& c) { c.stop_script(); });
}

c_microprocessor_component_base* c_microprocessor_component_group::find_node_by_property_label(const mm_string& label)
{
    // Without this, an empty label would match the first node whose own label is empty.
    if (label.empty())
        return nullptr;
    return find_within(*this, label, 0);
}

float c_microprocessor_component_group::get_property_number(const mm_string& label)
{
    // Each call searches the tree anew; with duplicate labels the first node found answers for
    // number, text and bool alike.
    c_microprocessor_component_base* node = find_node_by_property_label(label);
    return node != nullptr ? node->get_property_number() : 0.0f;
}

mm_string c_microprocessor_component_group::get_property_text(const mm_string& label)
{
    c_microprocessor_component_base* node = find_node_by_property_label(label);
    return node != nullptr ? node->get_property_text() : mm_string();
}

bool c_microprocessor_component_group::get_property_bool(const mm_string& label)
{
    c_microprocessor_component_base* node = find_node_by_property_label(label);
    return node != nullptr && node->get_property_bool();
}
