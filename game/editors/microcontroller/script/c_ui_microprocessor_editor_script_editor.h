#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/shared/c_ui_script_help_page.h"
#include "game/editors/shared/c_ui_script_page.h"

class c_microprocessor_component_lua_script;
class c_ui_element_tab_button_group;

// The Lua script editor of one script node: the tabs "Script" (the code page) and "Help"
// (the microcontroller's help page). The node's script goes back from the edit text when
// the editor leaves the script mode (write_back).
class c_ui_microprocessor_editor_script_editor : public c_ui_element_view_container
{
public:
    using script_tab = c_ui_script_page;
    using help_tab = c_ui_script_help_page;

    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.66f;
    static constexpr float tab_row_height = 0.075f;
    // What a new script node's editor shows: both callbacks with an example each.
    static const char* const default_script;

    // Children.
    script_tab* script_page = nullptr;
    help_tab* help_page = nullptr;
    c_ui_element_tab_button_group* tab_row = nullptr;
    // Not owned; null when no node is shown.
    c_microprocessor_component_lua_script* script_node = nullptr;

    c_ui_microprocessor_editor_script_editor();

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows the node's script (the default script when it has none) on the Script tab, or
    // clears the page for null. Showing the node already shown keeps its unsaved text.
    void set_script(mm_ui_context& ctx, c_microprocessor_component_lua_script* node);
    // Copies the edit text into the shown node. A script longer than the page holds stays
    // whole as long as its cut text is unedited, so opening and closing it loses nothing.
    void write_back();

    static void on_script_tab_clicked(mm_ui_context& ctx, void* editor);
    static void on_help_tab_clicked(mm_ui_context& ctx, void* editor);

private:
    // Selects the tab and shows its page, animated.
    void show_tab(uint32_t index);

};
