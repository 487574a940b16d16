#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/microcontroller/e_microprocessor_editor_page.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The design view of a 3 x 2 design with three inputs and outputs (one of them outside the
// footprint) and a small symbol, on a 1280 x 720 window with the built-in sprites and texts.
class design_view_picture : public ui_picture_fixture
{
protected:
    design_view_picture() : ui_picture_fixture(1280, 720, mm_color8{0x30, 0x34, 0x38, 0xff}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        design.name = mm_string("Pump control");
        design.description = mm_string("Runs the bilge pump while water is found.");
        design.width = 3;
        design.length = 2;
        add_node("Water found", logic_node_mode_input, logic_node_type_on_off, 0, 0);
        add_node("Level", logic_node_mode_input, logic_node_type_number, 2, 1);
        add_node("Pump", logic_node_mode_output, logic_node_type_on_off, 3, 0);
        // An arrow pointing up in the symbol's middle.
        const uint32_t arrow[] = {0x0180, 0x0180, 0x0180, 0x0180, 0x0ff0, 0x07e0, 0x03c0, 0x0180};
        for (uint32_t j = 0; j < 8; ++j)
            design.symbol[4 + j] = arrow[j];

        root = static_cast<c_ui_microprocessor_editor_interface*>(
            ui.add_leaf_child(ui.ctx, new c_ui_microprocessor_editor_interface(nullptr, &files)));
        root->design_view->set_definition(&design);
        root->design_view->reload(ui.ctx);
        root->show_page(ui.ctx, microprocessor_page_design);
    }

    void add_node(const char* label, int32_t mode, int32_t type, int32_t x, int32_t z)
    {
        microprocessor_io_node& node = design.add_io_node();
        node.node.label = mm_string(label);
        node.node.mode = mode;
        node.node.type = type;
        node.node.position = {x, 0, z};
    }

    void expect_tab(int32_t tab, const char* reference)
    {
        root->design_view->select_tab(tab);
        steps(60);
        const std::vector<uint8_t> picture = draw();
        expect_judged_picture(picture, uint32_t(width), uint32_t(height), reference);
    }

    microprocessor_definition design;
    c_ui_microprocessor_editor_interface* root = nullptr;
};

} // namespace

// Left the schematic: the 3 x 2 footprint with two inputs on it and the output one cell to
// its right, blinking, under the outside warning; right the Properties page with the name,
// the description and the width 3 and length 2 sliders.
TEST_F(design_view_picture, the_properties_tab)
{
    expect_tab(0, "editors/microcontroller_design_properties.png");
}

// The Logic page: the NODES heading with the add button and the three rows, each with its
// type and direction lists, name and description boxes and delete button.
TEST_F(design_view_picture, the_logic_tab)
{
    expect_tab(1, "editors/microcontroller_design_logic.png");
}

// The Symbol page: the hint over the 16 x 16 grid with the arrow lit.
TEST_F(design_view_picture, the_symbol_tab)
{
    expect_tab(2, "editors/microcontroller_design_symbol.png");
}
