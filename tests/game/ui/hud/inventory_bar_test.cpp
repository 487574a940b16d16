/*
 * Fills slots of the inventory bar with made-up items and checks the sprite, tint, status text,
 * pips and charge that result, then the label and fade of the bar as a whole. set_slot works at
 * once, so most tests read the slot straight after put. Pulsing and fading run in the update and
 * need steps. A slot is a lasting object that set_slot rewrites, and the bar compares a new item
 * with the one it held before to see whether a charge is draining.
 */
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/ui_action_bindings.h"
#include "game/services/input/c_input_action.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/c_ui_services.h"
#include "game/services/items/item_types.h"
#include "game/ui/hud/c_ui_element_inventory_bar.h"
#include "game/ui/hud/c_ui_element_inventory_bar_slot.h"
#include "game/ui/hud/inventory_item_icon_name.h"

#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using slot_t = c_ui_element_inventory_bar::c_ui_element_inventory_slot;

c_inventory_item item_of(uint32_t type, int32_t uses, float charge = 0.0f, bool active = false,
                         bool blocked = false)
{
    c_inventory_item item(type);
    item.uses = uses;
    item.oxygen = charge;
    item.is_active = active;
    item.is_surpressed = blocked;
    return item;
}

class inventory_bar : public test_hud_root
{
protected:
    void SetUp() override
    {
        test_hud_root::SetUp();
        bar = screen->add_child(ui.ctx, new c_ui_element_inventory_bar(0.0f, 0.0f, 0.14f, 0.14f, 7));
    }

    // Returns the bar's own slot, not a copy. A later put to the same index changes what an
    // earlier reference shows, so checks on the old state have to come first.
    slot_t& put(uint32_t index, const c_inventory_item& item)
    {
        bar->set_slot(ui.ctx, index, item);
        return *bar->slots[index];
    }

    // A hidden text may still hold an old string, so visibility decides and hidden reads as
    // "(none)".
    static std::string text_of(const slot_t& slot) { return slot.text->visible ? slot.text->text.c_str() : "(none)"; }

    c_ui_element_inventory_bar* bar = nullptr;
};

TEST_F(inventory_bar, icon_names_cover_placeholders_the_table_and_kinds_beyond_it)
{
    // For type 0 the slot picks the placeholder. For the kinds from the table checked below, the
    // type decides.
    EXPECT_STREQ(inventory_item_icon_name(0, 1).c_str(), "item_large");
    EXPECT_STREQ(inventory_item_icon_name(0, 5).c_str(), "item_small");
    EXPECT_STREQ(inventory_item_icon_name(0, 10).c_str(), "outfit");
    EXPECT_STREQ(inventory_item_icon_name(35, 2).c_str(), "item_pistol");
    EXPECT_STREQ(inventory_item_icon_name(41, 2).c_str(), "item_grenade");
    EXPECT_STREQ(inventory_item_icon_name(46, 1).c_str(), "item_ammo_xs");
    EXPECT_STREQ(inventory_item_icon_name(47, 1).c_str(), "item_ammo_s");
    EXPECT_STREQ(inventory_item_icon_name(71, 1).c_str(), "item_ammo_xl");
    EXPECT_STREQ(inventory_item_icon_name(72, 3).c_str(), "item_glowstick");
    EXPECT_STREQ(inventory_item_icon_name(74, 10).c_str(), "outfit_bomb_disposal");
    EXPECT_STREQ(inventory_item_icon_name(78, 10).c_str(), "outfit_armour_vest");
    // 78 is the last type with a name of its own here; anything past it falls back to the small
    // item icon.
    EXPECT_STREQ(inventory_item_icon_name(79, 1).c_str(), "item_small");
    EXPECT_STREQ(inventory_item_icon_name(200, 4).c_str(), "item_small");
}

TEST_F(inventory_bar, slots_show_each_kinds_status)
{
    struct row
    {
        const char* what;
        c_inventory_item item;
        const char* text;
        // Whether the action hint is shown, which can differ between two states of one kind: a
        // pistol with 7 of 17 rounds has it, a full one does not.
        bool hint;
    };
    // For the rope, uses is an index into a table of lengths and not a count: 0 gives 40.0m and 3
    // gives 4.0m. An index beyond the table, such as 9, must still give a valid length. A radio
    // stores its channel there, with -1 for off.
    const row rows[] = {
        {"pistol short of rounds", item_of(35, 7), "[7/17]", true},
        {"full pistol", item_of(35, 17), "[17/17]", false},
        {"radio on channel 0", item_of(19, 0, 50.0f), "[CH:0]", true},
        {"radio off", item_of(19, -1, 50.0f), "[OFF]", true},
        {"full rope", item_of(22, 0), "[40.0m]", true},
        {"rope index 3", item_of(22, 3), "[4.0m]", true},
        {"rope index beyond the table", item_of(22, 9, 0.0f, true), "[16.0m]", false},
        {"strobe on", item_of(23, 1, 50.0f), "[MOB]", true},
        {"strobe off", item_of(23, 0, 50.0f), "(none)", true},
        {"open hose", item_of(16, 1), "[Open]", true},
        {"closed hose", item_of(16, 0), "(none)", true},
        {"packed parachute", item_of(4, 0, 0.0f, false), "(none)", false},
        {"armed parachute", item_of(4, 0, 0.0f, true), "(none)", true},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.what);
        const slot_t& slot = put(3, r.item);
        EXPECT_EQ(text_of(slot), r.text);
        // The background has to follow the text, or an empty plate would remain in the slot.
        EXPECT_EQ(slot.text_background->visible, slot.text->visible);
        EXPECT_EQ(bool(slot.action_hint->visible), r.hint);
    }
    // The heading belongs to the bar, so it can be set before a compass is in any slot. It is
    // padded to three digits, 7 giving 007.
    bar->set_compass_heading(ui.ctx, 7);
    EXPECT_EQ(text_of(put(4, item_of(8, 0))), "[007]");
    bar->set_compass_heading(ui.ctx, 254);
    // No put in between: a new heading also rewrites the text of a compass already in its slot.
    EXPECT_EQ(text_of(*bar->slots[4]), "[254]");
}

TEST_F(inventory_bar, empty_unknown_and_blocked_items_take_their_sprites_and_tints)
{
    const auto tint = [](const slot_t& slot) { return math_color8_to_u32(slot.item_sprite->color); };
    const slot_t& large = put(1, c_inventory_item());
    EXPECT_STREQ(large.item_sprite->sprite_name.c_str(), "item_large");
    EXPECT_EQ(tint(large), math_color8_to_u32(mm_color8{42, 41, 39, 255}));
    EXPECT_STREQ(put(10, c_inventory_item()).item_sprite->sprite_name.c_str(), "outfit");

    const slot_t& odd = put(4, item_of(200, 5, 3.0f));
    EXPECT_STREQ(odd.item_sprite->sprite_name.c_str(), "item_small");
    // A type outside the table is still an item, not an empty slot, but its uses and charge are
    // not shown, since no kind tells how to read them.
    EXPECT_EQ(odd.empty, 0);
    EXPECT_FALSE(odd.text->visible);
    EXPECT_FALSE(odd.charge_track->visible);

    // blocked and usable below are the same slot object, so the cross has to be checked before the
    // second put clears it.
    const slot_t& blocked = put(2, item_of(35, 3, 0.0f, false, true));
    EXPECT_TRUE(blocked.blocked_cross->visible);
    EXPECT_EQ(tint(blocked), math_color8_to_u32(mm_color8{82, 81, 79, 255}));
    const slot_t& usable = put(2, item_of(35, 3));
    EXPECT_FALSE(usable.blocked_cross->visible);
    EXPECT_EQ(tint(usable), math_color8_to_u32(mm_color8{230, 230, 230, 255}));

    // Slot 0 and indices past the row change nothing.
    bar->set_slot(ui.ctx, 0, item_of(35, 3));
    bar->set_slot(ui.ctx, 11, item_of(35, 3));
    // Entry 0 of the cache stays empty, so the call with index 0 was dropped and not stored.
    EXPECT_EQ(bar->cached_items[0].item, 0u);
}

TEST_F(inventory_bar, pips_count_rounds_up_to_eight)
{
    c_item_data& flare = item_type_get(12);
    const int32_t saved = flare.default_count;
    // The shared item table is changed for the length of one put and restored before any check, so
    // a failing check cannot leave it altered for other tests.
    flare.default_count = 3;
    const slot_t& slot = put(5, item_of(12, 1));
    flare.default_count = saved;
    mm_color8 green;
    math_color8_from_hsv(green, 0.37255f, 1.0f, 0.7f);
    for (uint32_t i = 0; i < slot_t::pip_count; ++i)
    {
        SCOPED_TRACE(i);
        // One use out of three: three pips are visible, of which the first is green and the other
        // two dark. Pips beyond the count stay hidden.
        EXPECT_EQ(bool(slot.pips[i]->visible), i < 3);
    }
    EXPECT_EQ(math_color8_to_u32(slot.pips[0]->color), math_color8_to_u32(green));
    EXPECT_EQ(math_color8_to_u32(slot.pips[1]->color), math_color8_to_u32(mm_color8{22, 21, 19, 255}));
    EXPECT_EQ(math_color8_to_u32(slot.pips[2]->color), math_color8_to_u32(mm_color8{22, 21, 19, 255}));
    EXPECT_FALSE(slot.text->visible);
}

TEST_F(inventory_bar, a_draining_charge_pulses_until_it_holds)
{
    const slot_t& light = put(6, item_of(15, 0, 50.0f));
    EXPECT_TRUE(light.charge_track->visible);
    EXPECT_TRUE(light.charge_fill->visible);
    EXPECT_NEAR(light.charge_fill->width, 0.0625f, 1e-6f);
    EXPECT_FALSE(light.draining_outline->visible);
    // Draining is found by comparison: 49 after 50 turns the outline on. The outline then stays
    // through the steps, because no new item arrives to compare with.
    put(6, item_of(15, 0, 49.0f));
    EXPECT_TRUE(light.draining_outline->visible);
    steps(100);
    // The counter rises by one per step while a charge drains.
    EXPECT_EQ(bar->pulse_counter, 100u);
    EXPECT_GE(bar->pulse_alpha, 128);
    EXPECT_LT(bar->pulse_alpha, 255);
    EXPECT_LT(light.draining_outline->alpha, light.background->alpha) << "the outline pulses below the bar";
    EXPECT_EQ(light.charge_fill->alpha, light.draining_outline->alpha);
    EXPECT_TRUE(light.draining_outline->visible);
    // The same 49 again means the charge holds, and that ends the pulse.
    put(6, item_of(15, 0, 49.0f));
    EXPECT_FALSE(light.draining_outline->visible);
    // The shared counter is reset in the update, not in set_slot, so a step is needed before
    // reading it.
    step();
    EXPECT_EQ(bar->pulse_counter, 0u);

    // An empty charge leaves only the track; the defibrillator shows no charge at all.
    const slot_t& flat = put(6, item_of(15, 0, 0.0f));
    EXPECT_TRUE(flat.charge_track->visible);
    EXPECT_FALSE(flat.charge_fill->visible);
    const slot_t& defib = put(7, item_of(9, 2, 100.0f));
    EXPECT_FALSE(defib.charge_track->visible);
    EXPECT_FALSE(defib.charge_fill->visible);
}

TEST_F(inventory_bar, selection_names_the_item_and_the_bar_fades_without_a_usable_one)
{
    put(2, item_of(35, 7));
    bar->select_slot(ui.ctx, 2);
    EXPECT_TRUE(bar->label->visible);
    EXPECT_TRUE(bar->label_background->visible);
    const std::string name = item_type_get_name(35).c_str();
    const std::string hint = ui_expand_action_bindings(item_type_get_hint(35)).c_str();
    // Name and hint are joined by a line break, and the hint has its key placeholders already
    // replaced.
    EXPECT_EQ(bar->label->text.c_str(), name + "\n" + hint);
    EXPECT_EQ(hint.find("$["), std::string::npos) << "placeholders are replaced by the bound keys";
    // The plate is wider than the measured text by 0.08 in total.
    EXPECT_NEAR(bar->label_background->width, bar->label->layout.measured_width + 0.08f, 1e-6f);
    EXPECT_EQ(math_color8_to_u32(bar->slots[2]->background->color),
              math_color8_to_u32(mm_color8{192, 120, 86, 255}));
    EXPECT_EQ(math_color8_to_u32(bar->slots[3]->background->color), math_color8_to_u32(mm_color8{22, 22, 20, 235}));
    // A usable item in hand keeps the bar up.
    steps(400);
    EXPECT_EQ(bar->label_alpha, 255);
    EXPECT_TRUE(bar->visible);

    // Nothing usable: the bar holds for 1.92 s and fades over 4.06 s more, at any frame rate
    // (the interface takes one step a frame, however long the frame).
    bar->show_hints = 0;
    // Three frame lengths check that the fade follows the clock and does not count updates.
    for (const uint32_t frame_ms : {17u, 40u, 140u})
    {
        SCOPED_TRACE(frame_ms);
        step();
        // Selecting slot 5 again in the later rounds restarts the hold, although the slot is
        // already selected and the bar has faded out. The slot is empty, so the label takes the
        // name of type 0.
        bar->select_slot(ui.ctx, 5);
        EXPECT_EQ(bar->label->text.c_str(), std::string(item_type_get_name(0).c_str()));
        uint32_t played = 0;
        // Plays whole frames and stops before one would pass ms. The time played carries over
        // between calls: with 140 ms frames the first call ends at 13 * 140 = 1820.
        const auto play_until = [&](uint32_t ms) {
            while (played + frame_ms <= ms)
            {
                played += frame_ms;
                g_test_ui_now_ms += frame_ms;
                ui.update(platform);
            }
        };
        play_until(1919);
        EXPECT_EQ(bar->label_alpha, 255);
        // Half a frame is added so that the last frame lands as near as possible to the middle of
        // the fade.
        play_until(1920 + 2032 + frame_ms / 2);
        // The alpha loses about one per 16 ms, as 4064 / 16 = 254, so the tolerance grows with the
        // frame: 2 for 17 ms, 3 for 40 ms and 9 for 140 ms.
        EXPECT_NEAR(bar->label_alpha, 127, frame_ms / 16 + 1) << "half way through the fade";
        play_until(1920 + 4063);
        EXPECT_GT(bar->label_alpha, 0);
        EXPECT_TRUE(bar->visible);
        // One more frame length guarantees a frame at or after 5984 ms; with 40 ms frames that is
        // the one at 6000.
        play_until(1920 + 4064 + frame_ms);
        EXPECT_EQ(bar->label_alpha, 0);
        EXPECT_FALSE(bar->visible);
    }

    // Slot 0 means nothing selected, which clears the label but still counts as a change.
    bar->select_slot(ui.ctx, 0);
    EXPECT_FALSE(bar->label->visible);
    EXPECT_FALSE(bar->label_background->visible);
    EXPECT_TRUE(bar->label->text.empty());
    EXPECT_TRUE(bar->visible) << "a change brings the bar back";
    bar->select_slot(ui.ctx, 11);
    EXPECT_EQ(bar->selected, 0);
}

TEST_F(inventory_bar, the_label_hint_names_the_key_the_action_is_bound_to)
{
    c_ui_services services;
    ui_services_register(&services);
    // Item texts are refreshed with the services in place, and the services stay registered until
    // select_slot has built the label with the bound key.
    item_types_refresh_texts();
    const c_input_action* use = input_get_bindings().find_by_name(mm_string("action_equipment_use"));
    ASSERT_NE(use, nullptr);
    put(3, item_of(6, 0));
    bar->select_slot(ui.ctx, 3);
    ui_services_register(nullptr);
    const std::string expected = std::string(item_type_get_name(6).c_str()) + "\n[" + use->get_binding_text().c_str() + "] Zoom in";
    EXPECT_EQ(bar->label->text.c_str(), expected);
    EXPECT_GT(bar->label->layout.measured_height, 0.05f) << "two lines";
    // The plate follows the measured text, so a second line makes it taller; 0.06 is its margin in
    // height.
    EXPECT_NEAR(bar->label_background->height, bar->label->layout.measured_height + 0.06f, 1e-6f);
}

} // namespace
