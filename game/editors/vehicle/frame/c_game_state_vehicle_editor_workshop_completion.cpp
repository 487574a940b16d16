#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"

namespace
{
constexpr int32_t view_upload_failed = 10;
constexpr int32_t view_uploaded = 11;
constexpr int32_t view_update_failed = 12;
constexpr int32_t view_updated = 13;
} // namespace

void c_game_state_vehicle_editor::update_workshop_upload(mm_file_system& files)
{
    if (mode == mode_workshop_creating)
    {
        // Until the answer comes the editor waits in this mode.
        if (upload.create_request == nullptr || !upload.create_request->completed)
            return;
        if (upload.created_ok())
        {
            // Entering the mode submits the item's content.
            vehicle_editor_set_mode(mode_workshop_submitting);
            return;
        }
        vehicle_editor_set_mode(mode_build);
        if (ui_root != nullptr)
            ui_root->show_view(ui.ctx, view_upload_failed);
        return;
    }
    if (mode != mode_workshop_submitting)
        return;
    if (upload.submit_request == nullptr || !upload.submit_request->completed)
        return;

    // The staging copy is only needed until the service has answered, whatever it said.
    upload.delete_staging(files);
    const bool ok = upload.submitted_ok();
    vehicle_editor_set_mode(mode_build);
    if (ui_root != nullptr)
        ui_root->show_view(ui.ctx, upload.is_new ? (ok ? view_uploaded : view_upload_failed)
                                                      : (ok ? view_updated : view_update_failed));
}
