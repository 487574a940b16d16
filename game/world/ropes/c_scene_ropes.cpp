/*
 * Carries ropes to and from a saved document and converts between item numbers, rope kinds and
 * lengths. One serialise path serves both directions, with document.writing telling them apart:
 * the scene's two lists hold ropes, and each rope writes or reads its own two anchors. After a
 * read every rope is in the inactive list.
 */
#include "game/world/ropes/c_scene_ropes.h"

#include <iterator>

void rope_anchor::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_s32 origin;
    document.serialise_u32(node, "vehicle_id", vehicle_id, 0u);
    document.serialise_u32(node, "body_id", body_id, 0u);
    document.serialise_vec3_s32(node, "voxel_pos", voxel_pos, origin);
}

void c_rope::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_aabb_f64 zero_box;
    static const mm_color8 white = {255, 255, 255, 255};
    document.serialise_u32(node, "rope_type", rope_type, 0u);
    document.serialise_bool(node, "auto_spool", auto_spool, false);
    // The defaults given here are not a new rope's values, which are 0.35 for the slack and 10 for
    // the length.
    document.serialise_float(node, "spool_slack", spool_slack, 0.0f);
    document.serialise_float(node, "rope_length", rope_length, 0.0f);
    document.serialise_aabb_f64(node, "bounds", bounds, zero_box);
    document.serialise_color8(node, "color", color, white);
    document.serialise_bool(node, "deferred_destroy_flag", deferred_destroy_flag, false);
    document.serialise_bool(node, "is_winch", is_winch, false);
    // Saved in its unsigned form: -1 (nobody) is 65535.
    uint16_t peer = static_cast<uint16_t>(character_peer_id);
    document.serialise_u16(node, "character_peer_id", peer, uint16_t(0));
    // Writing gets the same id back; reading turns 65535 into -1 again.
    character_peer_id = static_cast<int16_t>(peer);
    document.serialise_child(node, "anchor_a", anchor_a);
    document.serialise_child(node, "anchor_b", anchor_b);
}

uint32_t rope_kind_of_item(uint32_t item)
{
    // Any unknown item counts as a plain rope, so this cannot tell whether an item is a rope at
    // all.
    switch (item)
    {
    case 7:
        return rope_kind_cable;
    case 16:
        return rope_kind_hose;
    default:
        return rope_kind_rope;
    }
}

// Winch has no item and gives 0, as does any unknown kind.
uint32_t item_of_rope_kind(uint32_t kind)
{
    switch (kind)
    {
    case rope_kind_rope:
        return 22;
    case rope_kind_hose:
        return 16;
    case rope_kind_cable:
        return 7;
    default:
        return 0;
    }
}

bool rope_item_length(int32_t value, float& out)
{
    static constexpr float lengths[] = {0.0f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f};
    // Value 3 gives 4 m; -1 and 6 fail and leave out untouched.
    if (value < 0 || value >= int32_t(std::size(lengths)))
        return false;
    out = lengths[value];
    return true;
}

void c_scene_ropes::serialise(mm_document& document, mm_xml_node* node)
{
    if (!document.writing)
    {
        inactive_ropes.clear();
        active_ropes.clear();
    }
    document.serialise_queue(node, "inactive_ropes", "r", inactive_ropes);
    document.serialise_queue(node, "active_ropes", "r", active_ropes);
    // Saving stops here so that live ropes stay active. After a read, taking from the front keeps
    // the order: inactive p with active q, r becomes p, q, r.
    if (document.writing)
        return;
    // Loaded ropes have no physics yet: they wait for their vehicles.
    while (!active_ropes.empty())
        inactive_ropes.push_back_owned(active_ropes.take_at(0));
}
