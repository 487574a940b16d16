#pragma once

#include "game/services/localisation/c_localisation_table.h"

#include "support/widget_root_fixture.h"

#include <cstdint>
#include <vector>

// The widgets' root with the game's font and the built-in texts, for the session's screens.
class session_screen_root : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
    }

    // The point in the middle of the element, from the root's lower-left corner.
    mm_vec2 middle(const mm_ui_element& e) const { return ui_element_middle(e); }

    void click_on(const mm_ui_element& e)
    {
        const mm_vec2 at = middle(e);
        click_at(at.x, at.y);
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            step();
    }

    std::vector<uint32_t> drained_commands()
    {
        std::vector<uint32_t> out;
        for (uint32_t code : ui.commands)
            out.push_back(code);
        ui.commands.clear();
        return out;
    }
};
