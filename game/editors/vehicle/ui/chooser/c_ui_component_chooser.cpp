/*
 * Keeps the chooser's list of entries and connects the grid panel with the information panel
 * beside it. The three add_ methods turn definitions, node types and designs into entries through
 * entry_for, which makes an entry and its grid button the first time an item is seen and finds it
 * again later. A click in the grid arrives at on_child_click, which reads the clicked entry back
 * from the container and hands it to the information panel. Both panels and the buttons only
 * borrow entries, so an entry must outlive their use of it. init must run before the other
 * methods, since they use panel and info unchecked.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "game/logic/microprocessor_library.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"
#include "game/logic/nodes/microprocessor_node_type_key.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

namespace
{

constexpr uint32_t anchor_centre = 4;
// The grid panel spans 0 to 1.6995 and the information panel 1.7245 to 2.57425, so both fit this
// width with a gap of 0.025 between them.
constexpr float chooser_width = 2.6f;
constexpr float chooser_height = 1.4f;

// The address an entry stands for, read from the field that belongs to its kind. entry_for must
// store to the same field for each kind, or its search would miss the entry and add a second
// button for the item.
const void* item_of(const component_chooser_entry& e)
{
    switch (e.kind)
    {
    case component_chooser_entry_component:
        return e.definition;
    case component_chooser_entry_node_type:
        return e.node_type;
    default:
        return e.design;
    }
}

// Blocks placed some other way: the microcontroller block through its designs, retired
// blocks and the moving halves of jointed ones.
bool is_listed(const component_definition& definition)
{
    // Either flag alone drops a block, because the masked value has to be zero.
    return !definition.file_name.equals_c_string("microprocessor") &&
           (definition.flags & (component_definition::flag_deprecated | component_definition::flag_multibody_child)) ==
               0;
}

} // namespace

c_ui_component_chooser::c_ui_component_chooser()
    : c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, anchor_centre, mm_color8{})
{
}

// Frees the entries only; the panels were handed over through add_child and are not deleted here.
c_ui_component_chooser::~c_ui_component_chooser()
{
    for (entry* e : entries)
        delete e;
}

void c_ui_component_chooser::init(mm_ui_context& ctx)
{
    width = chooser_width;
    height = chooser_height;
    panel = add_child(ctx, new chooser_panel);
    info = add_child(ctx, new info_panel);
}

void c_ui_component_chooser::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // The picture is handed over on every update while an entry is shown; the texts and the table
    // change only in show_entry.
    if (info->shown_entry != nullptr)
        component_chooser_entry_follow_picture(ctx, *info->shown_entry, *info->overview->image, *info->overview->icon);
    set_alpha(ctx, shown != 0 ? 255 : 0);
}

void c_ui_component_chooser::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    panel->set_alpha(ctx, value);
    info->set_alpha(ctx, value);
}

void c_ui_component_chooser::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg)
{
    if (sender == panel)
    {
        entry* clicked = get_clicked_entry();
        // Clicking the entry already shown does nothing here, since show_entry would scroll the
        // description back to the top.
        if (clicked != nullptr && clicked != info->shown_entry)
        {
            info->shown_entry = clicked;
            info->show_entry(ctx);
        }
    }
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}

// Matches on kind and address, not on content, so two designs with equal content get two entries.
// The search is linear over all entries.
c_ui_component_chooser::entry* c_ui_component_chooser::entry_for(mm_ui_context& ctx, int32_t kind, const void* item)
{
    for (entry* e : entries)
        if (e->kind == kind && item_of(*e) == item)
            return e;
    entry* made = new entry;
    made->kind = kind;
    // Stored before the button is made, so the list owns the entry from the start and the button
    // only borrows it.
    entries.push_back(made);
    switch (kind)
    {
    case component_chooser_entry_component:
        made->definition = static_cast<const component_definition*>(item);
        break;
    case component_chooser_entry_node_type:
        made->node_type = static_cast<const microprocessor_node_description*>(item);
        break;
    default:
        made->design = static_cast<const microprocessor_definition*>(item);
        break;
    }
    // The button is appended before the caller has set fields such as value, unlocked or hidden,
    // so nothing done here can count on them.
    panel->container->append_button(ctx, made);
    return made;
}

void c_ui_component_chooser::add_component_definitions(mm_ui_context& ctx, const component_definition_library& library)
{
    for (const mm_queue<component_definition*>& list : library.category_lists)
    {
        for (const component_definition* definition : list)
        {
            if (definition == nullptr || !is_listed(*definition))
                continue;
            entry* e = entry_for(ctx, component_chooser_entry_component, definition);
            // Copied on each call, also for an entry that already existed, so listing the library
            // again brings value and unlocked up to date.
            e->value = definition->value;
            e->unlocked = definition->unlocked;
            e->hidden = 0;
        }
    }
    panel->container->refresh(ctx, true, true);
    // Comes after the refresh, so the scroll container is laid out for the grid's new arrangement.
    panel->scroll->layout(ctx);
}

void c_ui_component_chooser::add_node_types(mm_ui_context& ctx)
{
    const microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
    // Stops at the smaller of the two counts, so neither the type range nor the catalogue is
    // overrun.
    for (uint32_t i = 0; i < microprocessor_node_type_count && i < catalogue.count; ++i)
    {
        const microprocessor_node_description& node_type = catalogue.data[i];
        if (node_type.hidden)
            continue;
        entry* e = entry_for(ctx, component_chooser_entry_node_type, &node_type);
        // The catalogue position is the type index, so skipped types leave holes: with type 3
        // hidden, the next entry still gets 4.
        e->node_type_index = i;
        e->node_type_key = microprocessor_node_type_key(i);
        e->hidden = 0;
    }
}

void c_ui_component_chooser::add_microcontrollers(mm_ui_context& ctx, const microprocessor_library& library)
{
    for (const mm_queue_owned<microprocessor_library_entry>* list : {&library.local_entries, &library.workshop_entries})
    {
        for (const microprocessor_library_entry* design : *list)
        {
            entry* e = entry_for(ctx, component_chooser_entry_microcontroller, design);
            e->design_path = design->path;
            // A stale design keeps its entry and is only hidden; a later call that finds it no
            // longer stale shows it again.
            e->hidden = design->stale ? 1 : 0;
        }
    }
    panel->container->refresh(ctx, true, true);
    panel->scroll->layout(ctx);
}

c_ui_component_chooser::entry* c_ui_component_chooser::get_clicked_entry() const
{
    const auto* clicked = panel->container->clicked_button;
    return clicked != nullptr ? clicked->shown_entry : nullptr;
}

// The old mark is cleared first, so at most one entry is left selected by this method. Null, or a
// type without an entry, leaves none selected, and the information panel keeps what it showed.
void c_ui_component_chooser::select_node_type(mm_ui_context& ctx, const microprocessor_node_description* node_type)
{
    if (selected_entry != nullptr)
        selected_entry->selected = 0;
    selected_entry = nullptr;
    if (node_type == nullptr)
        return;
    for (entry* e : entries)
    {
        if (e->kind != component_chooser_entry_node_type || e->node_type != node_type)
            continue;
        e->selected = 1;
        selected_entry = e;
        if (info->shown_entry != e)
        {
            info->shown_entry = e;
            info->show_entry(ctx);
        }
        return;
    }
}

void c_ui_component_chooser::refresh_changed_microcontrollers(mm_ui_context& ctx)
{
    panel->container->refresh_changed_microcontrollers(ctx);
    const entry* shown_entry = info->shown_entry;
    // The changed flag is read but not cleared here, so the information panel relies on it still
    // being set after the container has rebuilt its buttons.
    if (shown_entry != nullptr && shown_entry->kind == component_chooser_entry_microcontroller &&
        shown_entry->design != nullptr && shown_entry->design->changed)
        info->show_entry(ctx);
}
