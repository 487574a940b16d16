#include "game/editors/microcontroller/files/microcontroller_files.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "engine/ui/mm_ui.h"
#include "game/editors/microcontroller/c_microprocessor_editor.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/vehicle/files/vehicle_backups.h"
#include "game/services/settings/c_persistent_data.h"

mm_string microcontroller_file_path(const mm_string& name, const char* extension)
{
    return mm_string(microcontroller_files_folder).concat(name).concat_c_string(extension);
}

void backup_microcontroller_files(mm_file_system& files, c_persistent_data& settings, const mm_string& xml_path,
                                  const mm_string& png_path)
{
    rotate_editor_backups(files, settings.editor_autosave_slot_microprocessor, microcontroller_backup_folder,
                          xml_path, png_path);
}

void c_microprocessor_editor::save_microcontroller_files(mm_platform& platform, c_persistent_data& settings,
                                                         const mm_string& name)
{
    const mm_string xml_path = microcontroller_file_path(name, ".xml");
    const mm_string png_path = microcontroller_file_path(name, ".png");
    // A design the player never named is known by the name it is saved under: the chooser
    // and the hotbar show designs by their names, and every unnamed one read
    // "Microcontroller". A name the player gave stays.
    if (definition.name == microprocessor_definition().name && name != definition.name)
    {
        definition.name = name;
        // The properties page writes its boxes back into the design: they show the new name.
        if (ui != nullptr && interface != nullptr && interface->design_view != nullptr)
        {
            interface->design_view->clear(ui->ctx);
            interface->design_view->refresh_from_definition(ui->ctx);
        }
    }
    backup_microcontroller_files(platform.file_system, settings, xml_path, png_path);
    // A failed write is not reported: the save goes on as far as it can.
    user_file_write(platform.file_system, xml_path, definition.write_file_text());
    mm_image picture;
    // Without the drawing targets (no window yet) there is no picture and nothing was bound.
    if (capture_image(platform, definition, picture, mm_color8{16, 16, 16, 255}))
    {
        user_file_write_png(platform.file_system, picture, png_path);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, platform.window_width, platform.window_height);
    }
    settings.save(platform.file_system);
}

void c_microprocessor_editor::load_design(mm_platform& platform, c_persistent_data&, const mm_string& path,
                                          uint32_t source)
{
    if (ui != nullptr)
        definition.release_resources(ui->ctx);
    clear_design();
    mm_string text;
    const bool read = source == mm_file_root_user_data
                          ? user_file_read_text(platform.file_system, path, text)
                          : !platform.file_system.read_text(mm_file_path(uint8_t(source), path), text);
    if (!read)
        return;
    definition.reset();
    // A text that is no document leaves the new design.
    if (!definition.read_file_text(text))
    {
        definition.reset();
        return;
    }
    refresh_design();
    if (ui != nullptr && interface != nullptr && interface->design_view != nullptr)
    {
        interface->design_view->clear(ui->ctx);
        interface->design_view->refresh_from_definition(ui->ctx);
    }
}
