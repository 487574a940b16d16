#pragma once

#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"

#include "support/widget_root_fixture.h"

#include <string>

// The mission editor's interface on a widget root with the game's sprites and texts, built
// as the editor state builds it but without one.
class mission_editor_interface_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        localisation_reset_to_builtin(files);
        build_ui_sprite_registry(files, ui.ctx);
        root = static_cast<c_ui_mission_editor_interface*>(
            ui.add_leaf_child(ui.ctx, new c_ui_mission_editor_interface(nullptr, &platform)));
    }

    // The codes a click on the element's middle pushes, in order; code 0 (an edit box ending
    // its editing as the click lands elsewhere) is no command.
    std::string click(const mm_ui_element& e)
    {
        ui.commands.clear();
        const mm_vec2 at = ui_element_middle(e);
        click_at(at.x, at.y);
        std::string codes;
        for (uint32_t i = 0; i < ui.commands.size(); ++i)
            if (ui.commands.get(i) != 0)
                codes += (codes.empty() ? "" : " ") + std::to_string(ui.commands.get(i));
        return codes;
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            step();
    }

    c_ui_mission_editor_interface* root = nullptr;
};
