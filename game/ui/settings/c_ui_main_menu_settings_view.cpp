/*
 * Builds the settings screen from five tab pages, a bottom bar, several dialogs and a key capture
 * overlay, and moves settings between the pages and c_application_data. Buttons work in two ways:
 * some call a static callback that gets the view as its user pointer, others carry a command
 * number for the code that handles commands. apply and reset_to_defaults act on the active tab
 * alone, and both record whether saving worked, which update_buttons uses for the Apply button.
 * init must run first because it creates the widgets, then load_settings, which fills the pages
 * and connects the key rows.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_controls_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_general_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_target.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_language_tab.h"

namespace
{

using view_t = c_ui_main_menu_settings_view;

constexpr float view_width = 2.4f;
constexpr float view_height = 1.8f;
constexpr float bar_height = 0.14f;
constexpr uint32_t light_text = 0xffe6e6e6;
// The transition kind of the running game: no benchmark from there.
constexpr uint32_t running_game_kind = 2;
// The main-menu state's kind, entered again to load a language.
constexpr uint32_t main_menu_kind = 1;

// The persistent "flags" bits of the mouse's inversion.
constexpr uint32_t flag_invert_x = 1;
constexpr uint32_t flag_invert_y = 2;

// The cast is unchecked: a callback that uses it has to be registered with the view itself as user
// data, as init and load_settings do with this.
view_t& of(void* user)
{
    return *static_cast<view_t*>(user);
}

// Accepts a null button and calls the button only when its state really differs, so update_buttons
// can be run repeatedly without setting the same state again.
void set_enabled(mm_ui_context& ctx, c_ui_element_point_button* button, bool value)
{
    if (button != nullptr && (button->enabled != 0) != value)
        button->set_enabled(ctx, value);
}

// Creates a dialog as a hidden child of the view. confirm and cancel are the command numbers of
// its two buttons; callers pass 0 for a button that is given a click callback instead.
c_ui_element_confirm_cancel_dialog_basic* make_dialog(mm_ui_context& ctx, view_t& view, uint32_t title, uint32_t text,
                                                       uint32_t confirm, uint32_t cancel)
{
    auto* dialog = view.add_child(ctx, new c_ui_element_confirm_cancel_dialog_basic(
                                           localisation_get_text(title), localisation_get_text(text), true, true,
                                           confirm, cancel));
    dialog->set_shown(false, true);
    return dialog;
}

// Sets the function and its user pointer together, since the callbacks cast that pointer without
// checking it. A null button is skipped, which lets callers pass optional buttons directly.
void set_click(c_ui_element_button_base* button, c_ui_element_button_base::click_callback_function f, void* user)
{
    if (button == nullptr)
        return;
    button->click_callback = f;
    button->user_data = user;
}

} // namespace

// Only stores the command numbers and the menu flag; the size stays zero and no child exists until
// init. is_main_menu must be final by then, as init reads it to build the language page and
// connect its buttons.
view_t::c_ui_main_menu_settings_view(uint32_t apply, uint32_t back, uint32_t benchmark, uint32_t reset_confirm,
                                     uint32_t reset, uint32_t reset_cancel, uint32_t new_language,
                                     uint32_t refresh_languages, uint32_t change_language, uint32_t select_language,
                                     uint32_t upload_translation, bool main_menu)
    : c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, 4, {}), is_main_menu(main_menu), apply_command(apply),
      back_command(back), benchmark_command(benchmark), reset_confirm_command(reset_confirm), reset_command(reset),
      reset_cancel_command(reset_cancel), new_language_command(new_language),
      refresh_languages_command(refresh_languages), change_language_command(change_language),
      select_language_command(select_language), upload_translation_command(upload_translation)
{
}

// Builds the main-menu variant with fixed command numbers. The size and colour arguments are
// ignored, because init sets the size itself; position and anchor are taken over after the other
// constructor has run.
view_t::c_ui_main_menu_settings_view(float x_offset, float y_offset, float, float, uint32_t anchor_kind, mm_color8)
    : c_ui_main_menu_settings_view(54, 30, 55, 56, 57, 58, 59, 60, 61, 62, 63, true)
{
    x = x_offset;
    y = y_offset;
    anchor = anchor_kind;
}

void view_t::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    width = view_width;
    height = view_height;

    // The tab row.
    tab_buttons = add_child(ctx, new c_ui_element_tab_button_group(0.05f, 0.0f, 2.3f, 0.09375f, 0));
    // The texts, the callbacks and the tab constants must share one order. show_tab marks button i
    // as selected by comparing i with the tab constant, so a swapped entry would light one button
    // and open another page.
    const uint32_t tab_texts[tab_count] = {528, 529, 530, 531, 532};
    c_ui_element_button_base::click_callback_function shows[tab_count] = {
        show_graphics_tab, show_audio_tab, show_controls_tab, show_general_tab, show_language_tab};
    for (uint32_t i = 0; i < tab_count; ++i)
    {
        c_ui_element_tab_button_group::button* tab = tab_buttons->add_tab(ctx, localisation_get_text(tab_texts[i]), 0);
        if (tab != nullptr)
            set_click(tab->button_element, shows[i], this);
    }

    // The tabs.
    const float h = tab_buttons->height;
    // What is left between the tab row and the bottom bar: with a row height of 0.09375 it is 1.8
    // - 0.09375 - 0.14 = 1.56625. The five pages share this one rectangle, and show_tab picks the
    // one that shows.
    const float tab_h = view_height - h - bar_height;
    graphics_page = add_child(ctx, new graphics_tab(0.05f, -h, 2.3f, tab_h, 0));
    audio = add_child(ctx, new audio_tab(0.05f, -h, 2.3f, tab_h, 0));
    controls = add_child(ctx, new controls_tab(0.05f, -h, 2.3f, tab_h, 0));
    general = add_child(ctx, new general_tab(0.05f, -h, 2.3f, tab_h, 0));
    languages = add_child(ctx, new language_tab(0.05f, -h, 2.3f, tab_h, 0, is_main_menu, select_language_command,
                                                upload_translation_command));

    // The note and the divider, which draws under everything.
    note_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, view_width, bar_height, 7, localisation_get_text(551),
                                                     4, math_color8_from_u32(0xff5678c0), 0.0005f, 0.8f, false));
    divider = add_child_ordered(ctx, new c_ui_element_rectangle(-0.29f, 0.0f, 0.0025f, bar_height, 8,
                                                                math_color8_from_u32(0x32ffffff)),
                                true);

    // The bottom bar.
    auto button = [&](uint32_t anchor_kind, float x_at, const char* sprite, uint32_t tooltip, uint32_t command) {
        return add_child_ordered(ctx,
                                 ui_make_icon_button_with_tooltip(ctx, anchor_kind, x_at, 0.0f, mm_string(sprite),
                                                                  localisation_get_text(tooltip), 0, command, 0.42f,
                                                                  bar_height),
                                 true);
    };
    back_button = button(6, 0.0f, "arrow_left", 555, back_command);
    back_button->navigable = 0;
    benchmark_button = button(8, -0.3f, "high_pressure", 577, benchmark_command);
    apply_button = button(8, -0.14f, "save", 556, apply_command);
    reset_button = button(8, 0.0f, "action_cross", 557, reset_command);

    // The backdrop and the dialogs.
    background = add_child(ctx, new c_ui_element_background(0.0f, 0.0f, 1000.0f, 1000.0f, 4,
                                                             math_color8_from_u32(0xeb141616), false));
    // Both buttons of this dialog send commands, so no callback here closes it. reset_to_defaults
    // closes it when it has finished; whoever handles the cancel command has to close it, for
    // example through close_dialogs.
    reset_dialog = make_dialog(ctx, *this, 558, 559, reset_confirm_command, reset_cancel_command);
    // The two clear dialogs share their texts but need separate callbacks, because one clears the
    // keyboard and mouse binding and the other the gamepad button.
    clear_key_dialog = make_dialog(ctx, *this, 560, 561, 0, 0);
    set_click(clear_key_dialog->confirm_button, on_clear_key_confirmed, this);
    set_click(clear_key_dialog->cancel_button, on_clear_key_cancelled, this);
    clear_pad_dialog = make_dialog(ctx, *this, 560, 561, 0, 0);
    set_click(clear_pad_dialog->confirm_button, on_clear_pad_confirmed, this);
    set_click(clear_pad_dialog->cancel_button, on_clear_pad_cancelled, this);
    // Mixed wiring: confirming sends a command, while cancelling is handled in the view by closing
    // the dialog.
    change_language_dialog = make_dialog(ctx, *this, 542, 550, change_language_command, 0);
    set_click(change_language_dialog->cancel_button, on_change_language_cancelled, this);
    auto* naming = add_child(ctx, new language_tab::new_language_dialog);
    new_language_dialog = naming;
    set_click(naming->cancel_button, on_new_language_cancelled, this);
    if (naming->confirm_button != nullptr)
        naming->confirm_button->release_command = new_language_command;

    // The main menu's language buttons.
    if (is_main_menu)
    {
        set_click(languages->new_button, on_new_language_clicked, this);
        if (languages->refresh_button != nullptr)
            languages->refresh_button->release_command = refresh_languages_command;
    }

    // The capture overlay, idle, on the controls tab's copy of the bindings.
    capture_target = add_child(ctx, new key_target(0.0f, 0.0f, 1000.0f, 1000.0f, 4));
    // A pointer into the controls page, not a copy, so that page has to live as long as the
    // overlay. Captures work on the page's own bindings and not on the set returned by
    // input_get_bindings.
    capture_target->bindings = &controls->working_bindings;

    // These two calls stay at the end: show_tab uses the tab row and the five pages, and set_alpha
    // also uses the bar, the note and the naming dialog, without null checks.
    show_tab(tab_graphics);
    set_alpha(ctx, 0);
}

// The fade covers a fifth of the remaining distance on each call, so opening from 0 gives 0.2,
// 0.36, 0.488 and so on, fast at first and then slower. Its speed depends on how often update is
// called, not on elapsed time. The alpha is set before the children update, so they already work
// with the new value.
void view_t::update(mm_platform& platform, mm_ui_context& ctx)
{
    const float target = shown ? 1.0f : 0.0f;
    fade += (target - fade) * 0.2f;
    set_alpha(ctx, uint8_t(fade * 255.0f));
    c_ui_element_composite_ext::update(platform, ctx);
}

// Passes the view's fade on to its parts. The divider and the benchmark button get 0 while the
// benchmark is not offered; with the plain value the fade would bring them back on tabs where
// update_buttons has hidden them.
void view_t::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    divider->set_alpha(ctx, benchmark_visible ? value : 0);
    back_button->set_alpha(ctx, value);
    benchmark_button->set_alpha(ctx, benchmark_visible ? value : 0);
    apply_button->set_alpha(ctx, value);
    reset_button->set_alpha(ctx, value);
    graphics_page->set_alpha(ctx, value);
    audio->set_alpha(ctx, value);
    controls->set_alpha(ctx, value);
    general->set_alpha(ctx, value);
    languages->set_alpha(ctx, value);
    tab_buttons->set_alpha(ctx, value);
    note_text->set_alpha(ctx, value);
    new_language_dialog->set_alpha(ctx, value);
}

// An index outside the five tabs is ignored and the current tab stays. The pages are not created
// or destroyed here: each has its own fade, and exactly one of them is told to show.
void view_t::show_tab(uint32_t tab)
{
    if (tab >= tab_count)
        return;
    active_tab = tab;
    // The row follows when the tab is chosen otherwise than by its button.
    for (uint32_t i = 0; i < tab_buttons->tabs.size(); ++i)
        tab_buttons->tabs.get(i)->selected = i == tab ? 1 : 0;
    graphics_page->fade.shown = tab == tab_graphics;
    audio->fade.shown = tab == tab_audio;
    controls->fade.shown = tab == tab_controls;
    general->fade.shown = tab == tab_general;
    languages->fade.shown = tab == tab_language;
}

// Fills the pages, then connects the key rows and the capture overlay. It needs the widgets from
// init, and the rows are connected last, after the controls page has been populated and loaded.
void view_t::load_settings(mm_platform& platform, c_application_data& data, mm_ui_context& ctx,
                           const mm_platform_pad* pads)
{
    // The distinct sizes of the primary monitor's modes, first occurrence kept; the
    // configured size chosen, else the current one.
    mm_queue<window_resolution> resolutions;
    const mm_video_mode current = platform.get_current_video_mode();
    // Positions count from 1, so that 0 can mean "not found".
    uint32_t configured_at = 0;
    uint32_t current_at = 0;
    for (const mm_video_mode& mode : platform.get_video_modes())
    {
        const window_resolution size{uint32_t(mode.width), uint32_t(mode.height)};
        bool seen = false;
        for (const window_resolution& r : resolutions)
            seen = seen || r == size;
        // The same size can occur in several modes, for instance with different refresh rates.
        // Modes of 1920x1080, 1920x1080 and 1280x720 leave two entries, and a configured 1280x720
        // gets position 2.
        if (seen)
            continue;
        resolutions.push_back(size);
        const uint32_t position = resolutions.size();
        if (size.width == data.graphics.resolution_x && size.height == data.graphics.resolution_y && configured_at == 0)
            configured_at = position;
        if (mode.width == current.width && mode.height == current.height && current_at == 0)
            current_at = position;
    }
    const uint32_t chosen = configured_at != 0 ? configured_at : current_at;

    graphics_copy_settings(graphics_page->working, data.graphics);
    // The position is turned back into an index from 0: position 2 becomes 1. If neither the
    // configured nor the current size was found, UINT32_MAX is passed, which is no valid index
    // into the list.
    graphics_page->populate(ctx, resolutions, chosen != 0 ? chosen - 1 : UINT32_MAX, data);
    audio->load_from_settings(ctx, data);
    controls->populate(ctx, data, pads);
    general->populate(ctx, data);
    graphics_page->load_from_settings(data, ctx);
    audio->store_to_settings(data);
    controls->load_from_settings(data, ctx);
    general->load_from_settings(data);

    // The key rows' buttons.
    key_table& table = *controls->binder->table;
    for (key_table::action* row : table.rows)
    {
        // is_axis decides the row's real class. Only rows without it may be cast to key_action
        // below, so the axis rows are finished here and skipped.
        if (row->is_axis != 0)
        {
            row->set_callbacks(on_axis_changed, on_axis_invert_clicked, this);
            continue;
        }
        auto* keys = static_cast<key_table::key_action*>(row);
        // The callbacks receive the view and not the row. They find their row through the table's
        // selected entry, which therefore has to be the clicked row by the time a callback runs.
        set_click(keys->keyboard_box, on_key_box_clicked, this);
        set_click(keys->keyboard_clear, on_clear_key_clicked, this);
        set_click(keys->gamepad_box, on_pad_box_clicked, this);
        set_click(keys->gamepad_clear, on_clear_pad_clicked, this);
    }
    capture_target->completion = on_capture_finished;
    capture_target->completion_data = this;
}

void view_t::reload_tabs(mm_ui_context& ctx, c_application_data& data)
{
    graphics_page->load_from_settings(data, ctx);
    audio->store_to_settings(data);
    controls->load_from_settings(data, ctx);
    general->load_from_settings(data);
}

// The tabs are reloaded only on the change from hidden to shown. Calling this again with true
// while the view is open leaves edits in progress alone; reopening the view replaces edits that
// were left unapplied on the graphics, controls and general pages.
void view_t::set_shown(mm_ui_context& ctx, c_application_data& data, bool value)
{
    if (value && !shown)
        reload_tabs(ctx, data);
    shown = value;
}

// Decides which bar buttons can be used from the active tab, its unsaved changes and the last save
// result. Only the active page is asked for changes, so an edit waiting on another tab does not
// enable Apply here.
void view_t::update_buttons(mm_ui_context& ctx, c_application_data& data)
{
    bool changed = false;
    if (shown)
    {
        switch (active_tab)
        {
        case tab_graphics: changed = graphics_page->has_changes(data); break;
        case tab_audio: changed = audio->has_changes(); break;
        case tab_controls: changed = controls->has_changes(data); break;
        case tab_general: changed = general->has_changes(); break;
        // The language tab has no pending changes to apply, so changed stays false for it.
        default: break;
        }
    }
    // After a failed save Apply stays enabled even when the page reports no changes, so the save
    // can be tried again.
    set_enabled(ctx, apply_button, changed || (shown && save_failed && active_tab != tab_language));
    const bool note = changed && (active_tab == tab_graphics || active_tab == tab_controls);
    if ((note_text->visible != 0) != note)
        note_text->set_visible(note);
    // Resetting the language requests the main-menu state, so on that tab the button works only in
    // the main menu's view.
    set_enabled(ctx, reset_button, shown && (active_tab != tab_language || is_main_menu));
    const bool benchmark = shown && active_tab == tab_graphics && data.loading_screen_kind != running_game_kind;
    // benchmark_visible must change together with the two visibilities, because set_alpha reads it
    // to choose between the fade and 0.
    if (benchmark_visible != benchmark)
    {
        benchmark_visible = benchmark;
        benchmark_button->set_visible(benchmark);
        divider->set_visible(benchmark);
    }
    set_enabled(ctx, benchmark_button, benchmark);
}

void view_t::update_axis_meters(mm_ui_context& ctx, const mm_platform_pad* pads)
{
    for (key_table::action* row : controls->binder->table->rows)
        row->update_meter(ctx, pads);
}

// Holds the result of the latest save only: a later success clears an earlier failure, whichever
// tab it came from.
void view_t::note_saved(bool succeeded)
{
    save_failed = !succeeded;
}

// Applies the active tab alone; edits on the other tabs stay pending. The graphics, controls and
// general pages are loaded again afterwards, so they show what the data now holds even if it
// differs from what was chosen.
void view_t::apply(mm_platform& platform, mm_ui_context& ctx, c_application_data& data)
{
    switch (active_tab)
    {
    case tab_graphics:
        note_saved(graphics_page->apply(platform, data));
        graphics_page->load_from_settings(data, ctx);
        break;
    case tab_audio:
        audio->store_to_settings(data);
        // The audio page only writes into the data, so the save is made here, whereas the other
        // pages return a result from their own apply.
        note_saved(data.persistent.save(platform.file_system));
        break;
    case tab_controls:
        note_saved(controls->apply(platform, data));
        controls->load_from_settings(data, ctx);
        break;
    case tab_general: {
        note_saved(general->apply(platform, data));
        // The graphics tab's copy follows, so its next Apply keeps these three.
        graphics_page->working.color_palette = data.graphics.color_palette;
        graphics_page->working.blood_level = data.graphics.blood_level;
        graphics_page->working.particles_level = data.graphics.particles_level;
        general->load_from_settings(data);
        break;
    }
    default:
        break;
    }
}

// Resets the settings of the active tab, saves the persistent data and closes the question. It
// does not ask first; ask_reset opens the dialog for that.
void view_t::reset_to_defaults(mm_platform& platform, mm_ui_context& ctx, c_application_data& data)
{
    c_persistent_data& p = data.persistent;
    // Only the graphics page reports a result of its own. For the other tabs this stays true and
    // the save at the end decides.
    bool saved = true;
    switch (active_tab)
    {
    case tab_graphics:
        saved = graphics_page->reset_to_defaults(platform, data);
        graphics_page->load_from_settings(data, ctx);
        // The stored palette, blood and particles went back to their defaults too: the
        // General tab shows them and the palette in use follows.
        general->load_from_settings(data);
        color_palettes_select(data.graphics.color_palette);
        break;
    case tab_audio:
        p.volume_master = p.volume_sounds = p.volume_environment = p.volume_music = p.volume_voice = 1.0f;
        audio->load_from_settings(ctx, data);
        break;
    case tab_controls:
        p.mouse_sensitivity = 0.1f;
        p.mouse_aspect = 1.0f;
        // Clears just the two inversion bits and keeps the rest: flags of 7 become 7 & ~3 = 4.
        p.flags &= ~(flag_invert_x | flag_invert_y);
        p.mouse_smoothing = true;
        p.third_person_camera_mode = 0;
        // The order matters: the page's copy is reset first, the bindings in use are then assigned
        // from it, and the page is loaded last. Assigning before the reset would put the old keys
        // into use.
        controls->working_bindings.reset_to_defaults();
        input_get_bindings().assign(controls->working_bindings);
        controls->load_from_settings(data, ctx);
        break;
    case tab_general:
        p.hud_pinned_clock = true;
        p.hud_pinned_player_names = true;
        p.hud_pinned_keybind_hints = true;
        p.hud_pinned_hide_chat = false;
        p.hud_pinned_data_labels = 1;
        p.physics_timestep = 0.0f;
        p.wildlife = true;
        p.fish_spawn_rate = 2;
        general->load_from_settings(data);
        break;
    case tab_language:
        // The built-in language is stored first, then the main menu is entered again, as that is
        // what loads a language.
        p.language_file_name = mm_string();
        p.language_file_store = int32_t(language_tab::store_builtin);
        data.request_state(main_menu_kind);
        break;
    default:
        break;
    }
    // Saved into a variable of its own so that the save runs even when the graphics reset has
    // failed; inside the && below it would be skipped. Both must succeed for note_saved to get
    // true.
    const bool persistent_saved = p.save(platform.file_system);
    note_saved(saved && persistent_saved);
    dialog_open = false;
    background->shown = 0;
    reset_dialog->set_shown(false, false);
}

void view_t::ask_reset(mm_ui_context& ctx)
{
    // One question per tab, in the order of the tab constants. The index check below falls back to
    // the first question for a tab outside the table.
    const uint32_t questions[tab_count] = {564, 565, 566, 567, 568};
    reset_dialog->set_text(ctx, localisation_get_text(questions[active_tab < tab_count ? active_tab : 0]),
                           math_color8_from_u32(light_text));
    open_dialog(ctx, reset_dialog);
}

// Shows a dialog over the backdrop. One flag and one backdrop serve every dialog, and a dialog
// that is already open is not closed here, so the caller should have just one open at a time.
void view_t::open_dialog(mm_ui_context& ctx, c_ui_element_view_container* dialog)
{
    // Hover is dropped before the backdrop appears, so no widget beneath it is left in its hovered
    // state.
    ctx.leave_hover();
    dialog_open = true;
    background->shown = 1;
    background->set_visible(true);
    dialog->set_shown(true, false);
}

// Withdraws the backdrop by clearing shown and does not touch its visibility, which is why
// open_dialog sets both. With a null dialog just the flag and the backdrop are reset.
void view_t::close_dialog(c_ui_element_view_container* dialog)
{
    dialog_open = false;
    background->shown = 0;
    if (dialog != nullptr)
        dialog->set_shown(false, false);
}

// Closes the five dialogs whether open or not, so it can be called without knowing which one is
// up. The capture overlay is not a dialog and is left as it is.
void view_t::close_dialogs()
{
    close_dialog(reset_dialog);
    close_dialog(clear_key_dialog);
    close_dialog(clear_pad_dialog);
    close_dialog(change_language_dialog);
    close_dialog(new_language_dialog);
}

void view_t::open_change_language_dialog(mm_ui_context& ctx)
{
    open_dialog(ctx, change_language_dialog);
}

void view_t::open_new_language_dialog(mm_ui_context& ctx)
{
    open_dialog(ctx, new_language_dialog);
}

mm_string view_t::new_language_name() const
{
    // The member has a more general type, but init stores a new_language_dialog in it, so the cast
    // holds once init has run. Without a name box the result is a default string.
    auto* naming = static_cast<language_tab::new_language_dialog*>(new_language_dialog);
    return naming->name_box != nullptr ? naming->name_box->get_text() : mm_string();
}

// Opens a clear dialog for the selected row. Without a selected row or a bound action it returns
// before opening, so the user is never asked about a binding that does not exist.
void view_t::ask_clear(mm_ui_context& ctx, c_ui_element_confirm_cancel_dialog_basic* dialog)
{
    key_table::action* row = controls->binder->table->selected;
    if (row == nullptr || row->bound_action == nullptr)
        return;
    const mm_string name = ui_ascii_upper(row->bound_action->display_text);
    // The action's name replaces the marker in upper case: a text "Clear ###?" and an action
    // "Jump" would give "Clear JUMP?".
    dialog->set_text(ctx, localisation_get_text(563).replace_all("###", name.c_str()),
                     math_color8_from_u32(light_text));
    open_dialog(ctx, dialog);
}

// One function per tab is needed because a click callback receives only the context and the view,
// with nothing to tell which tab was meant.
void view_t::show_graphics_tab(mm_ui_context&, void* view) { of(view).show_tab(tab_graphics); }
void view_t::show_audio_tab(mm_ui_context&, void* view) { of(view).show_tab(tab_audio); }
void view_t::show_controls_tab(mm_ui_context&, void* view) { of(view).show_tab(tab_controls); }
void view_t::show_general_tab(mm_ui_context&, void* view) { of(view).show_tab(tab_general); }
void view_t::show_language_tab(mm_ui_context&, void* view) { of(view).show_tab(tab_language); }

// Starts a capture for the selected row. The second argument names the slot: 0 for the keyboard
// box here, 1 for the gamepad box in the next callback. With no row selected the click does
// nothing.
void view_t::on_key_box_clicked(mm_ui_context&, void* view)
{
    view_t& v = of(view);
    if (key_table::action* row = v.controls->binder->table->selected)
        v.capture_target->begin_capture(row, 0);
}

void view_t::on_pad_box_clicked(mm_ui_context&, void* view)
{
    view_t& v = of(view);
    if (key_table::action* row = v.controls->binder->table->selected)
        v.capture_target->begin_capture(row, 1);
}

void view_t::on_clear_key_clicked(mm_ui_context& ctx, void* view)
{
    of(view).ask_clear(ctx, of(view).clear_key_dialog);
}

void view_t::on_clear_pad_clicked(mm_ui_context& ctx, void* view)
{
    of(view).ask_clear(ctx, of(view).clear_pad_dialog);
}

void view_t::on_clear_key_confirmed(mm_ui_context& ctx, void* view)
{
    view_t& v = of(view);
    // The row is looked up again on confirming and not remembered from ask_clear, so whichever row
    // is selected now is the one that is cleared.
    key_table::action* row = v.controls->binder->table->selected;
    if (row != nullptr && row->bound_action != nullptr)
    {
        // The keyboard slot can hold a key or a mouse button, so both are cleared; otherwise a
        // bound mouse button would survive. The gamepad button keeps its binding.
        row->bound_action->key = input_key_none;
        row->bound_action->mouse_button = input_mouse_button_none;
        row->refresh(ctx);
    }
    // Outside the test, so the dialog closes even if the row has gone in the meantime.
    v.close_dialog(v.clear_key_dialog);
}

void view_t::on_clear_pad_confirmed(mm_ui_context& ctx, void* view)
{
    view_t& v = of(view);
    key_table::action* row = v.controls->binder->table->selected;
    if (row != nullptr && row->bound_action != nullptr)
    {
        // The counterpart for the gamepad: key and mouse button stay bound.
        row->bound_action->gamepad_button = input_gamepad_button_none;
        row->refresh(ctx);
    }
    v.close_dialog(v.clear_pad_dialog);
}

void view_t::on_clear_key_cancelled(mm_ui_context&, void* view) { of(view).close_dialog(of(view).clear_key_dialog); }
void view_t::on_clear_pad_cancelled(mm_ui_context&, void* view) { of(view).close_dialog(of(view).clear_pad_dialog); }

// Copies the pad and axis chosen in the selected row into its action. Both are written together,
// since an axis number means something only with its pad. The row is not refreshed, because the
// choice was read from it.
void view_t::on_axis_changed(mm_ui_context&, void* view)
{
    key_table::action* row = of(view).controls->binder->table->selected;
    if (row == nullptr || row->bound_action == nullptr)
        return;
    const key_table::action::pad_axis_data choice = row->get_pad_axis();
    row->bound_action->pad_index = choice.pad_index;
    row->bound_action->axis = choice.axis;
}

void view_t::on_axis_invert_clicked(mm_ui_context& ctx, void* view)
{
    key_table::action* row = of(view).controls->binder->table->selected;
    if (row == nullptr || row->bound_action == nullptr)
        return;
    // The flag is switched in the action and not in the widget, so the row has to be refreshed to
    // show it.
    row->bound_action->invert = !row->bound_action->invert;
    row->refresh(ctx);
}

// Refreshes the whole table and not just the captured row, so a changed binding shows wherever it
// is listed.
void view_t::on_capture_finished(mm_ui_context& ctx, void* view)
{
    of(view).controls->binder->table->refresh_rows(ctx);
}

void view_t::on_new_language_clicked(mm_ui_context& ctx, void* view)
{
    of(view).open_new_language_dialog(ctx);
}

void view_t::on_new_language_cancelled(mm_ui_context&, void* view)
{
    of(view).close_dialog(of(view).new_language_dialog);
}

void view_t::on_change_language_cancelled(mm_ui_context&, void* view)
{
    of(view).close_dialog(of(view).change_language_dialog);
}
