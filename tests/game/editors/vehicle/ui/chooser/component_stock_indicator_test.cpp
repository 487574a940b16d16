/*
 * Puts one stock indicator on a bare screen and checks its text, sprite, colours and visibility.
 * The test assigns an entry and calls show_entry, which rewrites the line from whatever the entry
 * points to: the plain "Stock" with no entry, a block's value, or $0 for a design. Visibility is a
 * separate matter, driven by the alpha.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_stock_indicator.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

class stock_indicator_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        // Texts and sprites are registered before the indicator is built, so both can be found
        // from its first use on.
        localisation_register_builtin_texts(files);
        build_ui_sprite_registry(files, ui.ctx);
        indicator = screen->add_child(ui.ctx, new c_ui_component_stock_indicator(0.0f, 0.0f, 0.6f));
    }

    c_ui_component_stock_indicator* indicator = nullptr;
};

// Clear until its parent fades it in; then a block reads its price and everything else $0,
// in the priced colours.
TEST_F(stock_indicator_test, the_cost_line_reads_the_entrys_price_each)
{
    ASSERT_NE(indicator->text_icon, nullptr);
    EXPECT_EQ(indicator->text_icon->visible, 0);
    indicator->show_entry(ui.ctx);
    EXPECT_STREQ(indicator->text_icon->text.c_str(), "Stock") << "no entry, no price";

    // The definition and the design are declared before the entries, which only point at them and
    // must not outlive them.
    component_definition priced;
    priced.value = 120;
    microprocessor_definition design;
    component_chooser_entry block;
    block.definition = &priced;
    component_chooser_entry saved;
    saved.kind = component_chooser_entry_microcontroller;
    saved.design = &design;
    // The value 120 gives "$120 EACH"; a design has no definition to take a value from and reads
    // "$0 EACH".
    const struct
    {
        const component_chooser_entry* entry;
        const char* text;
    } rows[] = {{&block, "$120 EACH"}, {&saved, "$0 EACH"}};
    for (const auto& r : rows)
    {
        // Assigning the entry changes nothing on screen by itself; the text is compared only after
        // show_entry has run.
        indicator->entry = r.entry;
        indicator->show_entry(ui.ctx);
        EXPECT_STREQ(indicator->text_icon->text.c_str(), r.text);
        EXPECT_STREQ(indicator->text_icon->icon->sprite_name.c_str(), "blueprint");
        EXPECT_EQ(math_color8_to_u32(indicator->text_icon->capsule->color), 0xFF82F43Cu);
        EXPECT_EQ(math_color8_to_u32(indicator->text_icon->icon->color), 0xFF82F43Cu);
        EXPECT_EQ(math_color8_to_u32(indicator->text_icon->icon->background_color), 0xFF27292Au);
    }
    // An alpha above zero switches the line from hidden to visible.
    indicator->set_alpha(ui.ctx, 200);
    EXPECT_EQ(indicator->text_icon->visible, 1);
}

} // namespace
