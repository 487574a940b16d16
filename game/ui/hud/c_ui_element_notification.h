#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/ui/hud/mission_reward_record.h"

#include <cstdint>

class c_ui_element_icon;
class c_ui_element_list_container;
class c_ui_element_rectangle;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;
class research_tree_node;

// One card of the notification stack: a coloured upper-cased title with the kind's icon, a
// separator and a body text, or for rewards and research an overview list in place of the
// body. Its height follows from its content at init; the stack animates x, y and alpha.
class c_ui_element_notification : public c_ui_element_composite_ext
{
public:
    class mission_reward_overview;
    class research_complete_overview;

    // The inner margin on every side.
    static constexpr float margin = 0.0425f;

    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_rectangle* separator = nullptr;
    c_ui_element_text* title_text = nullptr;
    c_ui_element_text* body_text = nullptr;
    c_ui_element_icon* icon = nullptr;
    c_ui_element_list_container* content_list = nullptr;
    mm_string title;
    mm_string body;
    int32_t kind = 0;
    // Copied in before init for a reward card; the overview takes them at its init.
    mm_queue<mission_reward_record> rewards;
    // For a research card; not owned.
    const research_tree_node* research_node = nullptr;
    // Update steps since the card was added.
    uint32_t age = 0;

    // Height 0 until init, anchor 6 (bottom-left).
    c_ui_element_notification(float x_offset, float y_offset, float box_width, const mm_string& title_value,
                              const mm_string& body_value, int32_t notification_kind);

    void init(mm_ui_context& ctx) override;
    // Every part fades; alpha 0 hides the card.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
