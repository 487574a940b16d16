/*
 * Moves a group and everything nested in it to or from a document in up to two steps, picked by
 * the context's flags. The structure step handles the group's own fields and its three lists; the
 * state step then walks those same lists by position. On reading, that order matters: a state
 * finds its entry only by index, so the lists have to be filled before it runs. Nested groups
 * recurse through serialise_with, which counts the depth and hands the same factories down.
 */
#include "game/logic/c_microprocessor_component_group.h"

#include <cstdio>

namespace
{

void fail(mm_document& document)
{
    if (document.stream != nullptr)
        document.stream->fail_to_end();
    if (document.archive != nullptr)
        document.archive->failed = true;
}

// One state child per entry, named by `prefix` and the entry's index.
template <class list_t, class fn_t>
void serialise_states(mm_document& document, mm_xml_node* parent, const char* key, const char* prefix,
                      list_t& list, fn_t&& serialise_entry)
{
    document.serialise_child_with(parent, key, true, [&](mm_document& d, mm_xml_node* states) {
        // The list decides the count, not the document, so this loop never adds or removes entries
        // when reading.
        for (uint32_t i = 0; i < list.size(); ++i)
        {
            // A one-letter prefix, ten digits at most and the terminator need 12 of the 32 bytes.
            char name[32];
            std::snprintf(name, sizeof name, "%s%u", prefix, i);
            d.serialise_child_with(states, name, true,
                                   [&](mm_document& dd, mm_xml_node* n) { serialise_entry(dd, list.get(i), n); });
        }
    });
}

} // namespace

void c_microprocessor_component_group::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    serialise_with(context, document, node, microprocessor_standard_factories());
}

void c_microprocessor_component_group::serialise_with(const vehicle_serialise_context& context,
                                                      mm_document& document, mm_xml_node* node,
                                                      const microprocessor_component_factories& factories,
                                                      uint32_t depth)
{
    // The outermost group has depth 0, so depth 64 still passes and 65 fails, before any field of
    // that group is touched.
    if (depth > max_depth)
    {
        fail(document);
        return;
    }
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_u32(node, "id", id, 0);
        document.serialise_vec2(node, "pos", pos, mm_vec2{});
        document.serialise_child(node, "data", description);
        serialise_microprocessor_component_list(context, document, node, "components", nodes, factories.nodes);
        serialise_microprocessor_component_list(context, document, node, "components_bridge", bridges,
                                                factories.bridges);
        document.serialise_queue_with(node, "groups", "g", groups,
                                      [&](mm_document& d, c_microprocessor_component_group& group, mm_xml_node* n) {
                                          group.serialise_with(context, d, n, factories, depth + 1);
                                      });
    }
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    vehicle_serialise_context states = context;
    // Left set, this flag would make the nested calls go through the lists again, where reading
    // empties the typed ones and appends to `groups`.
    states.flags &= ~vehicle_serialise_context::flag_structure;
    auto component_state = [&](mm_document& d, c_microprocessor_component_base* component, mm_xml_node* n) {
        component->serialise(states, d, n);
    };
    serialise_states(document, node, "component_states", "c", nodes, component_state);
    serialise_states(document, node, "component_bridge_states", "c", bridges, component_state);
    serialise_states(document, node, "group_states", "g", groups,
                     [&](mm_document& d, c_microprocessor_component_group* group, mm_xml_node* n) {
                         group->serialise_with(states, d, n, factories, depth + 1);
                     });
}
