/*
 * Turns the property calls written in an addon's script text into a panel of controls, and later
 * reads those controls back as the addon's chosen values. A panel is built the first time its
 * entry is shown and then kept on the entry, so later calls only hide one panel and show another.
 * Values are collected by walking the panel's items in the order they were added, which is the
 * order of the declarations in the script. An entry whose panel was never built has no values to
 * give, which is why a pass over every entry exists.
 */
#include "game/ui/addons/c_ui_env_mod_selector.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "game/ui/addons/c_ui_element_env_mod_selector_controls.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"
#include "game/ui/addons/env_mod_property_line.h"

namespace
{

using entry_t = c_ui_env_mod_selector::playlist_list::playlist;

// Either pointer may be null, so a caller can hide the shown panel without asking first whether
// there is one.
void set_panel_alpha(mm_ui_context& ctx, c_ui_element_scroll_container* scroll, c_ui_element_list_container* panel,
                     uint8_t value)
{
    if (scroll != nullptr)
    {
        scroll->set_alpha(ctx, value);
        // A hidden panel lies where the shown one does and must not take its clicks.
        scroll->set_visible(value != 0);
    }
    if (panel != nullptr)
        panel->set_alpha(ctx, value);
}

// The controls a declaration makes, appended to the panel.
void add_controls(mm_ui_context& ctx, c_ui_element_list_container& panel, float control_width,
                  const env_mod_property_declaration& declared)
{
    // A checkbox carries its own label and makes one item; a slider makes two, a text and then the
    // slider itself.
    if (declared.kind == env_mod_property_declaration::kind_checkbox)
    {
        panel.add_element(ctx, new c_ui_element_env_mod_selector_named_checkbox(0.0f, 0.0f, control_width, 0.075f, 0,
                                                                               declared.label, declared.checked));
        return;
    }
    panel.add_element(ctx, new c_ui_element_env_mod_selector_text(0.0f, 0.0f, control_width, 0.075f, 0,
                                                                  declared.label));
    auto* slider = panel.add_element(ctx, new c_ui_element_env_mod_selector_slider(
                                              0.0f, 0.0f, control_width, 0.075f, 0, declared.min, declared.max,
                                              declared.step, mm_string("%1.3f")));
    // The parser has already snapped and clamped this value: with min 0, max 1, step 0.25 and a
    // written default of 0.6, floor(2.4 + 0.5) gives 2 steps, so 0.5 arrives here.
    slider->place_value(ctx, declared.value);
}

} // namespace

void c_ui_env_mod_selector::show_properties(mm_ui_context& ctx, playlist_list::playlist* entry)
{
    // Hiding comes first, so a null entry simply leaves no panel shown, and an entry that is
    // already shown is hidden and shown again.
    set_panel_alpha(ctx, shown_panel_scroll, shown_panel_list, 0);
    if (entry == nullptr)
        return;
    // Reusing the panel keeps the settings made in its controls; building it again would put the
    // script's defaults back.
    if (entry->property_scroll != nullptr)
    {
        shown_panel_scroll = entry->property_scroll;
        shown_panel_list = entry->property_list;
        set_panel_alpha(ctx, shown_panel_scroll, shown_panel_list, 255);
        return;
    }
    const float w = width;
    const float h = height;
    const float heading_height = heading != nullptr ? heading->height : 0.0f;
    // The panel takes the right half, below the heading. With w 1.0, h 0.8 and a heading 0.1 high
    // it lies at x 0.55 and y -0.1, 0.5 wide and 0.6 high.
    auto* scroll = add_child(
        ctx, new c_ui_element_scroll_container(0.5f * w + 0.05f, -heading_height, 0.5f * w, h - 2.0f * heading_height,
                                               0, 0.1f));
    entry->property_scroll = scroll;
    auto* panel = scroll->add_item(ctx, new c_ui_element_list_container(0.0f, 0.0f, scroll->width - 0.04f, 0, 0.025f));
    entry->property_list = panel;
    mm_queue<mm_string> lines;
    entry->script_text.split("\n", lines);
    mm_queue<env_mod_property_declaration> declared;
    for (const mm_string& line : lines)
    {
        // The parser appends, so without this the controls of earlier lines would be added again
        // for each later line.
        declared.clear();
        env_mod_property_parse_line(line, declared);
        for (const env_mod_property_declaration& property : declared)
            add_controls(ctx, *panel, (w - 0.05f) / 2.0f, property);
        scroll->layout(ctx);
    }
    shown_panel_scroll = scroll;
    shown_panel_list = panel;
    // A script that declares nothing still keeps its empty panel, which marks it as parsed, but
    // gets no icon.
    if (!panel->items.empty() && entry->properties_icon == nullptr)
    {
        const mm_color8 accent = math_color8_from_u32(0xff5678c0);
        entry->properties_icon = entry->add_child(
            ctx, new c_ui_element_icon(0.3f * entry->width, 0.0f, 0.1f, 4, mm_string("mechanics"), accent, accent, 0));
    }
}

// Builds the missing panels so that append_enabled_addon finds values for entries that were never
// selected. Each call hides the panel before it, so the last entry visited is the one left
// showing.
void c_ui_env_mod_selector::show_all_properties(mm_ui_context& ctx)
{
    if (list == nullptr)
        return;
    for (uint32_t tab : {tab_official, tab_saved, tab_workshop})
        for (c_ui_element_composite_ext* item : list->tabs[tab]->entries->items)
        {
            auto* entry = static_cast<entry_t*>(item);
            show_properties(ctx, entry);
            entry->refresh(ctx);
        }
}

void c_ui_env_mod_selector::append_enabled_addon(mm_queue<env_mod_addon_choice>& out,
                                                 const playlist_list::playlist& entry) const
{
    if (!entry.enabled || !entry.is_known())
        return;
    env_mod_addon_choice* choice = out.emplace_back();
    choice->path = entry.resolved_path();
    if (entry.property_list == nullptr)
        return;
    // Values have no names, only positions. A checked checkbox followed by a slider at 0.5 gives
    // {true, 0} and {false, 0.5}; items of other types add nothing, so they do not shift the
    // positions.
    for (c_ui_element_composite_ext* item : entry.property_list->items)
    {
        const auto* control = static_cast<const c_ui_element_env_mod_selector_base*>(item);
        switch (control->get_type())
        {
        case c_ui_element_env_mod_selector_base::type_checkbox:
            choice->values.push_back(
                {static_cast<const c_ui_element_env_mod_selector_named_checkbox*>(control)->is_checked(), 0.0f});
            break;
        case c_ui_element_env_mod_selector_base::type_slider:
            choice->values.push_back({false, static_cast<const c_ui_element_env_mod_selector_slider*>(control)->value()});
            break;
        default:
            break;
        }
    }
}
