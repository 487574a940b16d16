/*
 * Turns inventory records into the look of the bar's slots and label, and runs the hold, fade and
 * pulse of the whole bar. set_slot and select_slot restart the hold and share cached_items:
 * set_slot stores the record there, select_slot names the item from it, and the next set_slot
 * compares the new charge with it. update counts the time, turns it into label_alpha and calls
 * set_alpha, which combines that with bar_alpha and spreads the result over the children. init
 * must run before a slot is set or selected, because both reach through child pointers that init
 * fills.
 */
#include "game/ui/hud/c_ui_element_inventory_bar.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/ui_action_bindings.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/items/item_types.h"
#include "game/ui/hud/c_ui_element_inventory_bar_slot.h"
#include "game/ui/hud/inventory_item_icon_name.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr mm_color8 panel{22, 22, 20, 235};
constexpr mm_color8 selected_panel{192, 120, 86, 255};
constexpr float slot_size = 0.14f;
// Equals the width of the charge track that the slot builds, so a full charge covers the whole
// track.
constexpr float charge_width = 0.125f;
// The green end of the charge colours, as a hue.
constexpr float full_hue = 0.37255f;

// Compares the packed values, so a difference in alpha counts as well as one in red, green or
// blue.
bool same_color(mm_color8 a, mm_color8 b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

// Fraction 0 gives hue 0, red; 0.5 gives hue 0.186, yellow; 1 gives the green of full_hue. The
// fraction is not clamped, so a value above 1 runs past green.
mm_color8 hsv_green(float fraction)
{
    mm_color8 color;
    math_color8_from_hsv(color, fraction * full_hue, 1.0f, 0.7f);
    return color;
}

// Rope lengths by length index; index 0 is the full rope.
float rope_length(int32_t index)
{
    static const float lengths[] = {40.0f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f};
    // Negative and too large indices both end up at 16 m; index 3 gives 4 m.
    if (index < 0 || index > 5)
        return lengths[5];
    return lengths[index];
}

// These kinds show the action hint whatever their uses or active state.
bool always_shows_hint(uint32_t type)
{
    return type == 16 || type == 19 || type == 21 || type == 23 || type == 24 || type == 25;
}

// These kinds show the action hint only while their uses are below the capacity.
bool is_reloadable(uint32_t type)
{
    return type == 13 || type == 33 || type == 35 || type == 37 || type == 39;
}

} // namespace

c_ui_element_inventory_bar::c_ui_element_inventory_bar(float x_offset, float y_offset, float box_width,
                                                       float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_inventory_bar::init(mm_ui_context& ctx)
{
    label_background = add_child(
        ctx, new c_ui_element_capsule(0.0f, 0.21f, 0.7f, 0.08f, 4, panel, mm_string("main_ui_circle")));
    label = add_child(ctx, new c_ui_element_text(0.0f, 0.21f, 0.7f, 0.08f, 4, mm_string("TESTING"), 4,
                                                 mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f, true));
    slot_row = add_child(ctx, new c_ui_element_tool_shelf(0.0f, 0.05f, slot_size, 4));
    // Starts at 1, so slots[0] stays null and loops over the slots must start at 1 too.
    for (uint32_t index = 1; index < slot_count; ++index)
    {
        // The gaps before 2 and 10 split the row into one slot, eight slots and one slot.
        if (index == 2 || index == 10)
            slot_row->add_separator(ctx, 0.05f);
        slots[index] = ui_row_append_element(
            *slot_row, 0.0f, ctx,
            new c_ui_element_inventory_slot(0.0f, 0.0f, slot_size, 3, inventory_item_icon_name(0, index)), 0.0f);
    }
    label_background->set_visible(false);
    label->set_visible(false);
    // Selecting 0 recolours every slot background, so it has to come after the loop that creates
    // them.
    select_slot(ctx, 0);
}

void c_ui_element_inventory_bar::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Selection 0 has no slot, so it counts as nothing usable and lets the bar fade.
    const c_ui_element_inventory_slot* slot = selected > 0 ? slots[selected] : nullptr;
    // A usable item in hand holds the bar up; a fade once begun runs on. The first fade step
    // comes in the step the hold runs out.
    const bool usable = slot != nullptr && slot->empty == 0 && slot->blocked == 0;
    // The cap keeps the counter from growing without end and wrapping round to a new hold. A
    // usable item stops the count only below label_hold_ms.
    if (!usable || label_shown_ms >= label_hold_ms)
        label_shown_ms = std::min(label_shown_ms + ctx.step_ms, faded_ms);
    // At 1920 ms the alpha is 254, at 1936 ms it is 253, and at 5984 ms, which is faded_ms, it
    // reaches 0. During the hold it keeps the 255 set by set_slot or select_slot.
    if (label_shown_ms >= label_hold_ms)
        label_alpha = uint8_t(254 - std::min<uint32_t>((label_shown_ms - label_hold_ms) / fade_step_ms, 254));
    set_alpha(ctx, bar_alpha);
}

// value is the alpha from outside and is kept in bar_alpha, so that update, set_slot and
// select_slot can apply it again when only the fade has changed.
void c_ui_element_inventory_bar::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    bar_alpha = value;
    const uint8_t e = ui_alpha_multiply(label_alpha, value);
    visible = e != 0;
    // Before init there are no children; the value is stored all the same and takes effect with
    // the next call.
    if (label == nullptr)
        return;
    // Alpha 0 would hide the label background and lose whether it shows; the hidden bar is enough.
    if (e != 0 && label_background->visible)
        label_background->set_alpha(ctx, e);
    label->set_alpha(ctx, e);
    slot_row->set_alpha(ctx, e);
    bool pulsing = false;
    for (uint32_t index = 1; index < slot_count; ++index)
    {
        c_ui_element_inventory_slot* slot = slots[index];
        // Gives all shown parts the plain alpha first; the pulse below then overrides it for two
        // of them, so this order matters.
        slot->set_alpha(ctx, e);
        if (slot->draining == 0 || !slot->charge_fill->visible || !slot->draining_outline->visible)
            continue;
        const uint8_t pulse = ui_alpha_multiply(pulse_alpha, e);
        // Alpha 0 would hide the parts and lose which of them the item shows.
        if (pulse != 0)
        {
            slot->draining_outline->set_alpha(ctx, pulse);
            slot->charge_fill->set_alpha(ctx, pulse);
        }
        // Set even when the pulse was too faint to apply, so the wave keeps running and the parts
        // come back with it.
        pulsing = true;
    }
    if (pulsing)
    {
        // Counts calls, not milliseconds, so the set_alpha calls from set_slot and select_slot
        // move the wave on too.
        ++pulse_counter;
        // The wave runs from 127 down to 0 and back in about 628 calls. Subtracting 128 and
        // keeping the low byte maps that to 255 down to 128, so the pulse dims to about half and
        // never goes out. At count 1 the wave is 127 and the alpha 255; at 314 they are 0 and 128.
        // The result is used by the next call.
        const int32_t wave = int32_t(std::floor((std::cos(float(pulse_counter) / 100.0f) + 1.0f) * 0.25f * 255.0f));
        pulse_alpha = uint8_t((wave - 128) & 0xff);
    }
    else
    {
        pulse_counter = 0;
    }
}

// Works from the whole record each time: parts the new item doesn't use are hidden, so nothing of
// the previous item remains.
void c_ui_element_inventory_bar::set_slot(mm_ui_context& ctx, uint32_t index, const c_inventory_item& record)
{
    if (index < 1 || index >= slot_count)
        return;
    c_ui_element_inventory_slot& slot = *slots[index];
    // Every change makes the bar opaque again and restarts the hold, even when the record is the
    // same as before. Parts that first become visible further down get their alpha from the next
    // set_alpha, since the slot passes over hidden ones.
    label_alpha = 255;
    label_shown_ms = 0;
    set_alpha(ctx, bar_alpha);

    // An unknown kind becomes a value that matches none of the type tests below, while the icon is
    // still looked up by the raw item number.
    const uint32_t type = c_item_data::valid_kind(record.item) == record.item ? record.item : 0xffffffffu;
    slot.sprite_name = inventory_item_icon_name(record.item, index);
    slot.item_sprite->set_sprite(ctx, slot.sprite_name);
    mm_color8 tint{230, 230, 230, 255};
    if (record.item == 0)
        tint = mm_color8{42, 41, 39, 255};
    else if (record.is_surpressed)
        tint = mm_color8{82, 81, 79, 255};
    if (!same_color(slot.item_sprite->color, tint))
        slot.item_sprite->color = tint;

    if (record.item == 0)
    {
        slot.empty = 1;
        slot.blocked = 0;
        slot.draining = 0;
        slot.draining_outline->set_visible(false);
        slot.action_hint->set_visible(false);
        slot.blocked_cross->set_visible(false);
        slot.hide_text(ctx);
        slot.charge_track->set_visible(false);
        slot.charge_fill->set_visible(false);
        for (c_ui_element_capsule* pip : slot.pips)
            pip->set_visible(false);
        // The empty record is cached too, so that the label and the next charge comparison don't
        // use the item that was removed.
        cached_items[index] = record;
        return;
    }

    // A kind outside the table has no capacity, charge or status text.
    const c_item_data* data = type != 0xffffffffu ? &item_type_get(type) : nullptr;
    const int32_t capacity = data != nullptr ? data->default_count : 0;
    const float max_charge = data != nullptr ? data->charge_capacity : 0.0f;

    slot.empty = 0;
    slot.blocked = record.is_surpressed ? 1 : 0;
    slot.blocked_cross->set_visible(slot.blocked != 0);
    // Draining means less oxygen than in the record this slot held before. Going from 80 to 79
    // sets it; a further record with 79 clears it again.
    slot.draining = cached_items[index].oxygen > record.oxygen ? 1 : 0;
    slot.draining_outline->set_visible(slot.draining != 0);

    // Besides the fixed kinds and those short of uses, kind 4 shows the hint while active and kind
    // 22 while not active.
    const bool hint = always_shows_hint(type) || (is_reloadable(type) && record.uses < capacity) ||
                      (type == 4 && record.is_active) || (type == 22 && !record.is_active);
    slot.action_hint->set_visible(hint);

    // Kind 9 gets no charge bar even when its table entry has a charge capacity.
    if (max_charge > 0.0f && type != 9)
    {
        slot.charge_track->set_visible(true);
        if (record.oxygen > 0.0f)
        {
            // With 50 of 200 left, f is 0.25, the fill is 0.03125 wide and its hue is 0.093, an
            // orange. At zero or below only the empty track shows.
            const float f = record.oxygen / max_charge;
            slot.charge_fill->set_visible(true);
            slot.charge_fill->set_color(ctx, hsv_green(f));
            slot.charge_fill->set_width(ctx, f * charge_width);
        }
        else
        {
            slot.charge_fill->set_visible(false);
        }
    }
    else
    {
        slot.charge_track->set_visible(false);
        slot.charge_fill->set_visible(false);
    }

    // Hidden without being emptied: if the same text is wanted again below, show_text finds it
    // unchanged and needs no refresh.
    slot.text_background->set_visible(false);
    slot.text->set_visible(false);
    // Capacities 1 to 8 are drawn as pips, 9 and more as text, and 0 as neither. With capacity 6
    // and 2 uses, two pips are green, four dark and two hidden.
    if (capacity >= 1 && capacity <= int32_t(c_ui_element_inventory_slot::pip_count))
    {
        for (int32_t i = 0; i < int32_t(c_ui_element_inventory_slot::pip_count); ++i)
        {
            c_ui_element_capsule* pip = slot.pips[i];
            pip->set_visible(i < capacity);
            if (i < capacity)
                pip->set_color(ctx, i < record.uses ? hsv_green(1.0f) : mm_color8{22, 21, 19, 255});
        }
    }
    else
    {
        for (c_ui_element_capsule* pip : slot.pips)
            pip->set_visible(false);
        // Joined from two pieces because each format call takes one number; 12 of 30 reads
        // [12/30].
        if (capacity >= 9)
            slot.show_text(ctx, mm_string::construct_format_int(record.uses, "[%d/")
                                    .concat(mm_string::construct_format_int(capacity, "%d]")));
    }

    // Runs after the count text, so the text of a kind listed here replaces it.
    switch (type)
    {
    case 8:
        // The heading belongs to the bar, not the record; 7 degrees reads [007].
        slot.show_text(ctx, mm_string::construct_format_int(compass_heading, "[%03d]"));
        break;
    case 19:
    case 21:
        // Zero uses still reads [CH:0]; only a negative number reads [OFF].
        slot.show_text(ctx, record.uses >= 0 ? mm_string::construct_format_int(record.uses, "[CH:%d]")
                                             : mm_string("[OFF]"));
        break;
    case 22:
        // uses is an index into the rope lengths here, not a count: 3 reads [4.0m].
        slot.show_text(ctx, mm_string::construct_format_float(rope_length(record.uses), "[%.1fm]"));
        break;
    case 23:
    case 24:
    case 25:
        if (record.uses >= 1)
            slot.show_text(ctx, mm_string("[MOB]"));
        else
            slot.hide_text(ctx);
        break;
    case 16:
        if (record.uses >= 1)
            slot.show_text(ctx, mm_string("[Open]"));
        else
            slot.hide_text(ctx);
        break;
    default:
        break;
    }
    // Must stay after the draining test, which needs the previous record.
    cached_items[index] = record;
}

// Also restarts the hold, so selecting the same slot again brings a faded bar back.
void c_ui_element_inventory_bar::select_slot(mm_ui_context& ctx, int32_t index)
{
    if (index < 0 || index >= int32_t(slot_count))
        return;
    label_alpha = 255;
    label_shown_ms = 0;
    set_alpha(ctx, bar_alpha);
    selected = index;
    // Recolours all slots rather than tracking the old one; with index 0 none matches and the
    // highlight goes away.
    for (int32_t i = 1; i < int32_t(slot_count); ++i)
        slots[i]->background->set_color(ctx, i == index ? selected_panel : panel);
    if (index == 0)
    {
        label->set_visible(false);
        if (!label->text.empty())
        {
            label->text = mm_string();
            label->refresh_text(ctx);
        }
        label_background->set_visible(false);
        return;
    }
    label->set_visible(true);
    // Uses the record cached by set_slot, so a slot has to be set before it is selected for the
    // label to name its item.
    const mm_string text = label_text_of(cached_items[index]);
    if (!label->text.equals(text))
    {
        label->text = text;
        label->refresh_text(ctx);
    }
    label_background->set_visible(true);
    // Has to follow refresh_text, as the size comes from the measured text: 0.30 by 0.05 gives a
    // background of 0.38 by 0.11.
    label_background->set_size(ctx, label->layout.measured_width + 0.08f, label->layout.measured_height + 0.06f);
}

mm_string c_ui_element_inventory_bar::label_text_of(const c_inventory_item& item) const
{
    mm_string text = item.get_display_name(item_type_get_name(item.item));
    // A change of show_hints reaches the label with the next select_slot that has an index above
    // 0.
    if (show_hints)
        text = text.concat_c_string("\n").concat(
            ui_expand_action_bindings(item.get_display_description(item_type_get_hint(item.item))));
    return text;
}

// Stores the heading for later set_slot calls and rewrites the text of compasses in the eight
// small slots. It leaves the hold alone, so turning round doesn't bring a faded bar back.
void c_ui_element_inventory_bar::set_compass_heading(mm_ui_context& ctx, int32_t degrees)
{
    compass_heading = degrees;
    for (uint32_t index = 2; index <= 9; ++index)
        if (cached_items[index].item == 8 && slots[index]->text->visible)
            slots[index]->show_text(ctx, mm_string::construct_format_int(degrees, "[%03d]"));
}
