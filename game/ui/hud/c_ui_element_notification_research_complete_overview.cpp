#include "game/ui/hud/c_ui_element_notification_research_complete_overview.h"

#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/research/research_tree_node.h"

c_ui_element_notification::research_complete_overview::research_complete_overview(
    float box_width, const research_tree_node* research_node)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, 0.0f, 0, mm_color8{}),
      node(research_node)
{
}

void c_ui_element_notification::research_complete_overview::init(mm_ui_context& ctx)
{
    content_list = add_child(ctx, new c_ui_element_list_container(0.0f, 0.0f, width, 0, 0.0f));
    content_list->add_element(ctx, new research_icon(width, 0.14f, node, false));
    height = content_list->height;
}

void c_ui_element_notification::research_complete_overview::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (content_list != nullptr)
        content_list->set_alpha(ctx, value);
}

c_ui_element_notification::research_complete_overview::research_icon::research_icon(
    float box_width, float box_height, const research_tree_node* research_node, bool highlighted)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, box_height, 0, mm_color8{}),
      node(research_node),
      highlight(highlighted ? 1 : 0)
{
}

void c_ui_element_notification::research_complete_overview::research_icon::init(mm_ui_context& ctx)
{
    notification_overview_add_circle(ctx, *this, parts,
                                     highlight != 0 ? mm_color8{60, 244, 130, 40} : mm_color8{82, 81, 79, 255});
    const bool technology = node->kind == research_node_kind_technology;
    if (node->kind == research_node_kind_component && node->definition != nullptr)
        notification_overview_add_preview(ctx, *this, parts, node->definition->icon_target);
    else if (technology)
        notification_overview_add_icon(ctx, *this, parts, node->icon_name, mm_color8{230, 230, 230, 255});
    notification_overview_add_texts(ctx, *this, parts, node->get_display_text(),
                                    localisation_get_text(technology ? 1178 : 1928),
                                    technology ? mm_color8{244, 60, 160, 255} : mm_color8{192, 120, 86, 255});
}

void c_ui_element_notification::research_complete_overview::research_icon::set_alpha(mm_ui_context& ctx,
                                                                                      uint8_t value)
{
    notification_overview_set_alpha(ctx, parts, value);
}
