/*
 * Checks which question the HUD puts in the workbench dialog, depending on how many other vehicles
 * are already on that workbench. The fixture lets the HUD make and initialise its own map, then
 * the test asks the HUD for the popup and reads the resulting view and text back from the map's
 * panel.
 */
#include "engine/audio/c_audio_environment_manager.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/c_game_state_hud_ui.h"
#include "game/ui/map/c_mission_map.h"
#include "game/ui/map/c_ui_element_map_interface.h"

#include "tests/game/ui/map/map_window_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The HUD service's answer to a vehicle picked on the map, on a map it made.
class hud_service_map_popup : public map_window_test
{
protected:
    void SetUp() override
    {
        map_window_test::SetUp();
        // A fatal failure in the base SetUp ends just that function, so it has to be checked
        // before its objects are used.
        if (HasFatalFailure())
            return;
        hud.game_to_logic = &events;
        map.reset(hud.make_map(0.1f, 0.1f, 0.2f, 0.2f));
        ASSERT_NE(map, nullptr);
        hud.init_map(*map, platform, manager, pending, data, audio, data.main_font, nullptr, nullptr, nullptr);
        run_queued_gpu_work();
    }

    void TearDown() override
    {
        // The map was initialised with the base fixture's objects, so it goes before they are torn
        // down.
        map.reset();
        map_window_test::TearDown();
    }

    c_ui_element_map_interface& panel() { return *static_cast<c_mission_map&>(*map).panel; }

    c_audio_environment_manager audio;
    c_game_state_hud_ui hud;
    std::unique_ptr<c_mission_map_base> map;
};

} // namespace

TEST_F(hud_service_map_popup, the_workbench_question_says_whether_its_workbench_is_taken)
{
    const struct
    {
        uint32_t others_on_workbench;
        uint32_t text;
    } cases[] = {{0, 436}, {2, 1916}};
    for (const auto& c : cases)
    {
        // Closing the view first makes the second case open the workbench view itself instead of
        // inheriting it from the first.
        panel().show_view(static_cast<c_mission_map&>(*map).ui_root.ctx, c_ui_element_map_interface::view_none, true);
        hud.set_map_vehicle_popup(*map, c.others_on_workbench);
        EXPECT_EQ(panel().current_view, c_ui_element_map_interface::view_workbench) << c.others_on_workbench;
        EXPECT_STREQ(panel().workbench_dialog->text.c_str(), localisation_get_text(c.text).c_str())
            << c.others_on_workbench;
    }
}
