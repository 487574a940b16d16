/*
 * Checks what the player is shown for logic nodes: labels and descriptions looked up by definition
 * key and node index, then the name, colour and link width of each kind. The fixture writes a
 * small definition file, starts the localisation fixture on it, resets the bindings and registers
 * its own UI services. Bindings, services and the palette choice are reached through global
 * functions, so state set here would carry over into later tests unless it is put back.
 */
#include "game/services/c_ui_services.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/localisation_definition_texts.h"
#include "game/services/settings/color_palettes.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

// What the player reads of logic nodes: definition texts with the current bindings, and the
// kinds' names and colours.
class logic_node_texts : public test_localisation
{
protected:
    void SetUp() override
    {
        // Written before the base SetUp runs, so the definition is already on disk when
        // localisation is set up.
        std::ofstream(definitions() + "/fluid_tank_small.xml", std::ios::binary)
            << "<definition name=\"Small Tank\"><logic_nodes>"
               "<logic_node label=\"Level\" description=\"Press $[action_ui_select] to drain\"/>"
               "<logic_node label=\"Fluid $[^action_ui_back]\"/>"
               "</logic_nodes></definition>";
        test_localisation::SetUp();
        input_get_bindings().reset_to_defaults();
        ui_services_register(&m_services);
    }
    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        ui_services_register(nullptr);
        color_palettes_select(0);
        test_localisation::TearDown();
    }

    c_ui_services m_services;
};

TEST_F(logic_node_texts, node_texts_are_looked_up_by_key_and_show_the_bindings)
{
    const mm_string tank("fluid_tank_small");
    EXPECT_EQ(text_of(component_logic_node_get_label_text(tank, 0)), "Level");
    EXPECT_EQ(text_of(component_logic_node_get_description_text(tank, 0)), "Press pad 1 button 1 to drain");
    // The caret in $[^action_ui_back] puts the binding in upper case; the plain form above stays
    // in lower case.
    EXPECT_EQ(text_of(component_logic_node_get_label_text(tank, 1)), "Fluid PAD 1 BUTTON 2");

    // Without a text the key itself shows.
    EXPECT_EQ(text_of(component_logic_node_get_label_text(tank, 3)), "def_fluid_tank_small_node_3_label");
    // The file has nodes 0 and 1 only, so index 3 finds no text.
    EXPECT_EQ(text_of(component_logic_node_get_description_text(tank, 3)), "def_fluid_tank_small_node_3_desc");
    EXPECT_EQ(text_of(localisation_definition_node_key(tank, 12, "_desc")), "def_fluid_tank_small_node_12_desc");
}

TEST_F(logic_node_texts, kinds_have_names_colours_and_link_widths)
{
    const char* const names[] = {"on/off", "number",   "power", "fluid", "electric",
                                 "composite", "video", "audio", "rope"};
    color_palettes_select(accessibility_palette_tritanopia);
    const c_color_palette& palette = color_palettes_get().palettes[accessibility_palette_tritanopia];
    for (int32_t kind = 0; kind < 9; ++kind)
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(text_of(logic_kind_get_name(kind)), names[kind]);
        EXPECT_EQ(logic_kind_get_color(kind), palette.colors[kind]);
    }
    // 9 is the first value past the last kind; unknown kinds give an empty name and opaque black.
    for (int32_t kind : {9, -1, 1000})
    {
        EXPECT_EQ(text_of(logic_kind_get_name(kind)), "") << kind;
        EXPECT_EQ(logic_kind_get_color(kind), 0xFF000000u) << kind;
    }

    struct width_case
    {
        int32_t kind;
        bool emphasised;
        float width;
    };
    // Kind 8 has widths of its own, 3 or 4; the others tried, even the unknown 9, use 0.4 or 1.
    const width_case widths[] = {{8, true, 4.0f}, {8, false, 3.0f}, {1, false, 0.4f}, {1, true, 1.0f},
                                 {0, false, 0.4f}, {9, true, 1.0f}};
    for (const width_case& c : widths)
        EXPECT_EQ(logic_kind_get_link_width(c.kind, c.emphasised), c.width) << c.kind << " " << c.emphasised;
}

} // namespace
