/*
 * Builds a developer overlay as one column of rows and keeps pointers to the widgets that are used
 * later. The overlay's tree owns the items, so these pointers only borrow. `column` doubles as the
 * sign that the panel exists: create returns early when it is set, release nulls it, and set_shown
 * leaves the widget alone without it. Buttons carry a command number, while fields and switches
 * are passive and have to be polled, as is_rotating does.
 */
#include "game/editors/vehicle/ui/dialogs/vehicle_editor_timelapse_panel.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

namespace
{
constexpr uint32_t anchor_top_left = 0;
constexpr int32_t column_x = 4;
constexpr uint32_t column_width = 400;
constexpr uint32_t column_spacing = 10;
constexpr uint32_t column_padding = 10;
constexpr uint32_t black = 0xFF000000u;
constexpr uint32_t row_spacing = 10;

mm_dev_ui_layout_row* add_row(mm_dev_ui_layout_column& column)
{
    return column.add_child(new mm_dev_ui_layout_row(row_spacing));
}

// A row of a label and its field.
mm_dev_ui_item_editbox* add_field(mm_dev_ui_layout_column& column, const char* label, const char* value)
{
    mm_dev_ui_layout_row* row = add_row(column);
    row->add_child(new mm_dev_ui_item_text(label));
    return row->add_child(new mm_dev_ui_item_editbox(value, 0));
}

// The switches report nothing: their state is read where it is used.
mm_dev_ui_item_button_toggle* add_switch(mm_dev_ui_layout_row& row, const char* label)
{
    return row.add_child(new mm_dev_ui_item_button_toggle(label, 0, 0));
}

mm_dev_ui_item_button_press* add_button(mm_dev_ui_layout_row& row, const char* label, uint32_t command)
{
    return row.add_child(new mm_dev_ui_item_button_press(label, 0, command));
}
}

void vehicle_editor_timelapse_panel::create(mm_platform& platform, mm_resource_manager& resources)
{
    if (column != nullptr)
        return;
    overlay.init(platform, resources);
    column = overlay.add_child(new mm_dev_ui_layout_column(anchor_top_left, column_x, 0, column_width,
                                                           column_spacing, column_padding, black));
    title = column->add_child(new mm_dev_ui_item_text("Timelapse (toggle with F4)"));
    camera_speed = add_field(*column, "Camera Speed", "0.0075");
    interval = add_field(*column, "Interval", "2");
    number = add_field(*column, "Number", "1");
    mm_dev_ui_layout_row* switches = add_row(*column);
    rotate = add_switch(*switches, "Rotate");
    undo = add_switch(*switches, "Undo");
    redo = add_switch(*switches, "Redo");
    generate = add_button(*switches, "Generate", command_generate);
    mm_dev_ui_layout_row* cameras = add_row(*column);
    save_camera = add_button(*cameras, "Save Camera", command_save_camera);
    restore_camera = add_button(*cameras, "Restore Camera", command_restore_camera);
    mm_dev_ui_layout_row* exporting = add_row(*column);
    exporting->add_child(new mm_dev_ui_item_text("Export"));
    export_name = exporting->add_child(new mm_dev_ui_item_editbox("vehicle", 0));
    export_button = add_button(*exporting, "Export", command_export);
    overlay.layout_and_init();
    // The column exists by now, so this hides the widget itself as well as clearing `shown`.
    set_shown(false);
}

void vehicle_editor_timelapse_panel::release()
{
    // The items go with the tree, so the pointers below would dangle if they were not nulled. The
    // null column is also what lets create build again.
    overlay.children.clear();
    column = nullptr;
    title = nullptr;
    camera_speed = interval = number = export_name = nullptr;
    rotate = undo = redo = nullptr;
    generate = save_camera = restore_camera = export_button = nullptr;
}

void vehicle_editor_timelapse_panel::set_shown(bool value)
{
    // A value set before create does not last, because create ends by hiding the panel.
    shown = value ? 1 : 0;
    if (column != nullptr)
        column->visible = shown;
}

bool vehicle_editor_timelapse_panel::is_rotating() const
{
    // Without a built panel the answer is false, so this may be asked before create and after
    // release.
    return rotate != nullptr && rotate->on != 0;
}
