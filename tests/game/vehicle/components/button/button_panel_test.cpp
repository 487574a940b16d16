/*
 * Checks which rows a button adds to its properties panel, by building each kind from its
 * generated definition and comparing the row texts with a table. rows_of makes the button,
 * collects its rows and clears the builder, so that each case starts from an empty panel.
 */
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"

#include "support/component_records.h"
#include "support/document_text.h"
#include "support/generated_block_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The button's panel on a real drawer, for buttons of the build's generated definitions.
class button_panel : public generated_block_panel_test
{
protected:
    // The texts of each row after the name row every button has.
    std::vector<std::vector<std::string>> rows_of(const std::string& name)
    {
        auto button = make_component<c_scene_vehicle_component_button>(load_definition(name));
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return {};
        // The 1 leaves out the name row, so index 0 here is the first row special to the kind.
        std::vector<std::vector<std::string>> rows = panel_rows(*button, 1);
        // Cleared while the button still exists, before it goes out of scope.
        builder.clear(ui.ctx);
        return rows;
    }
};

TEST_F(button_panel, rows_by_kind)
{
    // Each inner list names texts that the row must show; further texts in the same row do not
    // fail the test.
    const struct
    {
        const char* name;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"button_push", {}},
        {"button_toggle", {{"#1579", "#1156"}}},
        {"button_key", {{"#1579"}, {"#1580", "1.0 sec"}}},
        {"button_lock", {{"#1579"}}},
        {"button_throttle_lever", {{"#510", "100%"}, {"#1581"}, {"#1582"}, {"#1583"}}},
        {"button_keypad_small", {{"#1584"}}},
        {"button_keypad_large", {{"#1585"}, {"#1586"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto rows = rows_of(c.name);
        // Equal counts are needed before c.rows[i] is indexed below.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (const std::string& wanted : c.rows[i])
                EXPECT_TRUE(panel_row_shows(rows[i], wanted)) << "row " << i << " lacks " << wanted;
    }
}

} // namespace
