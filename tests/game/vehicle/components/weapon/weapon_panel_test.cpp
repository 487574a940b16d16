/*
 * Builds the property panel of single weapon blocks and compares the choices its selectors offer
 * with a table for each block. A helper makes the weapon, lets the base fixture lay out the panel
 * and reads the integer selectors back from the shared builder. The weapon is kept in the fixture
 * because the rows are examined after the helper returns, and the builder is cleared before the
 * next weapon replaces it.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"

#include "support/component_records.h"
#include "support/generated_block_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A weapon block's panel on a real drawer; the selector rows are read back as the values
// they offer, in order.
class weapon_panel : public generated_block_panel_test
{
protected:
    struct selector_row
    {
        std::vector<std::string> texts;
        std::vector<int32_t> values;
    };

    std::vector<selector_row> selectors_of(const char* name)
    {
        weapon.reset();
        weapon = make_component<c_scene_vehicle_component_weapon>(load_definition(name));
        std::vector<selector_row> found;
        // ADD_FAILURE is used because ASSERT macros cannot return from a function with a result.
        // The empty list then fails the caller's row count.
        if (weapon == nullptr)
        {
            ADD_FAILURE() << name;
            return found;
        }
        const std::vector<std::vector<std::string>> texts = panel_rows(*weapon);
        // Texts and widgets are matched by index, so the loop ends at the shorter list. Rows that
        // are not integer selectors are skipped.
        for (uint32_t i = 0; i < builder.rows.size() && i < texts.size(); ++i)
            if (auto* row = dynamic_cast<c_ui_properties_element_selector<int32_t>*>(builder.rows.get(i)))
            {
                selector_row entry{texts[i], {}};
                for (uint32_t v = 0; v < row->picker->values.size(); ++v)
                    entry.values.push_back(row->picker->values.get(v));
                found.push_back(entry);
            }
        return found;
    }

    std::unique_ptr<c_scene_vehicle_component_weapon> weapon;
};

TEST_F(weapon_panel, ammo_rows_offer_the_types_of_the_calibre)
{
    // An empty calibre list means that the panel has no calibre selector. Values are compared in
    // the order offered, with 5 first for every block here.
    const struct
    {
        const char* block;
        std::vector<int32_t> calibres;
        std::vector<int32_t> types;
    } cases[] = {
        {"weapon_ammo_box_mg", {}, {5, 0, 3, 4}},
        {"weapon_ammo_box_light", {7, 8, 9}, {5, 0, 1, 2, 3, 4}},
        {"weapon_shell_loader_l", {}, {5, 0, 1, 2, 3, 4}},
        {"weapon_shell_loader_xl", {}, {5, 1, 2, 3}},
        {"weapon_shell_loader_xxl", {}, {5, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block);
        const std::vector<selector_row> rows = selectors_of(c.block);
        ASSERT_EQ(rows.size(), c.calibres.empty() ? 1u : 2u);
        if (!c.calibres.empty())
        {
            EXPECT_TRUE(panel_row_shows(rows[0].texts, "#1988"));
            EXPECT_EQ(rows[0].values, c.calibres);
        }
        // The type selector comes last, so back() finds it with or without a calibre row before
        // it.
        EXPECT_TRUE(panel_row_shows(rows.back().texts, "#1996"));
        EXPECT_EQ(rows.back().values, c.types);
        // Drops the rows while their weapon still exists; the next selectors_of() call frees it
        // first.
        builder.clear(ui.ctx);
    }
    // Guns and belt links have no panel of their own.
    weapon.reset();
    for (const char* name : {"weapon_gun_battle", "weapon_belt_link_mg"})
    {
        EXPECT_FALSE(make_component<c_scene_vehicle_component_weapon>(load_definition(name))->has_properties())
            << name;
    }
    EXPECT_TRUE(make_component<c_scene_vehicle_component_weapon>(load_definition("weapon_charge_pulse"))->has_properties());
}

} // namespace
