/*
 * Renders the component chooser and the hotbar together and compares the result with a judged
 * picture. The fixture fixes what the picture depends on, namely texts, key bindings, the unlock
 * setting and the definitions, before it creates the screen element that holds both widgets. The
 * test lists the definitions first, then passes the resulting entries by pointer to the
 * information panel and the hotbar slots, so all of them share the chooser's entries.
 */
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/settings/c_persistent_data.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/loaded_definition_library.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The editor's inventory as the game draws it on a 16:9 window: the chooser over the
// middle of the screen and the hotbar below it, on the build's generated definitions
// with every block unlocked.
class component_chooser_picture : public ui_picture_fixture
{
protected:
    static constexpr int target_width = 1280;
    static constexpr int target_height = 720;

    component_chooser_picture() : ui_picture_fixture(target_width, target_height, mm_color8{60, 62, 64, 255}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        input_get_bindings().reset_to_defaults();
        // The setting outlives the test, so its value is saved before being overwritten and
        // TearDown writes it back.
        unlock_all_before = game_settings_get_game_mode_settings().unlock_all_components;
        game_settings_get_game_mode_settings().unlock_all_components = true;
        definitions = std::make_unique<test_loaded_definition_library>();
        // 3.2 by 1.8 has the same 16:9 shape as the 1280 by 720 target.
        screen = static_cast<c_ui_element_composite_ext*>(
            ui.add_leaf_child(ui.ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 3.2f, 1.8f, 4, {})));
    }

    void TearDown() override
    {
        game_settings_get_game_mode_settings().unlock_all_components = unlock_all_before;
        ui_picture_fixture::TearDown();
    }

    // Finds a block's entry by its definition's file name, or returns null. The kind is tested
    // first, so the definition is read for component entries only. The entry stays the chooser's.
    component_chooser_entry* entry_of(c_ui_component_chooser& chooser, const mm_string& file_name) const
    {
        for (component_chooser_entry* e : chooser.entries)
            if (e->kind == component_chooser_entry_component && e->definition->file_name == file_name)
                return e;
        return nullptr;
    }

    std::unique_ptr<test_loaded_definition_library> definitions;
    c_ui_element_composite_ext* screen = nullptr;
    bool unlock_all_before = true;
};

TEST_F(component_chooser_picture, the_chooser_by_category_with_the_small_light_and_a_hotbar)
{
    auto* chooser = screen->add_child(ui.ctx, new c_ui_component_chooser);
    chooser->y = 0.1f;
    chooser->shown = 1;
    chooser->add_component_definitions(ui.ctx, definitions->library);
    component_chooser_entry* light = entry_of(*chooser, mm_string("small_light"));
    ASSERT_NE(light, nullptr);
    // show_entry takes no entry of its own, so shown_entry has to be set before the call.
    chooser->info->shown_entry = light;
    chooser->info->show_entry(ui.ctx);

    // The editor's starting hotbar: the first four keys of the default preferences.
    auto* hotbar = screen->add_child(ui.ctx, new c_ui_component_hotbar(0.9f, -1.64f));
    // Freshly constructed, so the slots follow the built-in defaults and not a player's saved
    // preferences.
    c_editor_preferences defaults;
    mm_string keys[c_ui_component_hotbar::slot_count];
    for (uint32_t i = 0; i < c_ui_component_hotbar::slot_count; ++i)
    {
        // A slot whose default names no listed block is skipped and left as it was created.
        if (component_chooser_entry* e = entry_of(*chooser, defaults.hotbar_slots[i]))
            hotbar->assign_entry(ui.ctx, keys, e, hotbar->slots.get(i));
    }
    ASSERT_NE(hotbar->slots.get(3)->entry, nullptr);
    // Together with the line above this pins where the filled slots end: index 3 has an entry and
    // index 4 has none.
    ASSERT_EQ(hotbar->slots.get(4)->entry, nullptr);
    // Slot 2 picked: its entry is the chosen one and the slot is marked.
    component_chooser_entry* chosen = const_cast<component_chooser_entry*>(hotbar->slots.get(2)->entry);
    // The slot exposes its entry as const, but the object is the chooser's own modifiable entry,
    // so the cast may write to it. The flag and selected_entry are set together to name the same
    // entry.
    chosen->selected = 1;
    chooser->selected_entry = chosen;
    hotbar->set_marked_slot(hotbar->slots.get(2));

    // The chooser fades in over time, so the UI is stepped before the picture is drawn.
    steps(40);
    expect_judged_picture(draw(), target_width, target_height, "editors/component_chooser_picture.png");
}

} // namespace
