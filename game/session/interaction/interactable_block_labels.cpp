/*
 * Composes the label for the block the viewer is looking at: text goes into out, while flags in
 * the context say whether the block can be used and whether its text is hidden.
 * interactable_label_block splits static blocks from dynamic ones; block_dynamic then tests reach
 * and component type in a fixed order and gives each kind its own text. The code clears
 * interactable but doesn't set it, so the caller must start with it set. Key prompts depend on
 * context.hints, and names and tooltips on the hovered point. The rope hook case also queues an
 * update of the inventory display.
 */
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/records/resource_kind.h"
#include "engine/physics/mm_physics_rope.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/services/items/item_status_text.h"
#include "game/services/items/item_types.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/interaction/interactable_label_context.h"
#include "game/session/interaction/session_component_usable_at.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/workbench_grid.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{

constexpr uint32_t block_item_cable = 7;
constexpr uint32_t block_item_hose = 16;
constexpr uint32_t block_item_rope = 22;
constexpr uint32_t block_item_coal = 28;
constexpr uint32_t block_item_ammunition_first = 42;
// The upper bound is inclusive: items 42 and 71 both count as ammunition, 72 doesn't.
constexpr uint32_t block_item_ammunition_last = 71;
// A rope this long or longer cannot be taken off its hook.
constexpr float block_rope_detach_limit = 40.0f;
// These are separate bits tested by mask, so a creature type can be carryable, seatable or both
// (flags 3).
constexpr uint32_t block_creature_carryable = 1u << 0;
constexpr uint32_t block_creature_seatable = 1u << 1;
// The seat pose from which handles are used, and the pose that takes a limp body.
constexpr int32_t block_pose_handles = 4;
constexpr int32_t block_pose_stretcher = 3;
// A button of this type with its enabled input clear cannot be pressed.
constexpr int32_t block_button_enabled_type = 3;
// Every resource kind a steam block's pool holds.
constexpr uint32_t block_all_resources = 0xffffffffu;

// Gives a pointer into the viewer's own record, or null when the character has no owner record.
// Callers have to allow for null; block_selected turns it into an empty item.
c_character_inventory* block_inventory(const interactable_label_context& context)
{
    return context.viewer.owner_record != nullptr ? &context.viewer.owner_record->inventory_data : nullptr;
}

c_inventory_item block_selected(const interactable_label_context& context)
{
    c_character_inventory* inventory = block_inventory(context);
    return inventory != nullptr ? inventory->get_held_item(false) : c_inventory_item{};
}

// Asks whether a slot can be found for the item, without storing it. The optional stacks receives
// the joins result of the search and is written even when the answer is no, so callers can rely on
// it afterwards. A viewer without an inventory can take nothing.
bool block_can_take(const interactable_label_context& context, const c_inventory_item& item, bool* stacks = nullptr)
{
    const c_character_inventory* inventory = block_inventory(context);
    uint32_t slot = 0;
    bool joins = false;
    const bool fits = inventory != nullptr && inventory->find_slot_for_item(item, slot, joins);
    if (stacks != nullptr)
        *stacks = joins;
    return fits;
}

mm_string block_item_name(const c_inventory_item& item)
{
    return item.get_display_name(item_type_get_name(item.item));
}

mm_string block_name_at(c_scene_vehicle_component_base& block, const mm_vec3& point)
{
    mm_string name;
    block.get_name_at(name, point);
    return name;
}

mm_string block_tooltip(c_scene_vehicle_component_dynamic_base& block, const interactable_label_context& context)
{
    mm_string text;
    block.get_tooltip(text, context.logic.hovered_component_point, context.label_level);
    return text;
}

void block_prompt(const interactable_label_context& context, mm_string& out)
{
    if (context.hints)
        out.append(context.both);
}

// Rule 1.9: the prompt, then the block's own tooltip or its name.
void block_ending(interactable_label_context& context, mm_string& out, const mm_string& prompt,
                  c_scene_vehicle_component_dynamic_base& block)
{
    // The text is still built for such a button; only the interactable flag changes.
    if (const c_scene_vehicle_component_button* button = block.as_button())
        if (button->definition != nullptr && button->definition->button_type == block_button_enabled_type &&
            !button->input_value.value)
            context.interactable = 0;
    if (context.hints)
        out.append(prompt);
    // A monitor without a screen link keeps its text in out but flags it as hidden.
    if (const c_scene_vehicle_component_monitor* monitor = block.as_monitor())
        if (!monitor->has_screen_link())
            context.hide_text = 1;
    // The tooltip replaces the name. The line break is added only after earlier text, so a label
    // without a prompt doesn't open with an empty line.
    if (block.has_tooltip())
    {
        const mm_string text = block_tooltip(block, context);
        if (!out.empty())
            label_add(out, "\n");
        out.append(text);
    }
    else
        out.append(block_name_at(block, context.logic.hovered_component_point));
}

bool block_creature_alive_or_limp(const c_scene_object_creature& creature, const c_scene_vehicle_component_seat& seat)
{
    // A living creature passes whatever the pose. A dead one needs the stretcher pose and a seat
    // whose damage is exactly 0.
    return creature.is_alive || (seat.definition->seat_pose == block_pose_stretcher && seat.damage == 0);
}

// Rule 1.3; false when the text is finished.
bool block_seat(interactable_label_context& context, mm_string& out, mm_string& prompt,
                c_scene_vehicle_component_seat& seat)
{
    const c_scene_object_character& viewer = context.viewer;
    // Someone on a ladder gets no seat text at all, and false tells block_dynamic to leave out the
    // usual ending.
    if (viewer.ladder != nullptr)
    {
        context.interactable = 0;
        return false;
    }
    prompt = context.key_seat.concat_c_string(" ");
    // The viewer's own seat keeps the plain seat-key prompt. Returning here on a null definition
    // is what allows seat_pose to be read further down.
    if (&seat == viewer.seat || seat.definition == nullptr)
        return true;
    const mm_vec3& at = context.logic.hovered_component_point;
    const bool occupied = seat.seated_character != nullptr || seat.seated_creature != nullptr;
    const int32_t pose = seat.definition->seat_pose;
    // Placing a carried body or dealing with an occupant uses the interaction keys, not the seat
    // key, hence this second prefix. Without hints it shrinks to a space.
    const mm_string placing = context.hints ? context.both : mm_string(" ");
    // The attachment state has to match and the carried object has to convert to a character;
    // otherwise this is null and the rule for carried characters is skipped.
    const auto* carried_character =
        viewer.attachment_state == character_attachment_carrying_character && viewer.carried != nullptr
            ? viewer.carried->as_character()
            : nullptr;
    const auto* carried_creature =
        viewer.attachment_state == character_attachment_carrying_creature && viewer.carried != nullptr
            ? viewer.carried->as_creature()
            : nullptr;
    // A carried character with pseudo_health above 0 can go into a seat of any pose; one at 0, or
    // without a record, only into pose 3. If neither holds, the code falls through to the later
    // rules.
    if (carried_character != nullptr &&
        ((carried_character->owner_record != nullptr && carried_character->owner_record->pseudo_health > 0.0f) ||
         pose == block_pose_stretcher))
    {
        // An occupied seat shows its name followed by text 389 and is marked unusable; false ends
        // the label there.
        if (occupied)
        {
            out.append(block_name_at(seat, at));
            label_add(out, " ");
            label_add(out, 389);
            context.interactable = 0;
            return false;
        }
        prompt = placing.concat(label_text(390)).concat_c_string(" ");
        return true;
    }
    if (carried_creature != nullptr && carried_creature->type_info != nullptr &&
        (carried_creature->type_info->flags & block_creature_seatable) != 0 &&
        block_creature_alive_or_limp(*carried_creature, seat))
    {
        if (occupied)
        {
            out.append(block_name_at(seat, at));
            label_add(out, " ");
            label_add(out, 389);
            context.interactable = 0;
            return false;
        }
        // Only poses 0, 1, 3 and 5 switch to the placing prompt. With pose 4, for example, the
        // prompt stays the seat key set at the top.
        if (pose == 0 || pose == 1 || pose == 3 || pose == 5)
            prompt = placing.concat(label_text(2183)).concat_c_string(" ");
        return true;
    }
    // Reached only for a different seat, as the viewer's own has already returned. A seated viewer
    // who isn't placing anyone sees the name alone.
    if (viewer.seat != nullptr)
    {
        out.append(block_name_at(seat, at));
        context.interactable = 0;
        return false;
    }
    // An occupant whose char_type is 1 replaces the seat's name with the placing prefix and text
    // 391. The interactable flag is untouched, so this is an offer, not a refusal.
    if (seat.seated_character != nullptr && seat.seated_character->owner_record != nullptr &&
        seat.seated_character->owner_record->char_type == 1)
    {
        out.append(placing);
        label_add(out, 391);
        return false;
    }
    // A carryable creature is named by its network_name if it has one, otherwise by the display
    // name of its type. One without the carryable flag drops through to the ordinary seat ending.
    const c_scene_object_creature* sitting = seat.seated_creature;
    if (sitting != nullptr && sitting->type_info != nullptr &&
        (sitting->type_info->flags & block_creature_carryable) != 0)
    {
        out.append(placing);
        label_add(out, 1578);
        label_add(out, " ");
        if (sitting->record != nullptr && !sitting->record->network_name.empty())
            out.append(sitting->record->network_name);
        else
            out.append(sitting->type_info->display_name);
        return false;
    }
    return true;
}

// Rule 1.4.
void block_inventory_rule(interactable_label_context& context, mm_string& out,
                          c_scene_vehicle_component_inventory& box)
{
    const c_inventory_item& stored = box.contents;
    const c_inventory_item held = block_selected(context);
    // Coal or ammunition in hand skips the whole take-or-store part; only the status of the stored
    // item is then shown.
    const bool bulk = held.item == block_item_coal ||
                      (held.item >= block_item_ammunition_first && held.item <= block_item_ammunition_last);
    if (!bulk)
    {
        // An empty hand counts as fitting, and the short circuit keeps item_type_get from being
        // asked about item 0.
        const bool fits = held.item == 0 || (box.definition != nullptr &&
                                             box.definition->inventory_class == item_type_get(held.item).item_class);
        block_prompt(context, out);
        bool stacks = false;
        // Storing needs an empty box, something in hand and a matching class. It returns before
        // the status text because nothing is stored yet.
        if (stored.item == 0 && held.item != 0 && fits)
        {
            label_add(out, 392);
            label_add(out, " ");
            out.append(block_item_name(held));
            return;
        }
        if (!block_can_take(context, stored, &stacks))
        {
            // Discards the prompt written above, since the viewer has no room to take the item.
            out.resize(0);
            if (stored.item != 0)
                label_add(out, "[Inventory Full] ");
            out.append(block_item_name(stored));
            context.interactable = 0;
        }
        else
        {
            // Text 394 is for an item that would join others in a slot, 393 for one that wouldn't.
            label_add(out, stacks ? 394u : 393u);
            label_add(out, " ");
            out.append(block_item_name(stored));
        }
    }
    const mm_string status = item_status_text(stored);
    if (!status.empty())
    {
        label_add(out, "\n");
        out.append(status);
    }
}

// Rule 1.6.
void block_handle(interactable_label_context& context, mm_string& out, c_scene_vehicle_component_handle& handle)
{
    const c_scene_object_character& viewer = context.viewer;
    const c_game_state_logic& logic = context.logic;
    const mm_string name = block_name_at(handle, logic.hovered_component_point);
    // held_button_alt and left_handle occupy the left hand, held_button and right_handle the
    // right. block_free_keys pairs them the same way, so the two have to change together.
    const bool left_busy = logic.held_button_alt != nullptr || viewer.left_handle != nullptr;
    const bool right_busy = logic.held_button != nullptr || viewer.right_handle != nullptr;
    const bool tether = !viewer.right_handle_active && !viewer.left_handle_active;
    if (!context.hints)
    {
        out.append(name);
        if (left_busy || right_busy)
            return;
    }
    else if (&handle == viewer.left_handle || &handle == viewer.right_handle)
    {
        // A handle already in hand offers the key of the hand that holds it; the left wins if both
        // do.
        out.append(&handle == viewer.left_handle ? context.key_left : context.key_right);
        label_add(out, " ");
        label_add(out, 396);
        label_add(out, " ");
        out.append(name);
        return;
    }
    else if (left_busy && right_busy)
    {
        out.append(name);
        return;
    }
    else
    {
        // Lists just the keys of free hands: with the left busy that is key_right, with both free
        // it is key_right followed by key_left. Both busy has returned above.
        const mm_string keys = left_busy    ? context.key_right
                               : right_busy ? context.key_left
                                            : context.key_right.concat(context.key_left);
        label_add(out, 397);
        label_add(out, " ");
        out.append(keys);
        label_add(out, " ");
        label_add(out, 398);
        label_add(out, " ");
        out.append(name);
        // This second line appears only while neither hand's active flag is set, and it repeats
        // the same keys.
        if (tether)
        {
            label_add(out, "\n");
            label_add(out, 399);
            label_add(out, " ");
            out.append(keys);
            label_add(out, " ");
            label_add(out, 400);
            label_add(out, " ");
            out.append(name);
        }
        if (left_busy || right_busy)
            return;
    }
    // Port text needs label level 2 or more and two free hands, because the paths above return
    // when a hand is busy.
    if (handle.has_tooltip() && context.label_level >= 2)
    {
        mm_string ports;
        handle.get_slot_tooltip(ports);
        if (!out.empty())
            label_add(out, "\n");
        out.append(ports);
    }
}

// Rule 1.7.
void block_weapon(interactable_label_context& context, mm_string& out, c_scene_vehicle_component_weapon& weapon)
{
    out.append(block_name_at(weapon, context.logic.hovered_component_point));
    label_add(out, "\n");
    // held and large are local copies, so the calls below are given these and not the viewer's
    // slots. Loading looks at the held item, unloading at slot 1 whichever slot is selected.
    c_inventory_item held = block_selected(context);
    c_character_inventory* inventory = block_inventory(context);
    c_inventory_item large = inventory != nullptr ? inventory->get_slot(1) : c_inventory_item{};
    // Loading is tried first, so a weapon that could do both shows text 1918 and not 1917. If
    // neither works, the weapon is marked unusable.
    if (weapon.load_from_item(held, false))
    {
        block_prompt(context, out);
        if (context.hints)
        {
            label_add(out, 1918);
            label_add(out, "\n");
        }
    }
    else if (weapon.unload_to_item(large, false))
    {
        block_prompt(context, out);
        if (context.hints)
        {
            label_add(out, 1917);
            label_add(out, "\n");
        }
    }
    else
        context.interactable = 0;
    // Added in all three cases, so a weapon that can't be used still shows its status.
    out.append(weapon.get_status_text());
}

// Rule 1.8's steam block.
void block_steam(interactable_label_context& context, mm_string& out, c_scene_vehicle_component_steam& steam)
{
    out.append(block_name_at(steam, context.logic.hovered_component_point));
    label_add(out, "\n");
    const c_inventory_item held = block_selected(context);
    const c_scene_vehicle_component_steam::fill_state fill = steam.get_fill_state();
    // With coal in hand the label is about putting it in, and taking out isn't considered even if
    // the block has items. A block that can't accept coal becomes unusable but keeps its tooltip.
    if (held.item == block_item_coal)
    {
        if (!fill.can_accept)
            context.interactable = 0;
        else if (context.hints)
        {
            out.append(context.both);
            label_add(out, 1979);
            label_add(out, " ");
            out.append(block_item_name(held));
            label_add(out, "\n");
        }
    }
    else if (!block_can_take(context, c_inventory_item(block_item_coal)) || !fill.has_items)
        context.interactable = 0;
    else if (context.hints)
    {
        // Two things led here: the inventory has room for a coal item, and the block holds
        // something.
        out.append(context.both);
        label_add(out, 1980);
        label_add(out, " ");
        // The mask lets every kind compete for the smallest stack. A negative result would become
        // a huge index as uint32_t, so kind 0 supplies the name instead.
        const int32_t kind = steam.find_smallest_stack(block_all_resources);
        out.append(resource_kind_name(kind >= 0 ? uint32_t(kind) : 0u));
        label_add(out, "\n");
    }
    out.append(block_tooltip(steam, context));
}

// Measures the straight line between the first and last attachment, not the length along the rope.
// Ends at (0, 0, 0) and (24, 0, 32) give 40, which just fails the "less than 40" test in
// block_rope_hook. A rope without physics or with fewer than two attachments measures 0 and so
// counts as short.
float block_rope_span(const c_rope& rope)
{
    const mm_physics_rope* physics = rope.physics_rope;
    if (physics == nullptr || physics->get_attachment_count() < 2)
        return 0.0f;
    const mm_vec3_f64 a = physics->get_attachment_position(0);
    const mm_vec3_f64 b = physics->get_attachment_position(physics->get_attachment_count() - 1);
    // Differences are taken in double and only the result is narrowed, which keeps short spans
    // accurate far from the origin.
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// Rule 1.10.
void block_rope_hook(interactable_label_context& context, mm_string& out, c_scene_vehicle_component_rope_hook& hook)
{
    c_scene& world = *context.logic.scene;
    const c_scene_object_character& viewer = context.viewer;
    const int32_t index = world.ropes.find_rope_index(&hook);
    // A negative index means this hook has no rope, and it must not reach the unsigned lookup.
    const c_rope* rope = index >= 0 ? world.ropes.active_ropes.get(uint32_t(index)) : nullptr;
    // The item the viewer would get back for this rope. It is empty without a rope, and removable
    // is then false as well.
    const c_inventory_item given_back = rope != nullptr ? c_inventory_item(item_of_rope_kind(rope->rope_type))
                                                        : c_inventory_item{};
    const bool removable = rope != nullptr && block_can_take(context, given_back);
    const bool short_rope = rope != nullptr && block_rope_span(*rope) < block_rope_detach_limit;
    // Queued each time this label is built, whatever text results from it.
    if (viewer.owner_record != nullptr)
        context.queue.push_update_inventory_ui(viewer.owner_record->inventory_data.get_held_slot_index(false),
                                               viewer.owner_record->inventory_data.slots);

    const c_inventory_item held = block_selected(context);
    // With rope, hose or cable in hand the label is about connecting; taking an existing rope off
    // isn't offered then.
    if (held.item == block_item_rope || held.item == block_item_hose || held.item == block_item_cable)
    {
        float allowed = 0.0f;
        // A rope's allowed length is worked out from its uses and falls back to 0 if that fails.
        // Hose and cable skip the call and pass 0.
        if (held.item == block_item_rope && !rope_item_length(held.uses, allowed))
            allowed = 0.0f;
        const uint32_t kind = rope_kind_of_item(held.item);
        bool too_far = false;
        bool allowed_here = false;
        const c_rope* end = viewer.held_rope;
        if (end != nullptr)
        {
            // The held rope is fixed to a hook at one of its two anchors: anchor_a is taken if it
            // has a component, otherwise anchor_b.
            c_scene_vehicle_component_rope_hook* from =
                end->anchor_a.component != nullptr ? end->anchor_a.component : end->anchor_b.component;
            allowed_here = world.ropes.can_connect_hooks(kind, from, &hook, allowed, too_far);
        }
        else
            allowed_here = world.ropes.can_attach_to_hook(kind, &viewer, &hook, allowed, too_far);
        if (allowed_here)
        {
            if (context.hints)
            {
                out.append(context.key_use);
                label_add(out, " ");
                label_add(out, 1808);
                label_add(out, " ");
                out.append(block_item_name(held));
            }
        }
        else if (too_far)
        {
            // With an end in hand the item's name comes before text 2389; without one, text 2390
            // comes before the name. A refusal for another reason adds neither and leaves the
            // tooltip alone.
            if (end != nullptr)
            {
                out.append(block_item_name(held));
                label_add(out, " ");
                label_add(out, 2389);
            }
            else
            {
                label_add(out, 2390);
                label_add(out, " ");
                out.append(block_item_name(held));
            }
        }
    }
    else if (rope == nullptr || !removable)
        context.interactable = 0;
    else if (short_rope)
    {
        if (context.hints && given_back.item != 0)
        {
            out.append(context.both);
            label_add(out, 1809);
            label_add(out, " ");
            out.append(block_item_name(given_back));
        }
        else
            context.interactable = 0;
    }
    else
    {
        // At a span of 40 or more the rope is still named, followed by text 2157, but the hook is
        // marked unusable.
        out.append(block_item_name(given_back));
        label_add(out, " ");
        label_add(out, 2157);
        context.interactable = 0;
    }
    if (!out.empty())
        label_add(out, "\n");
    out.append(block_tooltip(hook, context));
}

// Rule 1.8's last case: the free interaction key or keys.
mm_string block_free_keys(const interactable_label_context& context, const c_scene_vehicle_component_base* block)
{
    const c_game_state_logic& logic = context.logic;
    if (block == logic.held_button)
        return context.key_left.concat_c_string(" ");
    // Must come before the general tests. With one button in held_button and another in
    // held_button_alt, looking at the second gives key_right here, while the next test would give
    // key_left.
    if (block == logic.held_button_alt)
        return context.key_right.concat_c_string(" ");
    if (logic.held_button != nullptr || context.viewer.right_handle != nullptr)
        return context.key_left.concat_c_string(" ");
    if (logic.held_button_alt != nullptr || context.viewer.left_handle != nullptr)
        return context.key_right.concat_c_string(" ");
    return context.both;
}

// Order matters: reach comes first, then the special cases for connectors and handles, then one
// case per component type. Each case returns, so just one of them decides the label, and a block
// that none claims ends with the free interaction keys.
void block_dynamic(interactable_label_context& context, mm_string& out, c_scene_vehicle_component_dynamic_base& block)
{
    const c_scene_object_character& viewer = context.viewer;
    mm_string prompt;
    // Out of reach, the block still gets its name or tooltip; the prompt is passed empty so that
    // no key is offered.
    if (!session_component_usable_at(block, viewer, context.logic.hovered_component_point))
    {
        context.interactable = 0;
        block_ending(context, out, prompt, block);
        return;
    }
    if (const c_scene_vehicle_component_connector* connector = block.as_connector())
        if (connector->definition != nullptr &&
            (connector->definition->connector_type == 5 || connector->definition->connector_type == 6))
        {
            context.interactable = 0;
            out.append(block_tooltip(block, context));
            return;
        }
    // A seated viewer can use handles only from pose 4. From any other seat not even the handle's
    // name is shown.
    if (viewer.seat != nullptr && block.as_handle() != nullptr &&
        (viewer.seat->definition == nullptr || viewer.seat->definition->seat_pose != block_pose_handles))
    {
        context.interactable = 0;
        return;
    }
    if (c_scene_vehicle_component_seat* seat = block.as_seat())
    {
        // False means the seat's text is complete; adding the ending then could print the name
        // twice.
        if (block_seat(context, out, prompt, *seat))
            block_ending(context, out, prompt, block);
        return;
    }
    if (c_scene_vehicle_component_inventory* box = block.as_inventory())
        return block_inventory_rule(context, out, *box);
    if (block.as_ladder() != nullptr)
    {
        prompt = context.key_seat.concat_c_string(" ");
        return block_ending(context, out, prompt, block);
    }
    if (c_scene_vehicle_component_handle* handle = block.as_handle())
        return block_handle(context, out, *handle);
    if (c_scene_vehicle_component_weapon* weapon = block.as_weapon())
        return block_weapon(context, out, *weapon);
    if (c_scene_vehicle_component_steam* steam = block.as_steam())
        return block_steam(context, out, *steam);
    if (c_scene_vehicle_component_rope_hook* hook = block.as_rope_hook())
        return block_rope_hook(context, out, *hook);
    if (block.as_water() != nullptr || block.as_torque() != nullptr)
    {
        if (context.hints)
        {
            out.append(context.both);
            label_add(out, 2091);
            label_add(out, "\n");
        }
        out.append(block_tooltip(block, context));
        return;
    }
    block_ending(context, out, block_free_keys(context, &block), block);
}

// Rule 2: a static block offers its vehicle's way back to the workbench.
void block_static(interactable_label_context& context, mm_string& out, c_scene_vehicle_component_base& block)
{
    // A seated viewer gets no text from a static block. The body must exist because its record id
    // is the key to the vehicle.
    if (context.viewer.seat != nullptr || block.body == nullptr)
        return;
    c_scene& world = *context.logic.scene;
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(block.body->user_record.id);
    if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_spawned || entry->group == nullptr)
        return;
    // A custom tooltip takes the place of the workbench offer, wherever the vehicle stands.
    if (!entry->custom_tooltip.empty())
    {
        out.append(entry->custom_tooltip);
        return;
    }
    if (entry->edit_grid_id.empty() || entry->map_mode != 1 || entry->is_editable == 0 || entry->group->is_static)
        return;
    c_scene_tile_definition* tile = workbench_tile_at(world, entry->edit_grid_position);
    // A missing tile and a tile without a grid of that name both end up null, so one test covers
    // them.
    const c_scene_object_edit_grid* grid = tile != nullptr ? workbench_grid_by_name(*tile, entry->edit_grid_id) : nullptr;
    if (grid == nullptr)
        return;
    const mm_vec3_f64& at = math_mat4_f64_translation(entry->group->transform);
    // Only x and z count, so a difference in y doesn't put the vehicle out of reach. Subtracting
    // before the cast to float keeps precision at large coordinates.
    const float dx = float(at.x - grid->transform.m[12]);
    const float dz = float(at.z - grid->transform.m[14]);
    // Comparing squares avoids a root: offsets of 3 and 4 give 25, which is in reach when
    // workbench_reach is above 5. The negated test turns away NaN too.
    if (!(dx * dx + dz * dz < workbench_reach * workbench_reach))
        return;
    // Refusals run from general to specific: the game mode, the viewer's rights, then the state of
    // vehicle and viewer. Only the first that applies is shown.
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
    else if (entry->group->has_occupants() ||
             context.viewer.attachment_state == character_attachment_carrying_character)
    {
        // Occupants win over a carried character: when both apply, text 963 is used and not 964.
        const uint32_t id = entry->group->has_occupants() ? 963u : 964u;
        out.append(localisation_get_text_insert(id, label_text(402)));
        context.interactable = 0;
    }
    else
    {
        if (context.hints)
        {
            out.append(context.key_workbench);
            label_add(out, " ");
        }
        // Written with or without hints; the key is only a prefix.
        label_add(out, 403);
    }
}

} // namespace

// A block must be hovered when this is called, because hovered_component is dereferenced at once.
void interactable_label_block(interactable_label_context& context, mm_string& out)
{
    c_scene_vehicle_component_base* block = context.logic.hovered_component;
    if (c_scene_vehicle_component_dynamic_base* dynamic = block->as_dynamic())
        block_dynamic(context, out, *dynamic);
    else
        block_static(context, out, *block);
}
