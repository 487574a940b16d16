#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/ui/hud/c_ui_element_notification.h"
#include "game/ui/hud/notification_overview_row.h"

class c_ui_element_list_container;

// The list of a research card: the completed node's row.
class c_ui_element_notification::research_complete_overview : public c_ui_element_composite_ext
{
public:
    class research_icon;

    c_ui_element_list_container* content_list = nullptr;
    // Not owned: the research tree keeps its nodes for the whole game.
    const research_tree_node* node = nullptr;

    // At (0, 0), anchor 0, height 0 until init.
    research_complete_overview(float box_width, const research_tree_node* research_node);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

// A research node's name over "RESEARCH" or "BLUEPRINT", with its icon or block preview.
class c_ui_element_notification::research_complete_overview::research_icon : public c_ui_element_composite_ext
{
public:
    notification_overview_row_parts parts;
    const research_tree_node* node = nullptr;
    uint8_t highlight = 0;

    research_icon(float box_width, float box_height, const research_tree_node* research_node, bool highlighted);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
