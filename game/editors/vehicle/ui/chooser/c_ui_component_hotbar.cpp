/*
 * Keeps chooser entries in a row of slots and the caller's key list in step with them.
 * assign_entry empties whichever slot held the entry, fills the new one and calls refresh, which
 * rebuilds the picture and the tooltip; drop_entry finds the slot under the cursor and goes the
 * same way. hotbar_slot::update then reads entry, its selected flag and marked each step and
 * drives the picture, the bar and the outline from them. Code that changes a slot's entry has to
 * call refresh afterwards, or the old picture and tooltip stay.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_highlight.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/microprocessor_definition.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t highlight_color = 0xFF5678C0u;

uint8_t alpha_of(float share)
{
    return uint8_t(std::clamp(share, 0.0f, 1.0f) * 255.0f);
}

} // namespace

c_ui_component_hotbar::hotbar_slot::hotbar_slot(float x_offset, uint32_t index)
    : c_ui_element_composite_ext(x_offset, 0.0f, slot_side, slot_side, anchor_top_left, mm_color8{}),
      slot_index(index)
{
}

void c_ui_component_hotbar::hotbar_slot::init(mm_ui_context& ctx)
{
    button = add_child(ctx, new c_ui_element_rectangle_button(
                                0.0f, 0.0f, slot_side, slot_side, anchor_top_left, command_hotbar_slot_pressed,
                                math_color8_from_u32(0xEB141616u), math_color8_from_u32(0xFFB49140u),
                                math_color8_from_u32(highlight_color), false));
    button->press_command = command_set_drag_state_1;
    button->double_click_command = command_toggle_chooser;
    highlight = add_child(ctx, new c_ui_component_highlight_hotbar(slot_side));
    // The image and the icon start with no size; update sizes them from the scale blend.
    image = add_child(ctx, new c_ui_element_image(0.0f, 0.0f, 0.0f, 0.0f, anchor_centre,
                                                  math_color8_from_u32(0xFFFFFFFFu)));
    icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 0.0f, anchor_centre, mm_string(),
                                                          math_color8_from_u32(0x64FFFFFFu)));
    outline = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, slot_side, slot_side, anchor_top_left,
                                                                math_color8_from_u32(highlight_color),
                                                                mm_string("main_ui_circle_outline")));
    outline->set_alpha(ctx, 0);
}

void c_ui_component_hotbar::hotbar_slot::refresh(mm_ui_context& ctx)
{
    // The picture is left as it was, so update can still shrink and fade it out after the entry is
    // gone.
    if (entry == nullptr)
    {
        button->set_tooltip(ctx, nullptr);
        tooltip = nullptr;
        tooltip_content = nullptr;
        return;
    }
    component_chooser_entry_show_picture(ctx, *entry, *image, *icon);
    // Fresh blends start from 0, so the pop-in replays even when the slot already showed a picture
    // at full size.
    opacity = c_math_blend_value<float>(0.0f, 20.0f, blend_mode_out, blend_curve_polynomial);
    scale = c_math_blend_value<float>(0.0f, 20.0f, blend_mode_out, blend_curve_bounce);
    tooltip = new c_ui_element_capsule_tooltip(slot_side * 0.5f, 0.0f, hotbar_tooltip_content::content_width,
                                               slot_side, math_color8_from_u32(0xFF27292Au), 0);
    button->set_tooltip(ctx, tooltip);
    // fill writes through the text elements that the content's init creates, so the content has to
    // be attached and set up before it. The layout comes last because fill changes the content's
    // height.
    tooltip_content = new hotbar_tooltip_content;
    tooltip->set_content(ctx, tooltip_content);
    tooltip_content->fill(ctx, entry);
    tooltip->layout(ctx);
}

void c_ui_component_hotbar::hotbar_slot::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (entry != nullptr)
        component_chooser_entry_follow_picture(ctx, *entry, *image, *icon);
    const float goal = entry != nullptr ? 1.0f : 0.0f;
    // A mark takes precedence: a marked slot pulses its outline and lets the bar slide away, even
    // if its entry is the selected one.
    highlight->shown = entry != nullptr && entry->selected != 0 && marked == 0 ? 1 : 0;
    opacity.set_target(goal);
    scale.set_target(goal);
    opacity.update();
    scale.update();
    // Scale 0.5 gives a picture 0.07 wide in the 0.14 slot.
    const float side = slot_side * scale.get();
    const uint8_t alpha = alpha_of(opacity.get());
    image->set_size(ctx, side, side);
    icon->set_size(ctx, side, side);
    image->set_alpha(ctx, alpha);
    icon->set_alpha(ctx, alpha);

    if (marked != 0)
    {
        // The sine is moved from -1..1 to 0..1, and dividing by 5 makes one pulse last about 31
        // steps (2 pi times 5). Step 1 gives an alpha of about 152, step 8 is close to the peak.
        ++pulse_counter;
        pulse_alpha = alpha_of((std::sin(float(pulse_counter) / 5.0f) + 1.0f) * 0.5f);
    }
    else
    {
        // Starting over from 0 gives each new mark the same opening phase.
        pulse_counter = 0;
        pulse_alpha = 0;
    }
    outline->set_alpha(ctx, pulse_alpha);
}

c_ui_component_hotbar::c_ui_component_hotbar(float x_offset, float y_offset)
    : c_ui_element_composite_ext(x_offset, y_offset, 0.0f, 0.0f, anchor_top_left, mm_color8{})
{
}

void c_ui_component_hotbar::init(mm_ui_context& ctx)
{
    // Slots are pushed in index order, so a slot's place in the queue equals its slot_index. Slot
    // 3 sits at x 0.42, and the whole row is 1.4 wide.
    for (uint32_t i = 0; i < slot_count; ++i)
        slots.push_back(add_child(ctx, new hotbar_slot(float(i) * slot_side, i)));
    width = float(slot_count) * slot_side;
    height = slot_side;
}

// A sender that is not one of the slots leaves clicked_slot as it was. The slot is recorded before
// the base class handles the click, so code reached from there already sees the new one.
void c_ui_component_hotbar::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg)
{
    for (hotbar_slot* slot : slots)
        if (slot == sender)
            clicked_slot = slot;
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}

// keys must have room for slot_count strings, as it is indexed by slot_index.
void c_ui_component_hotbar::assign_entry(mm_ui_context& ctx, mm_string* keys, const component_chooser_entry* entry,
                                         hotbar_slot* slot)
{
    if (entry == nullptr || slot == nullptr)
        return;
    // Moving an entry from slot 2 to slot 5 clears slot 2 and keys[2] before slot 5 is filled. The
    // target slot is not spared: if it already holds the entry it is emptied and filled again,
    // which replays its pop-in. Another entry that sat in the target is replaced, not moved
    // elsewhere.
    for (hotbar_slot* holder : slots)
    {
        if (holder->entry != entry)
            continue;
        holder->entry = nullptr;
        holder->refresh(ctx);
        keys[holder->slot_index] = mm_string();
    }
    slot->entry = entry;
    slot->refresh(ctx);
    const mm_string key = component_chooser_entry_hotbar_key(*entry);
    if (!key.empty())
        keys[slot->slot_index] = key;
}

void c_ui_component_hotbar::drop_entry(const mm_platform& platform, mm_ui_context& ctx, mm_string* keys,
                                       const component_chooser_entry* entry, float cursor_x, float cursor_y)
{
    if (entry == nullptr)
        return;
    // The first slot containing the cursor takes the entry and ends the search; a drop outside the
    // slots changes nothing. The mark moves only if some slot was marked before.
    for (hotbar_slot* slot : slots)
    {
        if (!slot->contains_cursor(platform, cursor_x, cursor_y))
            continue;
        assign_entry(ctx, keys, entry, slot);
        if (marked_slot != nullptr)
            set_marked_slot(slot);
        return;
    }
}

void c_ui_component_hotbar::set_marked_slot(hotbar_slot* slot)
{
    // Unmarking comes first, so marking the slot that is already marked leaves it marked.
    if (marked_slot != nullptr)
        marked_slot->marked = 0;
    marked_slot = slot;
    if (slot != nullptr)
        slot->marked = 1;
}

bool c_ui_component_hotbar::contains_entry(const component_chooser_entry* entry) const
{
    // Without this test a null entry would match any empty slot.
    if (entry == nullptr)
        return false;
    for (const hotbar_slot* slot : slots)
        if (slot->entry == entry)
            return true;
    return false;
}

c_ui_component_hotbar::hotbar_slot* c_ui_component_hotbar::find_empty_slot() const
{
    for (hotbar_slot* slot : slots)
        if (slot->entry == nullptr)
            return slot;
    return nullptr;
}

void c_ui_component_hotbar::refresh_changed_microcontrollers(mm_ui_context& ctx)
{
    // The changed flag is only read here. While it stays set, each call rebuilds the slot's
    // tooltip and replays its pop-in.
    for (hotbar_slot* slot : slots)
    {
        const component_chooser_entry* e = slot->entry;
        if (e != nullptr && e->kind == component_chooser_entry_microcontroller && e->design != nullptr &&
            e->design->changed)
            slot->refresh(ctx);
    }
}
