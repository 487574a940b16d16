/*
 * Lays down 135 input actions as compile-time constants in one fixed order: 48 table rows, 48
 * hotkeys that follow a rule, then 39 more rows. Position is identity: row i of the first table is
 * action i, hotkey n is action 47 + n, and row j of the second table is action 96 + j. The hotkeys
 * have no rows, so whatever fills the full table makes them from the hotkey constants and the name
 * function. A row states just the inputs it binds, and the member defaults supply the none values
 * for the rest.
 */
#pragma once

// The fixed part of the input bindings: every action's name, category, display text and
// default inputs. Kept free of the engine's types so that the build-time text compiler can
// check action references in texts against the same names.

#include "engine/platform/e_key_code.h"

#include <cstdint>
#include <cstdio>

// The values are also indexes into category_text_ids in input_binding_names.cpp, so renumbering or
// inserting one means changing that array in step. They don't follow the order of the tables: the
// first seven actions are in category 6. The same input may be bound in several categories, as
// key_space is for action_jump and action_trigger, which is why lookups take a category.
enum e_input_category : uint32_t
{
    // Actions 7 to 27. Movement has axes (action_axis_move_x) and keys (action_up and the like) as
    // separate actions.
    input_category_character = 0,
    // Actions 28 to 47 and, straight after them, the first six hotkeys, 48 to 53.
    input_category_vehicle = 1,
    input_category_camera = 2,
    // Actions 98 to 105. The action named action_photo_mode is not among them: it is filed under
    // miscellaneous.
    input_category_photo_mode = 3,
    input_category_multiplayer = 4,
    // Also what a row gets when it names no category.
    input_category_miscellaneous = 5,
    // Its seven rows are bound to pad 0 alone, with no default key or mouse button.
    input_category_ui = 6,
    // No row of the two tables below carries it.
    input_category_hotas = 7,
    // Actions 116 to 134, the rows that turn gamepad_bindable off.
    input_category_vehicle_editor = 8,
    // Sizes the heading array and bounds the check in input_category_name. It has the same value
    // as the wildcard below, so a tenth category must raise both, or a lookup for the new one
    // would match every category.
    input_category_count = 9,
    // In lookups: any category.
    input_category_any = 9,
};

// The values that mean "not bound".
constexpr uint32_t input_key_none = key_none;
// Zero can't mean unbound, because button 0 is a real binding (action_equipment_use).
// input_mouse_button_name has names for 0 to 7, so this value comes out as "invalid_key".
constexpr uint32_t input_mouse_button_none = 9;
// Outside the 0 to 13 that the tables bind. input_gamepad_button_name doesn't treat it specially
// and would show it as button 50.
constexpr uint32_t input_gamepad_button_none = 49;
// A gamepad binding needs a pad as well as a button or axis: with this pad index the gamepad
// lookup finds nothing, whatever the button.
constexpr int32_t input_pad_none = -1;
// Axis 0 is a real axis, so the none value is negative. input_gamepad_axis_name tests for it.
constexpr int32_t input_axis_none = -1;

// The sum 48 + 48 + 39, and the length of c_input_bindings::actions. The second table takes its
// length from this number: raising it without adding a row leaves a last entry made of member
// defaults, with an empty name, while a row too many fails to compile.
constexpr uint32_t input_action_count = 135;
// Actions 48 to 95 are the hotkeys "action_hotkey_1" to "action_hotkey_48".
constexpr uint32_t input_hotkey_first = 48;
// The hotkeys end at index 95, so the second table starts at 96. Changing this count moves every
// later action and resizes that table.
constexpr uint32_t input_hotkey_count = 48;
// Hotkeys 1 to 6 belong to the vehicle and are on the digit keys; the rest are for HOTAS
// devices and start unbound.
constexpr uint32_t input_hotkey_vehicle_count = 6;
// Kept apart from the tables because the hotkeys have no rows to hold a text_id.
constexpr uint32_t input_hotkey_text_id = 2114;

// An aggregate filled with designated initialisers, which C++ requires in declaration order:
// moving a member breaks the rows that then name it out of turn. The inputs are independent, so an
// action can have several at once: action_crouch has key_left_control and button 8 of pad 0, while
// action_walk keeps every none value and starts unbound.
struct input_action_default
{
    // Doubles as the element name under which c_input_bindings::serialise stores the action, so
    // renaming one leaves its saved binding unread. It must be unique too: find_by_name stops at
    // the first match.
    const char* name = "";
    // Narrows lookups. Among the defaults, key_space in the vehicle category finds action_trigger
    // (47), but with input_category_any it finds action_jump (16), which comes first.
    uint32_t category = input_category_miscellaneous;
    // Does not identify an action: 2099 serves both action_photo_pause and action_pause.
    uint32_t text_id = 0;
    // The rows write letters as an offset from key_a, which relies on the codes of a to z being
    // consecutive: 'w' - 'a' is 22, so w is key_a + 22.
    uint32_t key = input_key_none;
    // Set by two rows: action_equipment_use with 0 and action_zoom with 1.
    uint32_t mouse_button = input_mouse_button_none;
    // Counts only together with pad_index; each row that sets a button also sets pad 0.
    uint32_t gamepad_button = input_gamepad_button_none;
    // Shared by gamepad_button and axis, so one action can't have them on different pads.
    int32_t pad_index = input_pad_none;
    // The vehicle's eight axis actions take 0 to 7. Categories share axes: axis 0 of pad 0 is
    // action_axis_ui_navigate_x, action_axis_move_x and action_axis_1.
    int32_t axis = input_axis_none;
    // True in exactly the rows that set an axis, and those leave key and buttons at none. Nothing
    // here derives it from axis, so a new axis row has to set both.
    bool is_axis = false;
    // Off in the 19 editor rows, which also leave pad, button and axis at none. On by default, so
    // an action that merely starts without a gamepad input, such as action_walk, stays bindable.
    bool gamepad_bindable = true;
};

// The name of hotkey n (1 to 48) into `out`.
inline void input_hotkey_name(uint32_t n, char (&out)[32])
{
    // Taking the array by reference keeps its size in the type, so sizeof gives 32 and not the
    // size of a pointer. The longest result, for a ten-digit n, is 24 characters and a terminator,
    // so nothing is cut off; n itself is not checked against 1 to 48. Hotkey 7 gives
    // "action_hotkey_7", the name of action 54.
    std::snprintf(out, sizeof(out), "action_hotkey_%u", n);
}

// Actions 0 to 47.
inline constexpr input_action_default input_actions_before_hotkeys[input_hotkey_first] = {
    {.name = "action_axis_ui_navigate_x", .category = input_category_ui, .text_id = 2103, .pad_index = 0, .axis = 0, .is_axis = true},
    {.name = "action_axis_ui_navigate_y", .category = input_category_ui, .text_id = 2104, .pad_index = 0, .axis = 1, .is_axis = true},
    {.name = "action_ui_select", .category = input_category_ui, .text_id = 2109, .gamepad_button = 0, .pad_index = 0},
    {.name = "action_ui_back", .category = input_category_ui, .text_id = 555, .gamepad_button = 1, .pad_index = 0},
    {.name = "action_ui_context", .category = input_category_ui, .text_id = 2110, .gamepad_button = 2, .pad_index = 0},
    {.name = "action_ui_tab_left", .category = input_category_ui, .text_id = 2111, .gamepad_button = 4, .pad_index = 0},
    {.name = "action_ui_tab_right", .category = input_category_ui, .text_id = 2112, .gamepad_button = 5, .pad_index = 0},
    {.name = "action_axis_move_x", .category = input_category_character, .text_id = 2094, .pad_index = 0, .axis = 0, .is_axis = true},
    {.name = "action_axis_move_y", .category = input_category_character, .text_id = 2095, .pad_index = 0, .axis = 1, .is_axis = true},
    {.name = "action_axis_view_x", .category = input_category_character, .text_id = 2096, .pad_index = 0, .axis = 2, .is_axis = true},
    {.name = "action_axis_view_y", .category = input_category_character, .text_id = 2097, .pad_index = 0, .axis = 3, .is_axis = true},
    {.name = "action_up", .category = input_category_character, .text_id = 851, .key = key_a + ('w' - 'a')},
    {.name = "action_down", .category = input_category_character, .text_id = 852, .key = key_a + ('s' - 'a')},
    {.name = "action_left", .category = input_category_character, .text_id = 849, .key = key_a},
    {.name = "action_right", .category = input_category_character, .text_id = 850, .key = key_a + ('d' - 'a')},
    {.name = "action_crouch", .category = input_category_character, .text_id = 854, .key = key_left_control, .gamepad_button = 8, .pad_index = 0},
    {.name = "action_jump", .category = input_category_character, .text_id = 853, .key = key_space, .gamepad_button = 0, .pad_index = 0},
    {.name = "action_sprint", .category = input_category_character, .text_id = 856, .key = key_left_shift, .gamepad_button = 4, .pad_index = 0},
    {.name = "action_walk", .category = input_category_character, .text_id = 857},
    {.name = "action_interact_left", .category = input_category_character, .text_id = 858, .key = key_a + ('q' - 'a')},
    {.name = "action_interact_right", .category = input_category_character, .text_id = 859, .key = key_a + ('e' - 'a'), .gamepad_button = 2, .pad_index = 0},
    {.name = "action_equipment_use", .category = input_category_character, .text_id = 860, .mouse_button = 0, .gamepad_button = 5, .pad_index = 0},
    {.name = "action_equipment_secondary", .category = input_category_character, .text_id = 861, .key = key_a + ('b' - 'a'), .gamepad_button = 10, .pad_index = 0},
    {.name = "action_equipment_drop", .category = input_category_character, .text_id = 862, .key = key_backspace, .gamepad_button = 12, .pad_index = 0},
    {.name = "action_equipment_cycle_next", .category = input_category_character, .text_id = 863, .key = key_a + ('v' - 'a'), .gamepad_button = 11, .pad_index = 0},
    {.name = "action_equipment_cycle_prev", .category = input_category_character, .text_id = 864, .key = key_a + ('c' - 'a'), .gamepad_button = 13, .pad_index = 0},
    {.name = "action_use_seat", .category = input_category_character, .text_id = 865, .key = key_a + ('f' - 'a'), .gamepad_button = 3, .pad_index = 0},
    // Shares "b" with the secondary equipment function: the one input bound twice in a category.
    {.name = "action_return_to_workbench", .category = input_category_character, .text_id = 403, .key = key_a + ('b' - 'a')},
    {.name = "action_axis_1", .category = input_category_vehicle, .text_id = 886, .pad_index = 0, .axis = 0, .is_axis = true},
    {.name = "action_axis_2", .category = input_category_vehicle, .text_id = 887, .pad_index = 0, .axis = 1, .is_axis = true},
    {.name = "action_axis_3", .category = input_category_vehicle, .text_id = 888, .pad_index = 0, .axis = 2, .is_axis = true},
    {.name = "action_axis_4", .category = input_category_vehicle, .text_id = 889, .pad_index = 0, .axis = 3, .is_axis = true},
    {.name = "action_axis_5", .category = input_category_vehicle, .text_id = 890, .pad_index = 0, .axis = 4, .is_axis = true},
    {.name = "action_axis_6", .category = input_category_vehicle, .text_id = 891, .pad_index = 0, .axis = 5, .is_axis = true},
    {.name = "action_axis_7", .category = input_category_vehicle, .text_id = 892, .pad_index = 0, .axis = 6, .is_axis = true},
    {.name = "action_axis_8", .category = input_category_vehicle, .text_id = 893, .pad_index = 0, .axis = 7, .is_axis = true},
    {.name = "action_throttle_up", .category = input_category_vehicle, .text_id = 868, .key = key_up},
    {.name = "action_throttle_down", .category = input_category_vehicle, .text_id = 869, .key = key_down},
    {.name = "action_pedal_left", .category = input_category_vehicle, .text_id = 866, .key = key_left},
    {.name = "action_pedal_right", .category = input_category_vehicle, .text_id = 867, .key = key_right},
    {.name = "action_trim", .category = input_category_vehicle, .text_id = 855, .key = key_left_alt},
    {.name = "action_hide_seat_ui", .category = input_category_vehicle, .text_id = 880, .key = key_a + ('h' - 'a')},
    {.name = "action_pad_look_left", .category = input_category_vehicle, .text_id = 895},
    {.name = "action_pad_look_right", .category = input_category_vehicle, .text_id = 896},
    {.name = "action_pad_look_down", .category = input_category_vehicle, .text_id = 897},
    {.name = "action_pad_look_up", .category = input_category_vehicle, .text_id = 898},
    {.name = "action_free_view", .category = input_category_vehicle, .text_id = 2113, .gamepad_button = 4, .pad_index = 0},
    {.name = "action_trigger", .category = input_category_vehicle, .text_id = 2024, .key = key_space},
};

// Actions 96 to 134.
inline constexpr input_action_default input_actions_after_hotkeys[input_action_count - input_hotkey_first - input_hotkey_count] = {
    {.name = "action_camera_mode", .category = input_category_camera, .text_id = 879, .key = key_tab, .gamepad_button = 1, .pad_index = 0},
    {.name = "action_zoom", .category = input_category_camera, .text_id = 878, .mouse_button = 1, .gamepad_button = 9, .pad_index = 0},
    {.name = "action_photo_crane_up", .category = input_category_photo_mode, .text_id = 1255, .key = key_up, .gamepad_button = 5, .pad_index = 0},
    {.name = "action_photo_crane_down", .category = input_category_photo_mode, .text_id = 1256, .key = key_down, .gamepad_button = 4, .pad_index = 0},
    {.name = "action_photo_slow", .category = input_category_photo_mode, .text_id = 2100, .key = key_left_control, .gamepad_button = 9, .pad_index = 0},
    {.name = "action_photo_fast", .category = input_category_photo_mode, .text_id = 2101, .key = key_left_shift, .gamepad_button = 8, .pad_index = 0},
    // Keyboard only, yet on pad 0 like its neighbours.
    {.name = "action_photo_very_fast", .category = input_category_photo_mode, .text_id = 2102, .key = key_left_alt, .pad_index = 0},
    {.name = "action_photo_pause", .category = input_category_photo_mode, .text_id = 2099, .key = key_a + ('p' - 'a'), .gamepad_button = 3, .pad_index = 0},
    {.name = "action_photo_hide", .category = input_category_photo_mode, .text_id = 527, .key = key_a + ('h' - 'a'), .gamepad_button = 2, .pad_index = 0},
    {.name = "action_photo_reset", .category = input_category_photo_mode, .text_id = 557, .key = key_a + ('r' - 'a'), .gamepad_button = 6, .pad_index = 0},
    {.name = "action_player_list", .category = input_category_multiplayer, .text_id = 882, .key = key_grave_accent},
    {.name = "action_emote_wheel", .category = input_category_multiplayer, .text_id = 881},
    {.name = "action_quick_chat", .category = input_category_multiplayer, .text_id = 883, .key = key_enter},
    {.name = "action_voice_chat", .category = input_category_multiplayer, .text_id = 885, .key = key_apostrophe},
    {.name = "action_pause", .category = input_category_miscellaneous, .text_id = 2099, .gamepad_button = 7, .pad_index = 0},
    {.name = "action_map", .category = input_category_miscellaneous, .text_id = 444, .key = key_a + ('m' - 'a'), .gamepad_button = 6, .pad_index = 0},
    {.name = "action_creative_menu", .category = input_category_miscellaneous, .text_id = 876},
    {.name = "action_photo_mode", .category = input_category_miscellaneous, .text_id = 877},
    {.name = "action_labels_detailed", .category = input_category_miscellaneous, .text_id = 884, .key = key_page_up},
    {.name = "action_noclip", .category = input_category_miscellaneous, .text_id = 2221, .key = key_home},
    {.name = "action_editor_camera_forward", .category = input_category_vehicle_editor, .text_id = 2190, .key = key_a + ('w' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_camera_back", .category = input_category_vehicle_editor, .text_id = 2191, .key = key_a + ('s' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_camera_left", .category = input_category_vehicle_editor, .text_id = 2192, .key = key_a, .gamepad_bindable = false},
    {.name = "action_editor_camera_right", .category = input_category_vehicle_editor, .text_id = 2193, .key = key_a + ('d' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_camera_up", .category = input_category_vehicle_editor, .text_id = 2194, .key = key_a + ('e' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_camera_down", .category = input_category_vehicle_editor, .text_id = 2195, .key = key_a + ('q' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_camera_zoom_in", .category = input_category_vehicle_editor, .text_id = 2196, .key = key_equal, .gamepad_bindable = false},
    {.name = "action_editor_camera_zoom_out", .category = input_category_vehicle_editor, .text_id = 2197, .key = key_minus, .gamepad_bindable = false},
    {.name = "action_editor_camera_set_origin", .category = input_category_vehicle_editor, .text_id = 2198, .key = key_a + ('f' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_rotate_x", .category = input_category_vehicle_editor, .text_id = 2199, .key = key_a + ('j' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_rotate_y", .category = input_category_vehicle_editor, .text_id = 2200, .key = key_a + ('k' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_rotate_z", .category = input_category_vehicle_editor, .text_id = 2201, .key = key_a + ('l' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_flip_x", .category = input_category_vehicle_editor, .text_id = 2202, .key = key_a + ('u' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_flip_y", .category = input_category_vehicle_editor, .text_id = 2203, .key = key_a + ('i' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_flip_z", .category = input_category_vehicle_editor, .text_id = 2204, .key = key_a + ('o' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_show_rotation_ui", .category = input_category_vehicle_editor, .text_id = 2205, .key = key_a + ('p' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_toggle_eraser", .category = input_category_vehicle_editor, .text_id = 2207, .key = key_a + ('x' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_show_hide_vehicle", .category = input_category_vehicle_editor, .text_id = 2206, .key = key_a + ('h' - 'a'), .gamepad_bindable = false},
    {.name = "action_editor_spawn_vehicle", .category = input_category_vehicle_editor, .text_id = 1915, .key = key_enter, .gamepad_bindable = false},
};
