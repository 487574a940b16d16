#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_game_data;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text;
class c_world_clock;

// The black screen that ends a rogue-mode game for good: "DECEASED", a summary of the game
// and a button back to the main menu. The owner calls set_shown every frame; the screen
// fades in over 180 steps once shown.
class c_ui_element_rogue_mode_end_screen : public c_ui_element_composite_ext
{
public:
    // Update steps of a whole fade.
    static constexpr float fade_steps = 180.0f;

    c_ui_element_rectangle* backdrop = nullptr;
    c_ui_element_text* title = nullptr;
    c_ui_element_text* summary = nullptr;
    c_ui_element_point_button* quit_button = nullptr;
    c_ui_element_composite_ext* column = nullptr;
    uint8_t shown = 0;
    float fade = 0.0f;
    int32_t quit_event_id = 0;

    // Fills its parent; the quit button pushes `quit_event`.
    explicit c_ui_element_rogue_mode_end_screen(int32_t quit_event);

    // The parts, at alpha 0.
    void init(mm_ui_context& ctx) override;
    // The children's step, then the fade one step toward the target.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // To the backdrop, the title, the summary and the button.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows or hides the screen; becoming shown builds the summary from the game's totals
    // and the clock of that moment. `immediate` jumps the fade to its end.
    void set_shown(mm_ui_context& ctx, const c_game_data& game_data, const c_world_clock& clock, bool value,
                   bool immediate);

private:
    // Title, summary and button stacked in the column after a new summary.
    void lay_out_column(mm_ui_context& ctx);
};
