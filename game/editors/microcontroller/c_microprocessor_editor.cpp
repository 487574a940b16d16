/*
 * Sets up, resets and tears down the microcontroller editor's long-lived state: services, UI,
 * design, picks, clipboard and history. Services must be stored by construct before create runs,
 * because create uses the UI and the deferred manager without checking them. Leaving the mode
 * drops only the passing input state, while clearing the design also drops what refers to its
 * nodes. Releasing resources nulls the UI pointers, and several methods here test those pointers
 * before touching the interface.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "game/editors/microcontroller/c_microprocessor_editor_action.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/settings/c_persistent_data.h"

namespace
{

constexpr uint32_t anchor_centre = 4;
constexpr float port_tooltip_width = 0.42f;
constexpr float port_tooltip_height = 0.14f;
constexpr mm_color8 port_tooltip_tint{42, 41, 39, 255};
constexpr uint32_t port_tooltip_side = 1;
constexpr uint32_t text_multi_place = 1567;
constexpr uint32_t text_multi_link = 1555;

// A hotbar text as a node type number: only a whole base-10 number counts, anything else
// (an empty text too) is 0.
int32_t hotbar_number(const mm_string& text)
{
    // The whole text must fit the form: "12" gives 12 and "-3" gives -3, while "12x", " 12" and a
    // lone "-" give 0. A negative result is not filtered here; create turns it away with its range
    // check.
    const char* c = text.c_str();
    if (c == nullptr || *c == '\0')
        return 0;
    bool negative = false;
    // The increment happens for either sign, so "+5" and "-5" both go on at the digit, and only
    // "-" sets the flag.
    if (*c == '+' || *c == '-')
        negative = *c++ == '-';
    if (*c == '\0')
        return 0;
    int64_t value = 0;
    for (; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
            return 0;
        // For "37" value goes 0, 3, 37. It is at most 1000000 before each step, so neither this
        // sum nor the later narrowing to 32 bits can overflow, however long the text is.
        value = value * 10 + (*c - '0');
        // Far beyond any node type: the rest need not be read.
        if (value > 1000000)
            return 0;
    }
    return int32_t(negative ? -value : value);
}

} // namespace

// The clipboard nodes, the history's actions and the editor's own snapshot document are owned
// through raw pointers, so they are deleted by hand. Drawing resources are not given back here;
// release_resources does that and has to be called while the managers still exist.
c_microprocessor_editor::~c_microprocessor_editor()
{
    destroy_clipboard();
    destroy_history();
    delete own_snapshot_document;
}

// Only addresses are kept, so every object passed in must outlive its use by the editor.
void c_microprocessor_editor::construct(c_resource_manager_deferred& deferred, mm_resource_manager& gpu,
                                        c_application_data& data, mm_document* snapshot,
                                        const vehicle_serialise_context* context, mm_ui& editor_ui)
{
    deferred_resources = &deferred;
    resources = &gpu;
    application_data = &data;
    snapshot_document = snapshot;
    serialise_context = context;
    ui = &editor_ui;
    camera.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
}

// The order matters: the chooser must have its node types before the hotbar is filled from its
// entries, and the interface must exist before popups, hotbar and design view are reached through
// it.
void c_microprocessor_editor::create(mm_platform& platform, c_game_state_vehicle_editor& editor,
                                     c_editor_preferences& preferences, c_audio_manager* audio_in)
{
    mm_ui_context& ctx = ui->ctx;
    audio = audio_in;
    hotbar_preferences = &preferences;
    sound_gain = 1.0f;

    vehicle_editor = &editor;
    create_drawing_resources(platform.file_system);

    interface = static_cast<c_ui_microprocessor_editor_interface*>(
        ui->add_leaf_child(ctx, new c_ui_microprocessor_editor_interface(&editor, &platform.file_system)));
    interface->component_chooser->add_node_types(ctx);

    auto* holder = static_cast<c_ui_element_composite_ext*>(
        ui->add_leaf_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, anchor_centre, mm_color8{})));
    port_tooltip = holder->add_child(ctx, new c_ui_element_capsule_tooltip(0.0f, 0.0f, port_tooltip_width,
                                                                          port_tooltip_height, port_tooltip_tint,
                                                                          port_tooltip_side));
    port_tooltip_content = new c_ui_vehicle_editor_logic_tooltip_content;
    port_tooltip->set_content(ctx, port_tooltip_content);
    port_tooltip->layout(ctx);
    port_tooltip->hide(true);

    multi_place_popup = interface->help_popups->add_popup(
        ctx, localisation_get_text_insert(text_multi_place, mm_string("[shift]")), false);
    multi_link_popup = interface->help_popups->add_popup(
        ctx, localisation_get_text_insert(text_multi_link, mm_string("[ctrl]")), false);

    properties.create_drawer(*ui);

    // The hotbar keeps its keys in the preferences, so assigning writes them back.
    microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
    c_ui_component_hotbar* hotbar = interface->hotbar;
    // Bounded by both the fixed slot count and the slots really built, so neither the stored texts
    // nor the slot list is read past its end.
    for (uint32_t i = 0; i < c_ui_component_hotbar::slot_count && i < hotbar->slots.size(); ++i)
    {
        const int32_t v = hotbar_number(preferences.microprocessor_hotbar_slots[i]);
        // Stored numbers count from 1, so "1" means catalogue entry 0. Empty or malformed texts
        // arrive as 0 and are skipped, leaving the slot as it was built. Testing for less than 1
        // first also keeps a negative number from turning into a huge unsigned one.
        if (v < 1 || v > int32_t(microprocessor_node_type_count) || uint32_t(v) > catalogue.count)
            continue;
        const microprocessor_node_description* type = &catalogue.data[v - 1];
        const component_chooser_entry* found = nullptr;
        // The search does not stop at a match, so if two entries share a node type the last one is
        // used.
        for (const component_chooser_entry* entry : interface->component_chooser->entries)
            if (entry->kind == component_chooser_entry_node_type && entry->node_type == type)
                found = entry;
        c_ui_component_hotbar::hotbar_slot* slot = hotbar->slots.get(i);
        // A type the chooser does not offer leaves the slot alone, and a slot already showing the
        // entry needs no assignment, which would write the preferences again.
        if (found == nullptr || slot->entry == found)
            continue;
        hotbar->assign_entry(ctx, preferences.microprocessor_hotbar_slots, found, slot);
        slot->refresh(ctx);
    }

    // Current and target values are set alike, so the camera starts with no distance left to
    // cover.
    camera_position = camera_target = mm_vec2{0.0f, 0.0f};
    camera.transform.m[14] = -1.0;
    zoom = zoom_target = 1.0f;

    definition.release_resources(ctx);
    definition.reset();
    // The design view is given the address of a member, so the editor must stay at the same place
    // in memory while the view exists.
    interface->design_view->set_definition(&definition);
    interface->design_view->refresh_from_definition(ctx);
    definition.prepare(ctx, *deferred_resources);

    // The view field starts as the design view, not as none, so this is a real change of view and
    // not the repeat that set_view ignores.
    set_view(view_none);
}

// Each handle is tested first, so this also works when only some of the resources were made.
void c_microprocessor_editor::release_resources()
{
    for (c_resource_handle& panel : node_panels)
        if (!panel.empty())
            deferred_resources->destroy_object(panel);
    for (c_resource_handle* handle : {&grid_quad, &port_quad, &plain_quad, &screen_quad, &icon_atlas_texture,
                                      &thumbnail_background})
        if (!handle->empty())
            deferred_resources->destroy_object(*handle);
    for (c_resource_handle& quad : node_icon_quads)
        if (!quad.empty())
            deferred_resources->destroy_object(quad);
    for (c_resource_handle& texture : textures)
        if (!texture.empty())
            deferred_resources->destroy_object(texture);
    for (c_resource_handle& target : icon_targets)
        if (!target.empty())
            deferred_resources->destroy_object(target);
    if (resources != nullptr)
    {
        material.release_program(*resources);
        background_material.release_program(*resources);
        // The catalogue is shared and not owned by the editor. Nulling each icon after its release
        // keeps a later user from drawing a freed target, and a second call from releasing it
        // twice.
        microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
        for (uint32_t i = 0; i < catalogue.count; ++i)
            if (catalogue.data[i].icon != nullptr)
            {
                resources->targets.release(catalogue.data[i].icon);
                catalogue.data[i].icon = nullptr;
            }
    }
    // The design's labels and previews were made in the UI's context and queue too.
    if (ui != nullptr)
        definition.release_resources(ui->ctx);
    definition.release_previews();
    // The UI tree that held them goes with the vehicle editor's UI.
    interface = nullptr;
    // Nulled because leave, clear_design and clear_property_drawer test these pointers and would
    // otherwise reach into a freed UI tree.
    port_tooltip = nullptr;
    port_tooltip_content = nullptr;
    multi_link_popup = multi_place_popup = nullptr;
    properties.drawer = nullptr;
}

// Dropping link_drag abandons a half-drawn link without wiring it. With keep_focus the focused
// node stays, so its properties can go on being edited.
void c_microprocessor_editor::clear_picks(bool keep_focus)
{
    if (!keep_focus)
        focused_node = node_pick{};
    hovered_node = node_pick{};
    dragged_node = node_pick{};
    hovered_port = port_pick{};
    link_drag = port_pick{};
}

void c_microprocessor_editor::clear_property_drawer()
{
    if (ui != nullptr && properties.drawer != nullptr)
        properties.clear(ui->ctx);
}

void c_microprocessor_editor::close_chooser()
{
    set_chooser_open(false);
}

void c_microprocessor_editor::leave()
{
    // Leaving from the script editor closes it as Done does, before the focus that says
    // which node takes the text is cleared.
    if (view == view_script)
        set_view(main_view);
    // A modifier released while the mode is left never reaches the sub-editor: kept, it
    // would still be held on the way back (multi-place, endless multi-link, alt panning).
    ctrl_held = alt_held = shift_held = 0;
    left_held = 0;
    clear_picks(false);
    if (port_tooltip != nullptr)
        port_tooltip->hide(false);
    clear_property_drawer();
    // Tested after the script editor has closed: leaving from view 20 with main view 19 first
    // returns to 19, so the page is switched in that case too. It must also come before the final
    // set_view, which loses the old view.
    if (view == view_logic && interface != nullptr)
        interface->show_page(ui->ctx, 2);
    selection.clear();
    box_selecting = 0;
    close_chooser();
    set_view(view_none);
}

// Picks, selection and history refer to nodes of the old design, so they are emptied before reset
// replaces it. The design's UI resources are likewise released before the reset.
void c_microprocessor_editor::clear_design()
{
    if (interface != nullptr && interface->design_view != nullptr)
        interface->design_view->clear(ui->ctx);
    clear_picks(false);
    selection.clear();
    box_selecting = 0;
    destroy_history();
    if (ui != nullptr)
        definition.release_resources(ui->ctx);
    definition.reset();
    definition.resolve_links();
    if (ui != nullptr && deferred_resources != nullptr)
        definition.prepare(ui->ctx, *deferred_resources);
    // Outside links named nodes of the old design; the copied nodes and their own links stay.
    for (uint32_t i = clipboard_links.size(); i-- > 0;)
        if (clipboard_links.get(i).outside != 0)
            clipboard_links.erase(i);
    clear_property_drawer();
}

// The clipboard owns its nodes, which are copies and not part of the design. The links go with
// them, since they describe connections of those nodes, and the emptied queues make a second call
// harmless.
void c_microprocessor_editor::destroy_clipboard()
{
    for (c_microprocessor_component_base* node : clipboard_nodes)
        delete node;
    clipboard_nodes.clear();
    clipboard_links.clear();
}

// Deletes undone actions as well as done ones. The cursor counts done actions, so it must return
// to 0 together with the queue; left at 3, it would point past the end of an empty history.
void c_microprocessor_editor::destroy_history()
{
    for (c_microprocessor_editor_action* action : history)
        delete action;
    history.clear();
    history_cursor = 0;
}
