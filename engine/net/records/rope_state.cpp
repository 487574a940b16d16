/*
 * Saves and restores a rope by running its nodes and then its links through one document callback.
 * The work is done on copies, and only a reader passes them on to the scene at the end. Neither
 * count is stored, so both sides need ropes with equal numbers of nodes and links.
 */
#include "engine/net/records/rope_state.h"

#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene.h"

#include <cstdio>
#include <vector>

namespace
{

// The key of one field of node or link i, such as "node_3_x".
struct indexed_key
{
    // The longest key used here, "link_4294967295_rl", needs 19 bytes with its terminator, so 40
    // leaves room.
    char text[40];

    indexed_key(const char* kind, uint32_t index, const char* field)
    {
        std::snprintf(text, sizeof(text), "%s_%u_%s", kind, index, field);
    }
};

} // namespace

void serialise_rope_state(mm_physics_scene& scene, mm_document& document, mm_xml_node* parent, const char* key,
                          mm_physics_rope* rope)
{
    // Nothing is written for a null rope, not even a placeholder, so in a binary document both
    // sides must agree on whether the rope exists.
    if (rope == nullptr)
        return;
    static const mm_vec3_f64 zero_f64;
    static const mm_vec3 zero;
    document.serialise_child_with(parent, key, false, [&](mm_document& d, mm_xml_node* node) {
        std::vector<mm_physics_rope_node> nodes = rope->nodes;
        std::vector<mm_physics_rope_link> links = rope->links;
        for (uint32_t i = 0; i < nodes.size(); ++i)
        {
            mm_physics_rope_node& n = nodes[i];
            // The temporary key lives until the end of the full expression, so its text stays
            // valid throughout the call.
            d.serialise_vec3_f64(node, indexed_key("node", i, "x").text, n.position, zero_f64);
            d.serialise_vec3_f64(node, indexed_key("node", i, "q").text, n.previous_position, zero_f64);
            d.serialise_vec3(node, indexed_key("node", i, "n").text, n.normal, zero);
            d.serialise_vec3(node, indexed_key("node", i, "v").text, n.velocity, zero);
        }
        // Links follow all the nodes: for 3 nodes and 2 links the binary form is 3 * 72 + 2 * 28 =
        // 272 bytes.
        for (uint32_t i = 0; i < links.size(); ++i)
        {
            mm_physics_rope_link& l = links[i];
            d.serialise_float(node, indexed_key("link", i, "rl").text, l.rest_length, 0.0f);
            d.serialise_float(node, indexed_key("link", i, "c0").text, l.c0, 0.0f);
            d.serialise_float(node, indexed_key("link", i, "c1").text, l.c1, 0.0f);
            d.serialise_float(node, indexed_key("link", i, "c2").text, l.c2, 0.0f);
            d.serialise_vec3(node, indexed_key("link", i, "c3").text, l.gradient, zero);
        }
        if (!d.writing)
            scene.set_rope_node_link_data(rope, nodes.data(), uint32_t(nodes.size()), links.data(),
                                          uint32_t(links.size()));
    });
}
