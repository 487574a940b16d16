/*
 * Takes the edited microcontroller from the filled form to a Workshop item and shows each stage as
 * a view. ask_upload checks the form and chooses a confirmation or the error list, start_upload
 * stages the design, preview and tags and starts the request, and update_upload polls that request
 * and moves the view on. They share workshop_upload and the current view: update_upload acts only
 * in the creating and submitting views, so start_upload, once past its null checks, must end in
 * one of these or in a failure view.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/workshop/c_ui_vehicle_editor_microprocessor_workshop_view.h"
#include "game/editors/microcontroller/workshop/microcontroller_upload_check.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_loading_screen.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/product_info.h"

namespace
{

constexpr int32_t view_workshop = 8;
constexpr int32_t view_upload_confirm = 9;
constexpr int32_t view_overwrite_confirm = 10;
constexpr int32_t view_cannot_upload = 11;
constexpr int32_t view_uploaded = 13;
constexpr int32_t view_updated = 14;
constexpr int32_t view_upload_failed = 15;
constexpr int32_t view_update_failed = 16;
constexpr int32_t view_creating = 17;
constexpr int32_t view_submitting = 18;
constexpr uint32_t text_uploading = 343;

} // namespace

// Null unless the Workshop tab is the current one, so an entry clicked there earlier no longer
// counts once another tab is shown.
const workshop_published_record* c_microprocessor_editor::selected_workshop_item() const
{
    const c_ui_vehicle_editor_save_microprocessor_view* save_view =
        interface != nullptr ? interface->save_view : nullptr;
    if (save_view == nullptr || save_view->tab_workshop == nullptr || save_view->tab_workshop->list == nullptr ||
        save_view->current_tab != c_ui_vehicle_editor_save_microprocessor_view::tab_workshop_index)
        return nullptr;
    return save_view->tab_workshop->record_of(save_view->tab_workshop->list->clicked_entry);
}

void c_microprocessor_editor::ask_upload(mm_platform& platform)
{
    if (interface == nullptr || interface->workshop_view == nullptr)
        return;
    // The validator only appends and answers by whether the list is empty, so a message left from
    // the last attempt would refuse a valid design.
    interface->upload_errors.clear();
    const c_ui_vehicle_editor_microprocessor_workshop_view& form = *interface->workshop_view;
    // With no errors, the flag left by prepare_new or prepare_update decides the question: is_new
    // 1 asks for view 9, 0 for view 10.
    if (!validate_microcontroller_upload(*this, form.get_name(), interface->upload_errors, platform.file_system))
        set_view(view_cannot_upload);
    else
        set_view(form.is_new != 0 ? view_upload_confirm : view_overwrite_confirm);
}

void c_microprocessor_editor::start_upload(mm_platform& platform)
{
    if (interface == nullptr || interface->workshop_view == nullptr || ui == nullptr)
        return;
    const c_ui_vehicle_editor_microprocessor_workshop_view& form = *interface->workshop_view;
    mm_file_system& files = platform.file_system;
    workshop_upload_parameters& upload = workshop_upload;
    // Set before anything can fail, because fail reads it when called: a new item ends in view 15,
    // an update in view 16.
    upload.is_new = form.is_new != 0;
    auto fail = [&] { set_view(upload.is_new ? view_upload_failed : view_update_failed); };

    set_view(view_creating);
    if (interface->loading_screen != nullptr)
        interface->loading_screen->set_text(ui->ctx, localisation_get_text(text_uploading));

    // Staging stays in the private folder; without one nothing can be staged.
    const std::u16string staging = workshop_vehicle_temp_path();
    if (staging.empty())
        return fail();
    upload.content_folder = staging;
    // The file name is appended without a separator, so the staging path has to end in a slash.
    upload.preview_path = staging + u"workshop_preview.png";
    // Files left from an earlier attempt would otherwise lie among the content of this upload.
    file_directory_delete_recursive(files, staging);
    file_delete_locked(files, upload.preview_path, false);

    // A design that is not staged whole is not uploaded.
    const std::u16string written = definition.write_workshop_file(files, mm_string(), mm_string("microcontroller.xml"));
    if (written.empty())
        return fail();
    // The content folder is narrowed to the one holding the written file:
    // "a/b/microcontroller.xml" gives "a/b". A path without a slash keeps the staging folder.
    if (const std::size_t slash = written.rfind(u'/'); slash != std::u16string::npos)
        upload.content_folder = written.substr(0, slash);

    mm_image image;
    workshop_fill_preview(image);
    // A custom thumbnail takes precedence; the design itself is captured only when none was
    // chosen.
    if (workshop_custom_thumbnail_chosen(custom_thumbnail))
        workshop_custom_preview(files, custom_thumbnail, image);
    else
        capture_image(platform, definition, image, workshop_preview_background);

    mm_queue<mm_string> tags;
    tags.push_back(mm_string("Microcontroller"));
    tags.push_back(mm_string(product_version));
    // get_selected_tags empties the queue it is given, so the ticked tags need their own; passing
    // tags would lose the two fixed ones.
    mm_queue<mm_string> ticked;
    form.get_selected_tags(ticked);
    for (const mm_string& tag : ticked)
        tags.push_back(tag);

    if (!upload.stage_preview_and_start(files, image, form.get_name(),
                                        "This microcontroller does not have a description yet.", std::move(tags)))
        return fail();
    // A new item must exist before it can be submitted, so the view stays on creating until
    // update_upload sees the answer.
    if (upload.is_new)
        return;
    // With no record selected, the upload's own title also serves as the old one, and the note is
    // made from two equal titles.
    const workshop_published_record* item = selected_workshop_item();
    upload.change_note = workshop_update_change_note(upload.title, item != nullptr ? item->title : upload.title);
    upload.published_id = form.published_id;
    set_view(view_submitting);
}

void c_microprocessor_editor::update_upload(mm_file_system& files)
{
    workshop_upload_parameters& upload = workshop_upload;
    if (view == view_creating)
    {
        // A missing request counts as one still waiting, so the view does not change.
        if (upload.create_request == nullptr || !upload.create_request->completed)
            return;
        set_view(upload.created_ok() ? view_submitting : view_upload_failed);
        return;
    }
    if (view != view_submitting || upload.submit_request == nullptr || !upload.submit_request->completed)
        return;
    // The staged copy is only needed until the service has answered, whatever it said.
    upload.delete_staging(files);
    const bool ok = upload.submitted_ok();
    // A new item ends in view 13 or 15, an update in view 14 or 16, success first in each pair.
    set_view(upload.is_new ? (ok ? view_uploaded : view_upload_failed) : (ok ? view_updated : view_update_failed));
}
