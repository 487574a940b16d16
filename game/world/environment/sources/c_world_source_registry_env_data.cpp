#include "game/world/environment/sources/c_world_source_registry.h"

#include <cmath>

void c_world_source_registry::serialise_env_data(mm_document& document, mm_xml_node* node)
{
    // The live records sit in indexes and shared handles: they are written from and read
    // into plain lists.
    mm_queue<fallout_point> fallout_list;
    mm_queue<oil_spill_source> oil_list;
    mm_queue<drill_rod_state> drill_rod_list;
    if (document.writing)
    {
        for (mm_aabb_octree_item* item : fallout)
            fallout_list.push_back(*mm_aabb_octree<fallout_point>::payload_of(item));
        for (mm_aabb_octree_item* item : oil_deposits)
            oil_list.push_back(*mm_aabb_octree<oil_spill_source>::payload_of(item));
        for (const std::shared_ptr<vehicle_drill_rod_string>& rod : drill_rods)
            static_cast<vehicle_drill_rod_string&>(*drill_rod_list.emplace_back()) = *rod;
    }
    else
    {
        // An XML list read appends: a second read must not keep the first one's meteors.
        meteors.clear();
    }

    document.serialise_queue(node, "meteors", "m", meteors);
    document.serialise_queue(node, "fallout_data", "f", fallout_list);
    document.serialise_queue(node, "oil_data", "o", oil_list);
    document.serialise_queue(node, "drill_rod_data", "d", drill_rod_list);
    if (document.writing)
        return;

    // A record whose place or size is not a real number is skipped: the index could not
    // hold its box.
    clear_fallout();
    for (const fallout_point& point : fallout_list)
        if (std::isfinite(point.radius) && point.radius >= 0.0f)
            insert_fallout(point, fallout_point::default_radius);
    clear_oil_deposits();
    for (const oil_spill_source& deposit : oil_list)
        insert_oil_deposit(deposit);
    drill_rods.clear();
    for (drill_rod_state& rod : drill_rod_list)
        drill_rods.push_back(std::make_shared<drill_rod_state>(std::move(rod)));
}
