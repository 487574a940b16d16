/*
 * Recharges the stored item from the component's electric input once a tick, and draws either the
 * component's own mesh or the item it holds. The charge lives in the item's oxygen field, and a
 * defibrillator trades each full charge for one use. Both methods share the contents record and
 * check its kind against a table's size before they index that table.
 */
#include "game/services/items/c_item_data.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/component_kind_meshes.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>

void c_scene_vehicle_component_inventory::update(const vehicle_component_update_args& args)
{
    // A type from a file or a peer beyond the table has no entry: it takes none of the rules.
    const uint32_t kind = contents.item;
    const bool known = kind < c_item_data::item_count;
    if (damage == 0 && known)
    {
        const c_item_data& record = c_item_data::get(kind);
        // The electric draw is the last operand, so an item that is full or cannot recharge takes
        // no electricity.
        if (record.recharge_seconds > 0.0f && contents.oxygen < record.charge_capacity &&
            electric_slot_draw(input_electric, electric_draw) > electric_charge_powered_fraction)
        {
            const c_vehicle_world_clock* clock = args.world != nullptr ? args.world->clock : nullptr;
            // Without a world or a clock the rate counts as 1.
            const float rate = float(clock != nullptr ? clock->get_rate() : 1u);
            // A capacity of 100 with 50 recharge seconds at rate 1 gains 100 / 50 / 60, about
            // 0.033, per tick and fills in 3000 ticks. The min stops exactly at the capacity,
            // which the full-charge tests compare against.
            contents.oxygen = std::min(record.charge_capacity, contents.oxygen + record.charge_capacity /
                                                                                    record.recharge_seconds *
                                                                                    rate / 60.0f);
        }
        // Runs after the recharge, so the tick that fills the charge also grants the use. Once
        // uses reach default_count the charge stays full and the draw above stops.
        if (kind == c_item_data::item_equipment_defibrillator && contents.oxygen >= record.charge_capacity &&
            contents.uses < record.default_count)
        {
            ++contents.uses;
            contents.oxygen = 0.0f;
        }
    }
    // Outside the damage test, so a damaged component also keeps its parachute at one use.
    if (kind == c_item_data::item_outfit_parachute)
        contents.uses = 1;
}

void c_scene_vehicle_component_inventory::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                               const mm_mat4_f64& previous_world, bool,
                                               const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    // With show_lit set, only the component's own mesh is drawn; the return keeps the item out of
    // that pass.
    if (args.show_lit)
    {
        const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
        const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
        const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
        definition->draw_mesh_0(list, world, previous_world, c1, c2, c3, 0, damage != 0 ? 1 : 0);
        return;
    }
    const component_definition& primary = definition->get_primary();
    const uint32_t kind = contents.item;
    if (primary.kind_meshes == nullptr || kind >= component_kind_meshes::inventory_item_count)
        return;
    const bool unloaded_speargun = kind == c_item_data::item_equipment_speargun && contents.uses == 0;
    const mm_shared_data<c_resource_mesh>& mesh = unloaded_speargun ? primary.kind_meshes->speargun_unloaded_mesh
                                                                     : primary.kind_meshes->inventory_item_meshes[kind];
    // Multiplied on the right, the mirroring acts in local space before the world pose. The
    // previous pose gets it too, so the two differ only by motion.
    const mm_mat4_f64 offset = math_mat4_f64_from_mat4(definition->mirror_matrix);
    const uint32_t color = math_color8_to_u32(contents.color);
    render_list_add_mesh_handle(list, math_mat4_f64_mul(world, offset), math_mat4_f64_mul(previous_world, offset),
                                mesh, color, color, color, definition->mirror_parity, 0, 0);
}
