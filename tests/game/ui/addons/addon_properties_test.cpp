/*
 * Checks how property calls in an addon's script become controls on its panel, and how their
 * values are collected for the enabled addons. A test writes addon folders, rescans, looks up the
 * entries, and only then shows panels and collects. A panel is built when it is first shown, so an
 * addon that was never shown is collected without values. Changes made on the controls afterwards
 * appear in the next collection.
 */
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "game/ui/addons/c_ui_element_env_mod_selector_controls.h"
#include "tests/game/ui/addons/addon_selector_fixture.h"

#include "support/largest_allocation.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using selector_t = c_ui_env_mod_selector;

class addon_properties : public test_addon_selector
{
protected:
    // The types of the entry's panel's controls, in order.
    static std::string types_of(const entry_t& entry)
    {
        std::string out;
        // One digit per control: 0 is a checkbox, 1 a slider and 2 a text.
        for (c_ui_element_composite_ext* item : entry.property_list->items)
            out += std::to_string(static_cast<c_ui_element_env_mod_selector_base*>(item)->get_type());
        return out;
    }

    mm_queue<env_mod_addon_choice> collected()
    {
        mm_queue<env_mod_addon_choice> out;
        selector->collect_enabled_addons(out, true);
        return out;
    }
};

} // namespace

TEST_F(addon_properties, an_enabled_addon_hands_over_its_panel_values_in_panel_order)
{
    // Count starts at 4.6 in a range of 0 to 10. Flat has 3 as both ends, so its start value of 7
    // cannot hold and 3 is handed over.
    put_addon(true, "a", "A",
              "-- settings\r\n"
              "local hard = property.checkbox(\"Hard mode\", true)\r\n"
              "local count = property.slider(\"Count\", 0, 10, 0, 4.6)\r\n"
              "local flat = property.slider(\"Flat\", 3, 3, 1, 7)\r\n");
    put_addon(true, "b", "B", "local x = property.checkbox(\"X\", true)\r\n");
    // This script declares no property, so its panel stays empty and it gets no icon.
    put_addon(true, "c", "C", "print(1)\n");
    rescan();
    // These pointers serve for the rest of the test, which does not scan again.
    entry_t* a = find(selector_t::tab_official, "data/missions/a");
    entry_t* b = find(selector_t::tab_official, "data/missions/b");
    entry_t* c = find(selector_t::tab_official, "data/missions/c");
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);

    // Never shown: no values.
    mm_queue<env_mod_addon_choice> chosen = collected();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_TRUE(chosen.get(0).values.empty());

    selector->show_all_properties(ui.ctx);
    // The checkbox is a single control, while each slider follows a text of its own: 0, then 2 1,
    // then 2 1.
    EXPECT_EQ(types_of(*a), "02121");
    EXPECT_EQ(types_of(*c), "");
    EXPECT_NE(a->properties_icon, nullptr);
    EXPECT_EQ(c->properties_icon, nullptr) << "no properties, no icon";
    EXPECT_EQ(selector->shown_panel_list, c->property_list) << "the panel built last stays shown";
    EXPECT_TRUE(a->property_scroll->visible == 0);

    // The player unticks the box and moves the first slider.
    auto& controls = a->property_list->items;
    auto* box = static_cast<c_ui_element_env_mod_selector_named_checkbox*>(controls.get(0));
    // Index 2, because the first slider's text sits at index 1.
    auto* count = static_cast<c_ui_element_env_mod_selector_slider*>(controls.get(2));
    EXPECT_TRUE(box->is_checked());
    EXPECT_NEAR(count->value(), 4.6f, 1e-4f);
    count->place_value(ui.ctx, 7.25f);
    // The named checkbox wraps two further widgets, and the tick is the innermost one's field.
    box->checkbox->checkbox->checked = 0;
    b->enabled = false;

    chosen = collected();
    ASSERT_EQ(chosen.size(), 2u) << "a disabled addon hands over nothing";
    const env_mod_addon_choice& from_a = chosen.get(0);
    EXPECT_EQ(std::string(from_a.path.c_str()), data->file("rom") + "/data/missions/a");
    ASSERT_EQ(from_a.values.size(), 3u) << "texts hand over nothing";
    EXPECT_FALSE(from_a.values.get(0).checked);
    EXPECT_FLOAT_EQ(from_a.values.get(0).value, 0.0f);
    EXPECT_NEAR(from_a.values.get(1).value, 7.25f, 1e-4f);
    EXPECT_FLOAT_EQ(from_a.values.get(2).value, 3.0f) << "max equal to min hands over min";
    // With b disabled, the second choice is now c, whose panel has no controls and so no values.
    EXPECT_TRUE(chosen.get(1).values.empty());

    // Showing a built panel again swaps the shown one; null hides it.
    selector->show_properties(ui.ctx, a);
    EXPECT_EQ(selector->shown_panel_list, a->property_list);
    EXPECT_TRUE(a->property_scroll->visible != 0);
    EXPECT_EQ(types_of(*a), "02121") << "not built twice";
    selector->show_properties(ui.ctx, nullptr);
    EXPECT_TRUE(a->property_scroll->visible == 0);
}

TEST_F(addon_properties, a_script_above_eight_mebibytes_is_not_read_and_the_addon_stays_listed)
{
    // 20 MiB of dashes, well above the limit. The property line goes in front, so that reading
    // even the start of the script would produce a control and fail the test.
    std::string script(20u << 20, '-');
    script.insert(0, "property.checkbox(\"Big\", true)\r\n");
    put_addon(false, "huge", "Huge", script);
    // Started after the script string was built, so that the test's own 20 MiB are not measured,
    // and before the scan that is.
    test_largest_allocation largest;
    rescan();
    entry_t* huge = find(selector_t::tab_saved, "data/missions/huge");
    ASSERT_NE(huge, nullptr);
    // The name comes from playlist.xml, which is read whether or not the script is.
    EXPECT_STREQ(huge->name.c_str(), "Huge");
    EXPECT_EQ(huge->script_text.length, 0u);
    selector->show_properties(ui.ctx, huge);
    EXPECT_TRUE(huge->property_list->items.empty());
    if (test_largest_allocation::available())
    {
        // No single allocation may reach 8 MiB, so the file is not loaded first and then thrown
        // away.
        EXPECT_LT(largest.largest(), std::size_t(8u << 20));
    }
}
