/*
 * Publishes the edited vehicle to the Steam Workshop in two steps that share the form in
 * workshop_view. The check step tests the form and the vehicle and ends at a confirmation view;
 * the upload step stages the files and a preview picture in a temporary folder and hands them to
 * upload. A new item then waits in the creating mode, while an update also takes its target from
 * the chooser view and moves to the submitting mode. The upload step does not repeat the checks,
 * so it relies on the check step having run.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/net/workshop/workshop_create_item.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/ui/widgets/popups/c_ui_main_menu_loading_screen.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/commands/workshop_title_check.h"
#include "game/editors/vehicle/files/vehicle_file_context.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_loading_screen.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_chooser_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"
#include "game/editors/vehicle/ui/workshop/workshop_template_thumbnail.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/product_info.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <cstring>
#include <memory>

namespace
{
// Passed to show_view, so they have to agree with the interface's own view numbering.
constexpr int32_t view_upload_failed = 10;
constexpr int32_t view_update_failed = 12;
constexpr int32_t view_upload_confirm = 15;
constexpr int32_t view_busy = 16;
constexpr int32_t view_bad_title = 27;
constexpr int32_t view_too_many_tags = 28;
constexpr int32_t view_too_small = 29;
constexpr int32_t view_no_tags = 30;
constexpr int32_t view_bad_thumbnail = 33;
constexpr uint32_t most_tags = 10;
constexpr uint32_t least_components = 10;
constexpr uint32_t text_uploading = 343;
} // namespace

// Stops at the first problem and shows its view, so the order of the tests decides which message a
// form with several problems gets. Vehicle and upload state are not changed.
void c_game_state_vehicle_editor::flow_check_upload(mm_platform& platform)
{
    c_ui_vehicle_editor_interface* root = ui_root;
    if (root == nullptr || root->workshop_view == nullptr)
        return;
    const c_ui_vehicle_editor_workshop_view& form = *root->workshop_view;
    auto fail = [&](int32_t view) { root->show_view(ui.ctx, view); };

    mm_queue<mm_string> tags;
    form.get_selected_tags(tags);
    if (tags.empty())
        return fail(view_no_tags);
    // Counts only the tags chosen in the form, so 10 pass and 11 are refused. flow_upload adds up
    // to four of its own on top.
    if (tags.size() > most_tags)
        return fail(view_too_many_tags);
    if (!workshop_title_allowed(form.get_name(), mm_string(c_ui_vehicle_editor_workshop_view::name_placeholder)))
        return fail(view_bad_title);

    uint32_t components = 0;
    bool any_dynamic = false;
    for (const c_scene_vehicle_body* body : vehicle->bodies)
    {
        components += body->components.size();
        any_dynamic = any_dynamic || !body->dynamic_components.empty();
    }
    // Small vehicles pass if they have a dynamic component: 9 components with none are refused, 9
    // with one are accepted, and 10 are accepted either way.
    if (vehicle->bodies.empty() || (components < least_components && !any_dynamic))
        return fail(view_too_small);

    if (workshop_custom_thumbnail_chosen(custom_thumbnail))
    {
        // The pixels are thrown away; reading them here only shows that the picture can be read
        // before the player confirms. flow_upload goes back to the file.
        mm_byte_buffer pixels;
        if (!workshop_read_custom_thumbnail(platform.file_system, custom_thumbnail, pixels))
            return fail(view_bad_thumbnail);
    }
    root->show_view(ui.ctx, view_upload_confirm);
}

void c_game_state_vehicle_editor::flow_upload(mm_platform& platform)
{
    c_ui_vehicle_editor_interface* root = ui_root;
    if (root == nullptr || root->workshop_view == nullptr)
        return;
    const c_ui_vehicle_editor_workshop_view& form = *root->workshop_view;
    mm_file_system& files = platform.file_system;
    // Returns the editor to build mode, since the workshop mode is set before the first step that
    // can fail, and picks the message by whether this is a new item or an update.
    auto fail = [&] {
        vehicle_editor_set_mode(mode_build);
        root->show_view(ui.ctx, upload.is_new ? view_upload_failed : view_update_failed);
    };

    root->show_view(ui.ctx, view_busy);
    if (root->loading_screen != nullptr)
        root->loading_screen->set_text(ui.ctx, localisation_get_text(text_uploading));
    vehicle_editor_set_mode(mode_workshop_creating);

    // Done before the vehicle is saved below, so that the uploaded file includes the author. An id
    // of 0 adds nobody.
    if (const uint64_t id = steam_get_local_id(); id != 0)
        vehicle->add_author(id, steam_get_persona_name());

    // A fresh private staging folder; without one nothing can be staged.
    const std::u16string staging = workshop_vehicle_temp_path();
    if (staging.empty())
        return fail();
    upload.preview_path = staging + u"workshop_preview.png";
    // Old content has to go before save_for_upload writes, or files from an earlier upload would
    // be sent along, and clearing later would remove the new ones.
    file_directory_delete_recursive(files, staging);
    file_delete_locked(files, upload.preview_path, false);

    const std::u16string written =
        vehicle->save_for_upload(files, mm_string("vehicle.xml"), vehicle_file_context(*scene));
    if (written.empty())
        return fail();
    // Keeps the folder with its closing slash: "a/b/vehicle.xml" gives "a/b/".
    upload.content_folder = written.substr(0, written.rfind(u'/') + 1);

    mm_queue<mm_string> tags;
    if (workbench_is_static != 0)
        tags.push_back(mm_string("Structure"));
    for (const char* tag : {"Advanced", "Vehicle", product_version})
        tags.push_back(mm_string(tag));
    mm_queue<mm_string> selected;
    form.get_selected_tags(selected);
    for (const mm_string& tag : selected)
        tags.push_back(tag);

    // The picture over the dark backdrop, then the template of the upload's kind.
    mm_image image;
    // The backdrop is filled first because the picture is laid over it; with neither a custom
    // thumbnail nor services, the backdrop alone is used.
    workshop_fill_preview(image);
    if (workshop_custom_thumbnail_chosen(custom_thumbnail))
        workshop_custom_preview(files, custom_thumbnail, image);
    else if (services != nullptr)
        services->render_thumbnail_image(platform, *this, *vehicle, image, workshop_preview_background);

    if (!upload.stage_preview_and_start(files, image, form.get_name(), "This vehicle does not have a description yet.",
                                        std::move(tags)))
        return fail();
    // A new item has no published id to fill in yet, so the mode stays at mode_workshop_creating.
    if (upload.is_new)
        return;
    const auto* item = root->workshop_chooser_view != nullptr ? root->workshop_chooser_view->selected_item : nullptr;
    if (item == nullptr)
        return fail();
    upload.published_id = item->published_file_id;
    // Built from the new title and the title the chosen item has now.
    upload.change_note = workshop_update_change_note(upload.title, item->title);
    vehicle_editor_set_mode(mode_workshop_submitting);
}
