#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"
#include "game/editors/microcontroller/e_microprocessor_editor_page.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The microcontroller interface on a 1280 x 720 window over a grey-blue backdrop that the
// bars' dark strips stand out from, with the registry's sprites and the built-in texts.
class microprocessor_interface_picture : public ui_picture_fixture
{
protected:
    microprocessor_interface_picture() : ui_picture_fixture(1280, 720, mm_color8{0x30, 0x34, 0x38, 0xff}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
    }
};

} // namespace

// Page 2, the logic view: the main bar along the top with LOGIC lit, the component bar along
// the bottom with the empty hotbar and the inventory button; nothing dims the grid. (The
// node types' pictures come with their icon renders, so the hotbar stays empty here.)
TEST_F(microprocessor_interface_picture, the_logic_page_shows_both_bars)
{
    auto* root = static_cast<c_ui_microprocessor_editor_interface*>(
        ui.add_leaf_child(ui.ctx, new c_ui_microprocessor_editor_interface(nullptr, &files)));
    root->toolbar->mode_toggles.set_toggled(ui.ctx, root->toolbar->logic_toggle, true);
    root->show_page(ui.ctx, microprocessor_page_logic);
    steps(60);
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/microcontroller_logic_page.png");
}
