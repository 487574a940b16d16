#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_client_to_server_request_queue;
class c_ui_element_editbox;
class c_ui_element_heading;
class c_ui_element_list_container;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;

// The game screen's popup in which the player types the values of a keypad button (kinds 5
// and 6): a title, a line with the current values, one or two labelled number boxes and
// the Cancel, Input Waypoint and Submit buttons. It lives on the main thread; the block's
// values reach it through the logic's show and update events, and the typed values go to
// the host as requests. The game screen handles the three commands and pushes the event
// that makes the logic forget the keypad.
class c_ui_button_keypad_input : public c_ui_element_view_container
{
public:
    // A label and a number box, as wide as the popup.
    class input_box : public c_ui_element_composite_ext
    {
    public:
        static constexpr float label_width = 0.35f;
        static constexpr float gap = 0.025f;
        static constexpr float row_height = 0.075f;

        c_ui_element_text* label = nullptr;
        c_ui_element_editbox* box = nullptr;
        bool hidden = false;

        explicit input_box(float box_width);
        void init(mm_ui_context& ctx) override;
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
        // A hidden box takes no height, a shown one the taller of its label and its box.
        void measure();
    };

    // The UI commands of the three buttons.
    static constexpr uint32_t command_cancel = 4;
    static constexpr uint32_t command_submit = 5;
    static constexpr uint32_t command_input_waypoint = 6;
    static constexpr float popup_width = 0.98f;
    static constexpr float popup_height = 0.14f;
    static constexpr float button_diameter = 0.14f;
    // What the number boxes take.
    static constexpr const char* number_characters = "0123456789.-";

    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_list_container* list = nullptr;
    c_ui_element_heading* title = nullptr;
    c_ui_element_text* information = nullptr;
    c_ui_element_heading* inputs_heading = nullptr;
    input_box* box_a = nullptr;
    input_box* box_b = nullptr;
    c_ui_element_rectangle* separator = nullptr;
    c_ui_element_composite_ext* button_row = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;
    c_ui_element_point_button* waypoint_button = nullptr;
    c_ui_element_point_button* submit_button = nullptr;

    // False for a one-value keypad: box B and the waypoint button are hidden.
    bool show_box_b = false;
    // Set by the game screen every frame: the player has a map waypoint.
    bool waypoint_available = false;
    // The keypad the values are for.
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position{};

    c_ui_button_keypad_input();
    // Builds the parts and starts hidden.
    void init(mm_ui_context& ctx) override;
    // Shows the popup; with a vehicle id of 0 nothing else changes. Otherwise the title,
    // the labels ("Set A" and "Set B" when empty), the information line and both boxes
    // take the keypad's values, box B shows only for a two-value keypad, the parts are laid
    // out and the keypad is remembered.
    void show(mm_ui_context& ctx, const mm_string& title_text, const mm_string& label_a, const mm_string& label_b,
              float value_a, float value_b, int32_t kind, uint32_t target_vehicle_id, uint32_t target_body_index,
              const mm_vec3_s32& target_voxel);
    // The information line from the keypad's labels ("Output A" and "Output B" when empty)
    // and values; the boxes are left as typed.
    void update_info(mm_ui_context& ctx, const mm_string& label_a, const mm_string& label_b, float value_a,
                     float value_b, int32_t kind);
    // Lets go of the keyboard, hides and forgets the keypad.
    void hide(mm_ui_context& ctx);
    // The container's update; the waypoint button works only while there is a waypoint.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Every part at the alpha; box B and the waypoint button only while box B shows.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Command 4: hides.
    void cancel(mm_ui_context& ctx);
    // Command 5: the number each box starts with (0 for none; box B too for a one-value
    // keypad) goes to the host as index 0 and index 1, then the popup hides.
    void submit(mm_ui_context& ctx, c_client_to_server_request_queue& requests);
    // Command 6: the waypoint's x and z into boxes A and B; nothing is sent.
    void input_waypoint(mm_ui_context& ctx, double waypoint_x, double waypoint_z);

private:
    // The list laid out; the popup takes its size, the background 0.1 more each way.
    void layout_parts(mm_ui_context& ctx);
};
