#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_hud_mask_image;
class c_ui_element_hud_stats;
class c_ui_element_icon;
class c_ui_element_inventory_bar;
class c_ui_element_minimap_notification_panel;
class c_ui_element_notification_system;
class c_ui_element_text_icon;
class c_ui_element_time_date_panel;

// The root of the in-game HUD over the 3D view: it builds and places every HUD widget. The
// game state decides what shows and feeds the widgets; the HUD sends nothing.
class c_ui_element_hud_interface : public c_ui_element_composite_ext
{
public:
    class currency_display;

    // Update steps the money stays up after it was shown.
    static constexpr uint32_t currency_steps = 180;

    // Children, not owned here.
    c_ui_element_minimap_notification_panel* minimap_notification_panel = nullptr;
    c_ui_element_notification_system* notification_system = nullptr;
    c_ui_element_time_date_panel* time_date_panel = nullptr;
    c_ui_element_icon* controller_icon = nullptr;
    c_ui_element_hud_stats* hud_stats = nullptr;
    c_ui_element_hud_mask_image* mask_image = nullptr;
    currency_display* currency = nullptr;
    uint32_t currency_timer = 0;
    c_ui_element_icon* speaker_icon = nullptr;
    c_ui_element_inventory_bar* inventory_bar = nullptr;

    // At (0, 0), following its parent's size.
    c_ui_element_hud_interface();

    void init(mm_ui_context& ctx) override;
    // The children, then the currency display's countdown.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // Brings the money up for a while, unless money is infinite in this game.
    void show_currency_display();
    // The amount in white with a green coin, or red with a red one when nothing is left.
    void set_currency_display(mm_ui_context& ctx, int32_t amount);
};

// The money read-out under the clock, sliding in from the right.
class c_ui_element_hud_interface::currency_display : public c_ui_element_view_container
{
public:
    c_ui_element_text_icon* money_label = nullptr;

    currency_display(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
};
