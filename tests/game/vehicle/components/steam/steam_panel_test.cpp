/*
 * Counts and inspects the property rows that each steam kind adds to the editor. SetUp fills the
 * builder from a turbine and keeps that count as the baseline. rows_of subtracts it, and the tests
 * also use it as the index of the first row that belongs to the kind.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_dropdown_list.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_flag.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "support/component_records.h"
#include "support/properties_builder_fixture.h"
#include "support/steam_block_rig.h"

#include <gtest/gtest.h>

#include <vector>

// The editor's rows of the steam kinds.

namespace
{

using steam = c_scene_vehicle_component_steam;

class steam_panel : public properties_builder_test
{
protected:
    // The rows the kind adds after the dynamic base's.
    uint32_t rows_of(steam& block)
    {
        // The rows of the block shown before must go first, or they would be counted again.
        builder.clear(ui.ctx);
        block.populate_properties(ui.ctx, builder);
        frame();
        // The result is unsigned, so a kind with fewer rows than the turbine would give a huge
        // number and fail the comparison.
        return builder.rows.size() - base_rows;
    }
    void SetUp() override
    {
        properties_builder_test::SetUp();
        auto plain = make_component<steam>(rig.define(steam::steam_turbine, {}));
        plain->populate_properties(ui.ctx, builder);
        base_rows = builder.rows.size();
        // Cleared while the turbine still exists, as it is destroyed when SetUp returns.
        builder.clear(ui.ctx);
    }
    void TearDown() override
    {
        builder.clear(ui.ctx);
        properties_builder_test::TearDown();
    }

    steam_block_rig rig;
    uint32_t base_rows = 0;
};

TEST_F(steam_panel, each_kind_adds_its_rows)
{
    struct row
    {
        int32_t kind;
        uint32_t rows;
    };
    // Hoppers: the coal level and a flag per resource; dispensers the flags alone.
    for (const row& r : {row{steam::steam_hopper, 13}, row{steam::steam_duct, 1}, row{steam::steam_dispenser, 12},
                         row{steam::steam_boiler, 1}, row{steam::steam_piston, 1}, row{steam::steam_smelter, 1},
                         row{steam::steam_coal_furnace, 0}})
    {
        SCOPED_TRACE(r.kind);
        auto block = make_component<steam>(rig.define(r.kind, {}));
        EXPECT_EQ(rows_of(*block), r.rows);
    }
}

TEST_F(steam_panel, the_filter_rows_start_at_each_bit_and_the_recipe_list_at_the_recipe)
{
    auto hopper = make_component<steam>(rig.define(steam::steam_hopper, {}));
    // Bits 0 and 2 are set, so exactly those two flags must start ticked.
    hopper->ore_filter = 0b101;
    ASSERT_EQ(rows_of(*hopper), 13u);
    for (uint32_t bit = 0; bit < 12; ++bit)
    {
        // The 1 skips the coal level row, which comes before the twelve flags.
        auto* flag = dynamic_cast<c_ui_properties_element_flag*>(builder.rows.get(base_rows + 1 + bit));
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->bit, bit);
        EXPECT_EQ(flag->selector->get_value(), bit == 0 || bit == 2) << bit;
    }

    auto smelter = make_component<steam>(rig.define(steam::steam_smelter, {}));
    smelter->convert_type = steam::converter_uranium;
    ASSERT_EQ(rows_of(*smelter), 1u);
    // The recipe list is the smelter's only row, so it sits right at the baseline.
    auto* list = dynamic_cast<c_ui_properties_element_dropdown_list<int32_t>*>(builder.rows.get(base_rows));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->picker->values.size(), 7u);
    EXPECT_EQ(list->picker->get_value(), steam::converter_uranium);
}

} // namespace
