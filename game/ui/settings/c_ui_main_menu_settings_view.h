#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_application_data;
class c_ui_element_background;
class c_ui_element_confirm_cancel_dialog_basic;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_tab_button_group;
class c_ui_element_text;
class c_ui_element_view_container;
class mm_platform;
struct mm_platform_pad;

// The settings screen of the main menu and of the pause menu: five tabs under a row of tab
// buttons, a bottom bar (Back, Benchmark, Apply/Save, Reset), a backdrop and the dialogs.
// It owns how a tab's edits are applied, reset or left unsaved; every effect that belongs
// to the application goes out as one of the command codes it was made with, so the same
// class serves both menus.
class c_ui_main_menu_settings_view : public c_ui_element_composite_ext
{
public:
    // The controls tab's scrolling list of bindings.
    class keybinder;
    // Its headings and rows.
    class key_table;
    // The full-screen overlay that captures the next key, mouse or pad button.
    class key_target;
    class graphics_tab;
    class audio_tab;
    class controls_tab;
    class general_tab;
    // The languages to choose from and the player's own translations.
    class language_tab;

    enum e_tab : uint32_t
    {
        tab_graphics,
        tab_audio,
        tab_controls,
        tab_general,
        tab_language,
        tab_count,
    };

    // Opacity 0 to 1, following `shown`.
    float fade = 0.0f;
    bool shown = false;
    uint32_t active_tab = tab_graphics;
    c_ui_element_tab_button_group* tab_buttons = nullptr;
    c_ui_element_text* note_text = nullptr;
    key_target* capture_target = nullptr;
    bool is_main_menu = true;
    c_ui_element_background* background = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* reset_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* clear_key_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* clear_pad_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* change_language_dialog = nullptr;
    // The language tab's new-translation dialog.
    c_ui_element_view_container* new_language_dialog = nullptr;
    // One of the dialogs is open.
    bool dialog_open = false;
    // The graphics tab (its file names the graphics record "graphics").
    graphics_tab* graphics_page = nullptr;
    audio_tab* audio = nullptr;
    controls_tab* controls = nullptr;
    general_tab* general = nullptr;
    language_tab* languages = nullptr;
    c_ui_element_rectangle* divider = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_point_button* benchmark_button = nullptr;
    c_ui_element_point_button* apply_button = nullptr;
    c_ui_element_point_button* reset_button = nullptr;
    uint32_t apply_command = 0;
    uint32_t back_command = 0;
    uint32_t benchmark_command = 0;
    uint32_t reset_confirm_command = 0;
    uint32_t reset_command = 0;
    uint32_t reset_cancel_command = 0;
    uint32_t new_language_command = 0;
    uint32_t refresh_languages_command = 0;
    uint32_t change_language_command = 0;
    uint32_t select_language_command = 0;
    uint32_t upload_translation_command = 0;
    // A settings file could not be written by the last Apply or Reset: Apply/Save stays
    // usable so the player can try again, though the tabs count the values as saved.
    bool save_failed = false;
    // Benchmark and its divider show (the main menu's Graphics tab only).
    bool benchmark_visible = false;

    // The codes of the buttons (0 pushes nothing) and which menu the view serves.
    c_ui_main_menu_settings_view(uint32_t apply, uint32_t back, uint32_t benchmark, uint32_t reset_confirm,
                                 uint32_t reset, uint32_t reset_cancel, uint32_t new_language,
                                 uint32_t refresh_languages, uint32_t change_language, uint32_t select_language,
                                 uint32_t upload_translation, bool main_menu);
    // The main menu's instance with its codes (54, 30, 55 to 63), as the menu's interface
    // places it.
    c_ui_main_menu_settings_view(float x_offset, float y_offset, float box_width, float box_height,
                                 uint32_t anchor_kind, mm_color8 background_color);

    void init(mm_ui_context& ctx) override;
    // The fade toward `shown`, then the children.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Every tab from the settings, once after the view is built.
    void load_settings(mm_platform& platform, c_application_data& data, mm_ui_context& ctx,
                       const mm_platform_pad* pads);
    // What the owner does when the view is entered while not shown: the tabs read the
    // settings again (the audio sliders are written into them instead).
    void reload_tabs(mm_ui_context& ctx, c_application_data& data);
    // Shows or hides the view, reloading the tabs when it is entered.
    void set_shown(mm_ui_context& ctx, c_application_data& data, bool value);
    // Apply/Save, the note, Reset and Benchmark for the active tab's unsaved edits; every frame.
    void update_buttons(mm_ui_context& ctx, c_application_data& data);
    // The axis rows' meters from the pads.
    void update_axis_meters(mm_ui_context& ctx, const mm_platform_pad* pads);
    // The active tab's edits into the settings and the files.
    void apply(mm_platform& platform, mm_ui_context& ctx, c_application_data& data);
    // The active tab's settings back to their defaults, saved.
    void reset_to_defaults(mm_platform& platform, mm_ui_context& ctx, c_application_data& data);
    // Opens the reset dialog with the active tab's question.
    void ask_reset(mm_ui_context& ctx);
    // Makes a tab the shown one.
    void show_tab(uint32_t tab);
    // A language row was clicked: the change-language question.
    void open_change_language_dialog(mm_ui_context& ctx);
    void open_new_language_dialog(mm_ui_context& ctx);
    // The name typed into the new-translation dialog.
    mm_string new_language_name() const;
    // Closes one dialog, or all five, with the backdrop.
    void close_dialog(c_ui_element_view_container* dialog);
    void close_dialogs();

    // Widget callbacks, each with the view as user data.
    static void show_graphics_tab(mm_ui_context& ctx, void* view);
    static void show_audio_tab(mm_ui_context& ctx, void* view);
    static void show_controls_tab(mm_ui_context& ctx, void* view);
    static void show_general_tab(mm_ui_context& ctx, void* view);
    static void show_language_tab(mm_ui_context& ctx, void* view);
    static void on_key_box_clicked(mm_ui_context& ctx, void* view);
    static void on_pad_box_clicked(mm_ui_context& ctx, void* view);
    static void on_clear_key_clicked(mm_ui_context& ctx, void* view);
    static void on_clear_pad_clicked(mm_ui_context& ctx, void* view);
    static void on_clear_key_confirmed(mm_ui_context& ctx, void* view);
    static void on_clear_pad_confirmed(mm_ui_context& ctx, void* view);
    static void on_clear_key_cancelled(mm_ui_context& ctx, void* view);
    static void on_clear_pad_cancelled(mm_ui_context& ctx, void* view);
    static void on_axis_changed(mm_ui_context& ctx, void* view);
    static void on_axis_invert_clicked(mm_ui_context& ctx, void* view);
    static void on_capture_finished(mm_ui_context& ctx, void* view);
    static void on_new_language_clicked(mm_ui_context& ctx, void* view);
    static void on_new_language_cancelled(mm_ui_context& ctx, void* view);
    static void on_change_language_cancelled(mm_ui_context& ctx, void* view);

private:
    // Asks to clear the selected row's keyboard or gamepad binding.
    void ask_clear(mm_ui_context& ctx, c_ui_element_confirm_cancel_dialog_basic* dialog);
    // The dialog and the backdrop shown; the element under the pointer, now under the
    // dialog, loses its hover.
    void open_dialog(mm_ui_context& ctx, c_ui_element_view_container* dialog);
    // Remembers whether a save failed.
    void note_saved(bool succeeded);
};
