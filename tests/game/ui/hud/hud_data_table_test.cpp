/*
 * Fills the HUD's tooltip table from markup strings and checks the rows that come out. The HUD
 * service makes the table inside a list, and build_tooltip_content() turns the markup into
 * headings and entries through that service. A second, shorter tooltip then shows that a refill
 * replaces the old rows.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_entry.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"
#include "game/session/interaction/build_tooltip_content.h"
#include "game/ui/c_game_state_hud_ui.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

namespace
{

using hud_data_table_test = test_hud_root;

// The HUD's table under the tooltip list, filled from a tooltip's markup through the HUD
// service: plain lines are centred headings in the given colour, chips fill two columns.
TEST_F(hud_data_table_test, the_hud_fills_its_tooltip_table_from_markup)
{
    c_game_state_hud_ui hud;
    auto* list = screen->add_child(ui.ctx, new c_ui_element_list_container(0.0f, 0.0f, 0.49f, 0, 0.0f));
    c_ui_vehicle_component_data_table* made =
        hud.make_data_table(ui.ctx, *list, 0.14f, mm_color8{230, 230, 230, 255});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent, list);
    EXPECT_FLOAT_EQ(made->width, 0.49f);
    EXPECT_EQ(made->heading_text_anchor, 1u);
    EXPECT_EQ(made->entry_text_anchor, 0u);

    // The digit after ### belongs to the markup and not to the text: "###112.5 L" gives the value
    // "12.5 L", and the "###11" after it gives logic kind 1, which colours the label.
    build_tooltip_content(&hud, ui.ctx, made, mm_string("Fuel Tank###0Fuel###112.5 L###11###0Pressure###10.3###11"));
    ASSERT_EQ(made->rows.size(), 3u);
    auto* title = static_cast<c_ui_element_text*>(made->rows.get(0));
    EXPECT_STREQ(title->text.c_str(), "Fuel Tank");
    EXPECT_EQ(math_color8_to_u32(title->color), 0xFFE6E6E6u);
    auto* fuel = static_cast<c_ui_vehicle_component_data_entry*>(made->rows.get(1));
    EXPECT_STREQ(fuel->value_text->text.c_str(), "12.5 L");
    EXPECT_EQ(fuel->label_color, logic_kind_get_color(1));
    // Pressure is the second chip, so it starts at half the table's width.
    EXPECT_FLOAT_EQ(made->rows.get(2)->x, 0.49f / 2.0f);

    build_tooltip_content(&hud, ui.ctx, made, mm_string("Seat"));
    ASSERT_EQ(made->rows.size(), 1u) << "the last tooltip's rows are gone";
    EXPECT_EQ(made->children.size(), 1u);
    // No UI step runs in this test, so the list is laid out by hand before its height is compared.
    list->layout(ui.ctx);
    EXPECT_FLOAT_EQ(list->height, made->height);
}

} // namespace
