/*
 * Builds the tooltip text for the scene object under the cross-hair and settles whether that
 * target counts as usable. The entry function tries the object's casts in a fixed order, and the
 * first that fits hands over to one branch, which appends localised texts, names and key prompts
 * to the caller's string. Prompts depend on `context.hints`; `context.interactable` is changed in
 * place, so a branch that does not write it keeps the caller's value. Characters and creatures
 * share the health and medical helpers, which work from the target's record and the viewer's held
 * item. No requests are sent from here, so a label matches what a press does only while its
 * conditions agree with those of the press handling.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/net/records/c_inventory_item.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/services/items/item_status_text.h"
#include "game/services/items/item_types.h"
#include "game/session/interaction/interactable_label_context.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/workbench_grid.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/objects/movables/movable_kind.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

namespace
{

// Outfits that choose a title for an unnamed character of type 2; other outfits get text 1459.
constexpr int32_t label_outfit_military = 5;
constexpr int32_t label_outfit_police = 7;
// Masks for the creature type's flags. Bit 0 is the bit the press code tests as
// `creature_carryable`, so the two have to change together.
constexpr uint32_t label_creature_carryable = 1u << 0;
constexpr uint32_t label_creature_pettable = 1u << 10;

// Medical actions the viewer's selected item offers on a character or creature.
struct label_medical
{
    // At most one of the two comes out set: reviving needs health at or below 0, first aid needs
    // health above 0.
    bool revive = false;
    bool first_aid = false;
};

// A viewer without a record yields a default item, so callers can compare its fields without a
// null check. The lookup runs on a local copy of the inventory.
c_inventory_item label_selected_item(const c_scene_object_character& viewer)
{
    if (viewer.owner_record == nullptr)
        return {};
    c_character_inventory inventory = viewer.owner_record->inventory_data;
    return inventory.get_held_item(false);
}

label_medical label_medical_of(const c_scene_object_character& viewer, const dynamic_object_data& target)
{
    label_medical medical;
    const c_inventory_item item = label_selected_item(viewer);
    // Both health limits are strict: 40 of 100 offers first aid, 100 of 100 does not, and neither
    // does an item with 0 uses.
    if (item.item == c_item_data::item_equipment_first_aid && item.uses >= 1 && target.pseudo_health > 0.0f &&
        target.pseudo_health < target.pseudo_max_health)
        medical.first_aid = true;
    // The tick test mirrors the one in label_health_lines, so a target shown with text 404 gets no
    // revive prompt.
    if (item.item == c_item_data::item_equipment_defibrillator && item.uses >= 1 && target.pseudo_health <= 0.0f &&
        target.pseudo_incapacitated_ticks >= 1)
        medical.revive = true;
    return medical;
}

// The lines of a target at or below 0 health: "Deceased", or the time left to revive it.
void label_health_lines(mm_string& out, const dynamic_object_data& record)
{
    const int32_t ticks = record.pseudo_incapacitated_ticks;
    if (ticks < 1)
    {
        label_add(out, 404);
        label_add(out, "\n");
        return;
    }
    // The count is at least 1 here, so the conversion to unsigned cannot wrap.
    const uint32_t t = uint32_t(ticks);
    // The "<3>" here and the "<1>" after the line hang on the same flag, so that one is not
    // written without the other.
    if (record.pseudo_damaged)
        label_add(out, "<3>");
    label_add(out, 1912);
    label_add(out, ": ");
    // Sixty ticks make a second and 3600 a minute: 5400 ticks print "1m 30s", 3599 take the other
    // branch and print "59s", and 30 print "0s".
    if (t >= 3600)
    {
        out.append(mm_string::construct_format_int(int32_t(t / 3600), "%u"));
        label_add(out, "m ");
        out.append(mm_string::construct_format_int(int32_t((t % 3600) / 60), "%u"));
    }
    else
    {
        out.append(mm_string::construct_format_int(int32_t(t / 60), "%u"));
    }
    label_add(out, "s\n");
    if (record.pseudo_damaged)
        label_add(out, "<1>");
}

void label_medical_lines(const interactable_label_context& context, mm_string& out, const label_medical& medical)
{
    // Without hints no line is written, but the callers still count the medical flags towards
    // `interactable`.
    if (!context.hints)
        return;
    if (medical.revive)
    {
        out.append(context.key_use);
        label_add(out, " ");
        label_add(out, 1811);
    }
    if (medical.first_aid)
    {
        out.append(context.key_use);
        label_add(out, " ");
        label_add(out, 1810);
    }
}

// Two flags, narrowed by type and health, drive both the prompts and the final colour. Above 0
// health, type 1 can follow and be picked up, while type 0 can do neither; at or below 0, both can
// be picked up and neither follows. Type 2 loses both flags at any health.
void label_character(interactable_label_context& context, mm_string& out, c_scene_object_character& target)
{
    if (target.owner_record == nullptr)
        return;
    const dynamic_object_data& record = *target.owner_record;
    bool follow = record.char_type == 1;
    bool pick_up = true;
    if (record.pseudo_health <= 0.0f)
    {
        label_health_lines(out, record);
        follow = false;
    }
    if (record.char_type == 0 && record.pseudo_health > 0.0f)
        pick_up = false;
    // The name or title of type 2 is written with or without hints, which is why the last branch
    // below leaves that type out.
    if (record.char_type == 2)
    {
        pick_up = false;
        if (!record.network_name.empty())
            out.append(record.network_name);
        else
            label_add(out, record.char_outfit == label_outfit_military ? 1464u
                           : record.char_outfit == label_outfit_police ? 162u
                                                                       : 1459u);
    }
    const label_medical medical = label_medical_of(context.viewer, record);

    // The words are prepared first because the standing and the seated case both use them: text
    // 391 for an unnamed target, or text 1578 and the name.
    mm_string pick_up_words;
    if (record.network_name.empty())
        label_add(pick_up_words, 391);
    else
    {
        label_add(pick_up_words, 1578);
        label_add(pick_up_words, " ");
        pick_up_words.append(record.network_name);
    }
    if (context.hints)
    {
        // A seated viewer gets no follow or pick-up prompt, but the medical lines after this block
        // are still written.
        if (context.viewer.seat == nullptr)
        {
            const bool seated = target.seat != nullptr;
            const int32_t state = context.viewer.attachment_state;
            if (!seated && (state == character_attachment_following || state == character_attachment_none))
            {
                if (follow)
                {
                    out.append(context.both);
                    label_add(out, state == character_attachment_following ? 405u : 406u);
                    label_add(out, "\n");
                }
                // Picking up also needs nothing in `carried`, a condition the follow prompt does
                // not have.
                if (pick_up && context.viewer.carried == nullptr)
                {
                    label_add(out, 399);
                    out.append(context.key_right);
                    out.append(context.key_left);
                    label_add(out, " ");
                    out.append(pick_up_words);
                    label_add(out, "\n");
                }
            }
            else if (seated && pick_up)
            {
                out.append(context.both);
                out.append(pick_up_words);
            }
        }
        label_medical_lines(context, out, medical);
    }
    else if (record.char_type != 2 && !record.network_name.empty())
    {
        out.append(record.network_name);
        label_add(out, "\n");
    }
    // Written with or without hints, replacing the caller's value. A living type 0 target with no
    // medical action on offer therefore ends at 0.
    context.interactable = follow || pick_up || medical.revive || medical.first_aid ? 1 : 0;
}

// The line a workbench adds after its name, and whether the workbench can be used.
void label_workbench(interactable_label_context& context, mm_string& out, const c_scene_object_edit_grid& grid)
{
    // The grid's own static flag decides which vehicle groups are counted and which wording is
    // used.
    const bool structure = grid.is_static;
    const mm_obb_f64 box = workbench_grid_box(grid);
    uint32_t count = 0;
    bool blocked = false;
    for (const c_vehicle_local_container_entry* entry : context.logic.scene->vehicles.entries)
    {
        if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_spawned ||
            entry->group == nullptr)
            continue;
        // The test takes the origin of the group's transform, so a vehicle that reaches into the
        // box with its origin outside is not counted.
        if (!math_point_in_obb(math_mat4_f64_translation(entry->group->transform), box))
            continue;
        // On a static grid a moving group blocks even when it is not editable. On any other grid
        // static groups are passed over and nothing sets `blocked`.
        if (structure)
        {
            if (!entry->group->is_static)
                blocked = true;
            else if (entry->is_editable != 0)
                ++count;
        }
        else if (entry->is_editable != 0 && !entry->group->is_static)
            ++count;
    }
    label_add(out, "\n");
    // The first failing check supplies the text: the game mode, then the rights, then what stands
    // in the box. An empty grid or a single counted vehicle leaves `interactable` as it was.
    if (!game_settings_get_game_mode_settings().vehicle_spawning)
    {
        label_add(out, 1834);
        context.interactable = 0;
    }
    else if (!label_workbench_rights(context))
    {
        label_add(out, 1835);
        context.interactable = 0;
    }
    else if (blocked || count > 1)
    {
        label_add(out, 409);
        label_add(out, "\n(");
        // `blocked` outranks the count: a static grid with two editable static groups gives text
        // 1573, but one moving group beside them turns it into 1568.
        label_add(out, blocked ? 1568u : structure ? 1573u : 1574u);
        label_add(out, ")");
        context.interactable = 0;
    }
    else if (count == 0)
        label_add(out, structure ? 1569u : 1570u);
    else
        label_add(out, structure ? 1571u : 1572u);
}

void label_interactable(interactable_label_context& context, mm_string& out, c_scene_object_interactable& use)
{
    if (!use.is_enabled)
        return;
    // The tile is the one under the focus character, not under the interactable; elements 12 and
    // 14 hold the x and z of its position. Without a focus character the purchase rule is skipped.
    const c_scene_object_character* focus = context.logic.scene->get_focus_character();
    const c_pseudo_data_tile* tile =
        focus != nullptr ? context.logic.scene->tile_layout.find_tile_at(focus->transform.m[12], focus->transform.m[14])
                         : nullptr;
    // On a tile still for sale, mechanical interactables and those with `is_ignore_purchased`
    // carry on to the normal rules.
    if (tile != nullptr && tile->is_purchasable && !tile->purchased && !use.is_ignore_purchased &&
        use.interact_type != c_scene_object_interactable::interact_type_mechanical)
    {
        if (use.interact_type == c_scene_object_interactable::interact_type_purchase)
        {
            if (context.hints)
                out.append(context.both);
            label_add(out, 407);
            out.append(mm_string::construct_format_int(int32_t(tile->purchase_cost), "%u"));
        }
        else
        {
            out.append(use.label);
            label_add(out, "\n");
            label_add(out, 408);
            context.interactable = 0;
        }
        return;
    }
    // The text is gathered apart from `out` because the key prompt goes in front of it, and
    // whether there is a prompt is known only after the workbench check.
    mm_string text = use.label;
    const int32_t state = context.viewer.attachment_state;
    const bool carrying =
        state == character_attachment_carrying_character || state == character_attachment_carrying_creature;
    // Carrying is tested first, so the workbench's contents are not examined while the viewer's
    // hands are full.
    if ((use.interact_type == c_scene_object_interactable::interact_type_wardrobe ||
         use.interact_type == c_scene_object_interactable::interact_type_workbench) &&
        carrying)
    {
        context.interactable = 0;
        label_add(text, "\n");
        label_add(text, 410);
    }
    else if (use.interact_type == c_scene_object_interactable::interact_type_workbench && use.target != nullptr)
    {
        if (const c_scene_object_edit_grid* grid = use.target->as_edit_grid())
            label_workbench(context, text, *grid);
    }
    if (context.hints && context.interactable != 0)
        out.append(context.both);
    out.append(text);
}

// An item the viewer could take: "Equip" or "Restock", or why it cannot, and its status.
void label_item_offer(interactable_label_context& context, mm_string& out, const c_inventory_item& item)
{
    const mm_string name = item.get_display_name(item_type_get_name(item.item));
    uint32_t slot = 0;
    bool stacks = false;
    // A viewer without a record counts as having no room. The slot index is only an output the
    // call needs; `stacks` picks the wording.
    const bool fits = context.viewer.owner_record != nullptr &&
                      context.viewer.owner_record->inventory_data.find_slot_for_item(item, slot, stacks);
    if (fits)
    {
        if (context.hints)
            out.append(context.both);
        label_add(out, stacks ? 394u : 393u);
        label_add(out, " ");
        out.append(name);
    }
    else
    {
        // Item 0 gets no prefix, yet it is still marked as not usable.
        if (item.item != 0)
            label_add(out, "[Inventory Full] ");
        out.append(name);
        context.interactable = 0;
    }
    // The status follows in both cases, so a viewer with a full inventory can still read it.
    const mm_string status = item_status_text(item);
    if (!status.empty())
    {
        label_add(out, "\n");
        out.append(status);
    }
}

void label_movable(interactable_label_context& context, mm_string& out, c_scene_object_movable& movable)
{
    // The hovered point decides, not just the object, so one movable can have a label at one spot
    // and none at another. The press code makes the same test.
    if (!movable.can_grab_at(context.logic.hovered_object_point))
        return;
    if (movable_kind_is_loot(movable.kind))
    {
        if (context.hints)
            out.append(context.both);
        const bool christmas = (game_settings_get_season_flags() & game_settings::season_christmas) != 0;
        label_add(out, christmas ? 1576u : 1577u);
        return;
    }
    if (movable_kind_is_item(movable.kind))
    {
        if (movable.owner_record != nullptr)
            label_item_offer(context, out, movable.owner_record->item_data);
        return;
    }
    if (context.hints)
        out.append(context.both);
    // A movable without a record still gets the prompt and this text; just the name is left out.
    label_add(out, 1578);
    label_add(out, " ");
    if (movable.owner_record != nullptr)
        out.append(movable.owner_record->network_name);
}

void label_creature(interactable_label_context& context, mm_string& out, c_scene_object_creature& creature)
{
    if (creature.record == nullptr)
        return;
    const dynamic_object_data& record = *creature.record;
    // Without type information the flags are 0, so the creature can be neither carried nor petted.
    const uint32_t flags = creature.type_info != nullptr ? creature.type_info->flags : 0;
    const bool can_carry = (flags & label_creature_carryable) != 0 && creature.carrier == nullptr;
    // Health is not part of this test; the branch below withdraws petting at or below 0 health.
    bool can_pet = (flags & label_creature_pettable) != 0 && creature.carrier == nullptr &&
                   creature.seat == nullptr && creature.on_ground &&
                   (creature.state == 0 || creature.state == 1 || creature.state == 4);
    if (record.pseudo_health <= 0.0f)
    {
        label_health_lines(out, record);
        can_pet = false;
    }
    const label_medical medical = label_medical_of(context.viewer, record);
    if (context.hints)
    {
        if (context.viewer.seat == nullptr)
        {
            const bool pick_up = (flags & label_creature_carryable) != 0 && context.viewer.carried == nullptr;
            if (can_pet)
            {
                out.append(context.both);
                label_add(out, 2184);
                label_add(out, "\n");
            }
            if (pick_up)
            {
                label_add(out, 399);
                out.append(context.key_right);
                out.append(context.key_left);
                label_add(out, " ");
                label_add(out, 1578);
                label_add(out, "\n");
            }
            // A creature's own name is shown even when no prompt precedes it; the name of its type
            // needs a pet or pick-up line.
            if (!record.network_name.empty())
                out.append(record.network_name);
            else if ((can_pet || pick_up) && creature.type_info != nullptr)
                out.append(creature.type_info->display_name);
        }
        label_medical_lines(context, out, medical);
    }
    // A creature never loses its colour here: only these set it.
    if (can_carry || medical.revive || medical.first_aid)
        context.interactable = 1;
}

} // namespace

// The order of the casts is the order of precedence, and an object that fits none of them leaves
// both the text and the flags alone.
void interactable_label_scene_object(interactable_label_context& context, mm_string& out)
{
    c_scene_object* object = context.logic.hovered_object;
    if (object == nullptr)
        return;
    if (c_scene_object_character* character = object->as_character())
        label_character(context, out, *character);
    else if (c_scene_object_interactable* use = object->as_interactable())
        label_interactable(context, out, *use);
    else if (object->as_ladder() != nullptr)
    {
        // The ladder prompt uses the seat key instead of `both`, and its text is written without
        // hints too.
        if (context.hints)
        {
            out.append(context.key_seat);
            label_add(out, " ");
        }
        label_add(out, 1575);
    }
    else if (c_scene_object_movable* movable = object->as_movable())
        label_movable(context, out, *movable);
    else if (c_scene_object_creature* creature = object->as_creature())
        label_creature(context, out, *creature);
}
