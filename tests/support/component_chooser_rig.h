#pragma once

#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/loaded_definition_library.h"
#include "support/widget_root_fixture.h"

#include <memory>
#include <string>
#include <vector>

// A component chooser on a real root with the game's font, sprites, texts and default
// bindings, beside the library of the build's generated definitions (loaded once for the
// test program, nothing unlocked). "unlock_all_components" is off during a test and comes
// back afterwards.
class component_chooser_rig : public widget_root_test
{
protected:
    using button_t = c_ui_component_chooser::chooser_panel::component_button_container::component_button;

    static test_loaded_definition_library& generated()
    {
        static test_loaded_definition_library* library = [] {
            mm_file_system texts;
            localisation_register_builtin_texts(texts);
            return new test_loaded_definition_library;
        }();
        return *library;
    }

    void SetUp() override
    {
        widget_root_test::SetUp();
        generated();
        build_ui_sprite_registry(files, ui.ctx);
        input_get_bindings().reset_to_defaults();
        unlock_all_before = game_settings_get_game_mode_settings().unlock_all_components;
        game_settings_get_game_mode_settings().unlock_all_components = false;
        chooser = screen->add_child(ui.ctx, new c_ui_component_chooser);
        chooser->shown = 1;
    }

    void TearDown() override
    {
        game_settings_get_game_mode_settings().unlock_all_components = unlock_all_before;
        widget_root_test::TearDown();
    }

    c_ui_component_chooser::chooser_panel::component_button_container& grid() const
    {
        return *chooser->panel->container;
    }

    // The button of the block with that file name, or null.
    button_t* button_of(const char* file_name) const
    {
        for (button_t* button : grid().buttons)
        {
            const component_chooser_entry& e = *button->shown_entry;
            if (e.kind == component_chooser_entry_component && e.definition != nullptr &&
                e.definition->file_name.equals_c_string(file_name))
                return button;
        }
        return nullptr;
    }

    std::vector<std::string> headings() const
    {
        std::vector<std::string> out;
        for (const c_ui_element_text* heading : grid().headings)
            out.push_back(heading->text.c_str());
        return out;
    }

    // Display names of the buttons that take a grid cell, in list order.
    std::vector<std::string> shown_names() const
    {
        std::vector<std::string> out;
        for (const button_t* button : grid().buttons)
            if (button->visible != 0)
                out.push_back(button->shown_entry->get_display_name().c_str());
        return out;
    }

    // Types the search and lets the panel read it.
    void search_for(const char* text)
    {
        chooser->panel->search->content->text = mm_string(text);
        step();
    }

    // A hand-made block, kept by the rig and listed in the library's category list.
    component_definition& add_block(component_definition_library& library, const char* file_name, int32_t category)
    {
        blocks.push_back(std::make_unique<component_definition>());
        component_definition& block = *blocks.back();
        block.file_name = mm_string(file_name);
        block.name = mm_string(file_name);
        block.category = category;
        library.category_lists[category].push_back(&block);
        return block;
    }

    c_ui_component_chooser* chooser = nullptr;
    bool unlock_all_before = true;
    std::vector<std::unique_ptr<component_definition>> blocks;
};
