/*
 * Keeps a list of mineral deposits, saves and loads it, and adds deposits from rocks placed in
 * tiles.
 */
#include "game/world/objects/markers/c_mineral_manager.h"

#include "game/world/objects/markers/c_scene_object_markers.h"

void c_mineral_rock::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_mat4_f64 identity;
    document.serialise_mat4_f64(node, "transform", transform, identity);
    document.serialise_enum(node, "type", type, 0);
    document.serialise_u32(node, "count", count, 100u);
    document.serialise_float(node, "cooldown", cooldown, 120.0f);
}

void c_mineral_manager::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "minerals", "r", rocks);
}

c_mineral_rock& c_mineral_manager::add_deposit(const mm_mat4_f64& tile_transform,
                                               const c_scene_object_mineral_rock& rock)
{
    c_mineral_rock& deposit = *rocks.emplace_back();
    // The rock's transform is relative to its tile, so the product places it in the world: with no
    // rotation, a tile at x = 1000 and a rock at x = 5 give 1005. count and cooldown keep the new
    // record's initial values.
    deposit.transform = math_mat4_f64_mul(tile_transform, rock.transform);
    deposit.type = rock.ore_type;
    return deposit;
}
