#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"

#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/vehicle/definitions/component_definition.h"

#include <cstdio>

void component_chooser_entry_show_picture(mm_ui_context& ctx, const component_chooser_entry& entry,
                                          c_ui_element_image& image, c_ui_element_icon_rectangle& icon)
{
    icon.set_sprite(ctx, mm_string());
    image.render_texture = nullptr;
    if (entry.kind == component_chooser_entry_node_type && entry.node_type != nullptr &&
        entry.node_type->icon != nullptr)
        image.render_texture = entry.node_type->icon;
    else
        icon.set_sprite(ctx, mm_string("component"));
}

mm_string component_chooser_entry_hotbar_key(const component_chooser_entry& entry)
{
    switch (entry.kind)
    {
    case component_chooser_entry_component:
        return entry.definition != nullptr ? entry.definition->file_name : mm_string();
    case component_chooser_entry_microcontroller:
        return entry.design != nullptr ? entry.design_path : mm_string();
    case component_chooser_entry_node_type:
        if (entry.node_type != nullptr)
        {
            char text[16];
            std::snprintf(text, sizeof text, "%u", entry.node_type_index + 1);
            return mm_string(text);
        }
        return mm_string();
    default:
        return mm_string();
    }
}
