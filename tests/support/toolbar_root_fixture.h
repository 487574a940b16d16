#pragma once

#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/widget_root_fixture.h"

#include <cstdint>
#include <vector>

// Editor toolbars on the root itself, shown, with the game's sprites and texts, clicked as a
// player's pointer would; the commands their buttons pushed are taken in order.
class toolbar_root_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
        localisation_register_builtin_texts(files);
    }

    template <class T>
    T* add_shown(T* toolbar)
    {
        ui.add_leaf_child(ui.ctx, toolbar);
        toolbar->set_shown(true, true);
        step();
        return toolbar;
    }
    // The pointer over the middle of the element, pressed and released there.
    void click(const mm_ui_element& element)
    {
        const mm_vec2 at = corner(element);
        click_at(at.x + element.width * 0.5f, at.y + element.height * 0.5f);
        step();
    }
    std::vector<uint32_t> commands_taken()
    {
        std::vector<uint32_t> out;
        for (uint32_t command : ui.commands)
            out.push_back(command);
        ui.commands.clear();
        return out;
    }
};
