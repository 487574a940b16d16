/*
 * Handles the language commands of the menu: creating, choosing and uploading translations to the
 * Steam Workshop. An upload stages the language's header, texts and thumbnail as temporary files,
 * then creates a Workshop item or updates the one it already has. The Steam requests finish later,
 * so they are held in create_item_call and submit_item_call, and poll_workshop has to be called
 * repeatedly to go from creation to submission to the closing message. The upload record,
 * staging_folder and preview_path carry the data between those steps. Staging borrows the shared
 * text table, so the language in use has to be loaded back afterwards.
 */
#include "game/app/menu/c_application_state_menu.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/net/workshop/workshop_create_item.h"
#include "engine/net/workshop/workshop_item_update.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/render/mm_texture_read_back.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/popups/c_ui_main_menu_loading_screen.h"
#include "game/services/localisation/c_language_info.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_language_files.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/services/product_info.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_views.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_language_tab.h"


namespace
{

using interface_t = c_ui_main_menu_interface;

constexpr uint32_t text_uploading = 343;
constexpr uint32_t text_cannot_upload = 346;
constexpr uint32_t text_upload_failed = 349;
constexpr uint32_t text_full_translation_needed = 549;
constexpr uint32_t text_upload_failed_message = 552;
constexpr uint32_t text_upload_succeeded_message = 553;
constexpr uint32_t text_upload_complete = 554;

constexpr mm_color8 colour_failure{220, 0, 0, 255};
constexpr mm_color8 colour_success{60, 244, 130, 255};
constexpr mm_color8 colour_message{230, 230, 230, 255};
// Behind the thumbnail's transparent parts.
constexpr mm_color8 preview_ground{15, 22, 32, 255};

constexpr const char* thumbnail_texture = "graphics/ui/language_thumbnail_d.txtr";
constexpr const char* preview_file = "workshop_preview.png";

std::u16string wide(const mm_string& text)
{
    return text.to_wstring();
}

// The thumbnail's pixels over the dark ground; false when the picture cannot be had or
// written.
bool write_preview(mm_platform& platform, mm_string& written_path)
{
    mm_texture_description description;
    description.file = mm_file_path(mm_file_root_rom, thumbnail_texture);
    mm_resource_texture texture(description);
    texture.create(platform.file_system);
    mm_image image;
    const bool read = texture_read_back(texture, image, preview_ground);
    // Released before the result is looked at, so a failed read gives the texture back too.
    texture.release_gl();
    if (!read)
        return false;
    std::u16string full_path;
    const bool written = workshop_temp_file_write_png(platform.file_system, image, mm_string(preview_file), full_path);
    // The caller's path is replaced even when writing fails; it stays untouched only when the
    // picture could not be read.
    written_path.assign_wstring(full_path);
    return written;
}

} // namespace

void c_application_state_menu::show_message(c_application_data& data, uint32_t title_text, mm_color8 title_colour,
                                            uint32_t message_text)
{
    // One dialog serves failures and the success message alike, whatever its name says; each call
    // overwrites the title, colour and text of the last.
    c_ui_element_confirm_cancel_dialog_basic& message = *interface->cannot_upload_notice;
    message.set_title(ui.ctx, localisation_get_text(title_text), title_colour);
    message.set_text(ui.ctx, localisation_get_text(message_text), colour_message);
    interface->show_view(ui.ctx, data, interface_t::view_message);
}

void c_application_state_menu::language_command(mm_platform& platform, c_application_data& data, uint32_t command)
{
    mm_file_system& files = platform.file_system;
    c_ui_main_menu_settings_view::language_tab& languages = *settings_view->languages;
    // Null when no row is selected, so each case that reads it tests it first. The cases that
    // refresh the list do not use it afterwards.
    const c_ui_main_menu_settings_view::language_tab::language_option* option = languages.selected_option();
    switch (command)
    {
    case 59:
        settings_view->close_dialogs();
        // A name that comes out empty or would leave "data/languages" writes nothing.
        if (localisation_create_translation(files, settings_view->new_language_name()))
            languages.refresh_list(files, ui.ctx, data);
        break;
    case 60:
        languages.refresh_list(files, ui.ctx, data);
        break;
    case 61:
        if (option == nullptr)
            break;
        // The language is not loaded here: its path and store are saved as the player's choice,
        // and then the menu state is requested anew.
        data.persistent.language_file_name = option->file_path;
        data.persistent.language_file_store = int32_t(option->store);
        data.persistent.save(files);
        data.request_state(application_state_menu);
        break;
    case 62:
        // A row was clicked: the switch is asked for first.
        if (option != nullptr)
            settings_view->open_change_language_dialog(ui.ctx);
        break;
    case 63:
        // Only languages of the saved kind can be uploaded; for the others the command does
        // nothing.
        if (option == nullptr || option->kind != c_ui_main_menu_settings_view::language_tab::kind_saved)
            break;
        if (option->incomplete)
        {
            show_message(data, text_cannot_upload, colour_failure, text_full_translation_needed);
            break;
        }
        // A nonzero id means the language already has a Workshop item, so the player is asked
        // about an update and not about a first upload.
        interface->show_view(ui.ctx, data,
                             option->workshop_id != 0 ? interface_t::view_update_confirmation
                                                            : interface_t::view_upload_confirmation);
        break;
    case 64:
        // The selection is tested again because upload_language uses the selected option without a
        // check; with none left the player returns to the settings.
        if (option == nullptr)
            interface->show_view(ui.ctx, data, interface_t::view_settings);
        else
            upload_language(platform, data);
        break;
    default:
        break;
    }
}

// Requires a selected language. Its path carries no extension: "data/languages/abc" stands for the
// header "abc.xml" and the texts "abc.tsv" in that folder.
void c_application_state_menu::upload_language(mm_platform& platform, c_application_data& data)
{
    mm_file_system& files = platform.file_system;
    const mm_string path = settings_view->languages->selected_option()->file_path;
    const uint8_t root = uint8_t(settings_view->languages->selected_option()->store);
    c_language_info header;
    // Failing here needs no reload, since the shared text table has not been touched yet.
    if (!localisation_load_language_info(header, files, path.concat_c_string(".xml"), root))
    {
        show_message(data, text_cannot_upload, colour_failure, text_full_translation_needed);
        return;
    }
    // Reads the uploaded language into the shared table that localisation_get_text also uses. From
    // here on, each way out of this method must load the player's own language again.
    localisation_import_tsv(files, path.concat_c_string(".tsv"), root);
    if (localisation_get_table().import_failed)
    {
        // The import replaced the texts of the language in use.
        data.persistent.load_language_file(files);
        // Shown after the reload, so that the message appears in the player's language and not in
        // the one being uploaded.
        show_message(data, text_cannot_upload, colour_failure, text_full_translation_needed);
        return;
    }

    // Remembered because submit_workshop_update may run much later, from poll_workshop, and needs
    // the path to write the new item's id into the header.
    upload.language_path = path;
    staging_folder.assign_wstring(workshop_vehicle_temp_path());
    // A provisional path; write_preview puts the path it really wrote to in its place.
    preview_path = staging_folder.concat_c_string(preview_file);
    // Files left from an earlier upload would otherwise be published too, as the whole folder is
    // handed over as content. An empty path is never passed to the delete.
    if (!staging_folder.empty())
        file_delete_locked(files, wide(staging_folder), true);

    // An empty path returned by the write means that it failed.
    const bool info_written =
        !workshop_temp_file_write(files, mm_string("language.xml"), localisation_language_info_text(header)).empty();
    mm_string table;
    // Exports what the import above put into the shared table, so it must come before the player's
    // language is loaded back.
    localisation_export_tsv(table);
    const bool table_written = !workshop_temp_file_write(files, mm_string("language.tsv"), table).empty();
    // The staging folder is made again by the writes when it had to be deleted.
    staging_folder.assign_wstring(workshop_vehicle_temp_path());
    // A language staged in part would be published in part.
    if (!info_written || !table_written || !write_preview(platform, preview_path))
    {
        data.persistent.load_language_file(files);
        show_message(data, text_upload_failed, colour_failure, text_upload_failed_message);
        // With no submission left, poll_workshop cannot replace this message with the result of an
        // older one.
        submit_item_call.reset();
        return;
    }

    upload.title = header.name;
    upload.description = mm_string("Language : ").concat(header.name);
    if (!header.author.empty())
        upload.description = upload.description.concat_c_string("\nAuthor(s) : ").concat(header.author);
    // The description is sent only with a new item; submit_workshop_update leaves it out of an
    // update.
    upload.description = upload.description.concat_c_string(
        "\n\nThis is a player-created translation file for Tidehollow: Haul and Harbour.\n\nTo use this "
        "translation, subscribe to it and then select it in your list of workshop languages by going to the "
        "language section of the settings on the main menu.");
    // The record is reused from upload to upload, so old tags would pile up without this.
    upload.tags.clear();
    upload.tags.push_back(mm_string("Language"));
    upload.tags.push_back(mm_string(product_version));
    upload.is_private = false;

    // The id kept in the language's header decides the path. A first upload finds 0 and creates an
    // item, whose id is then written to the header; the next upload finds that id and goes
    // straight to the update.
    if (header.workshop_upload_id != 0)
    {
        upload.new_item = false;
        upload.change_note =
            mm_string("Updated ").concat(upload.title).concat_c_string(" for ").concat_c_string(product_version).concat_c_string(".");
        upload.published_file_id = header.workshop_upload_id;
        submit_workshop_update(platform);
    }
    else
    {
        upload.new_item = true;
        upload.change_note = mm_string("Uploaded ").concat(upload.title).concat_c_string(" to the Workshop.");
        // The request is a member because the creation finishes after this method returns. While
        // it is set, poll_workshop waits for it and does not look at submit_item_call.
        create_item_call = std::make_unique<mm_api_steam::workshop_create_item_request>();
        workshop_create_item(*create_item_call);
    }
    // The import replaced the texts of the language in use.
    data.persistent.load_language_file(files);

    // Looked up after the reload above, so this text is in the player's language as well.
    interface->loading_screen->set_text(ui.ctx, localisation_get_text(text_uploading));
    interface->show_view(ui.ctx, data, interface_t::view_loading);
}

// Reached directly for an existing item, and from poll_workshop once a new item has been created.
// It works from members alone, because in the second case upload_language returned long before.
void c_application_state_menu::submit_workshop_update(mm_platform& platform)
{
    submit_item_call = std::make_unique<mm_api_steam::workshop_upload_item_request>();
    workshop_item_update_request update;
    update.title = upload.title;
    update.tags = upload.tags;
    update.content_folder = staging_folder;
    update.preview_file = preview_path;
    update.change_note = upload.change_note;
    update.is_public = !upload.is_private;
    if (upload.new_item)
    {
        // Has to be read before create_item_call is reset at the end of this method.
        const uint64_t created = create_item_call != nullptr ? create_item_call->published_file_id : 0;
        // The next upload of this language becomes an update of the item.
        const mm_string header_path = upload.language_path.concat_c_string(".xml");
        c_language_info header;
        // The header is read afresh from disk so that only the id changes in it. If it cannot be
        // read, the submission still goes ahead without the id being stored.
        if (localisation_load_language_info(header, platform.file_system, header_path, mm_file_root_user_data))
        {
            header.workshop_upload_id = created;
            localisation_save_language_info(header, platform.file_system, header_path);
        }
        update.published_file_id = created;
        update.description = upload.description;
    }
    else
    {
        // The item keeps its description.
        update.published_file_id = upload.published_file_id;
    }
    workshop_submit_item_update(update, *submit_item_call);
    // poll_workshop looks at the submission only when this is null, so keeping it would submit
    // again at the next poll. For an update of an existing item there is normally nothing to
    // reset.
    create_item_call.reset();
}

// Takes at most one step per call: it closes a finished submission, or follows up a finished
// creation. While a request is still running it does nothing.
void c_application_state_menu::poll_workshop(mm_platform& platform, c_application_data& data)
{
    if (create_item_call == nullptr && submit_item_call != nullptr && submit_item_call->completed)
    {
        // The staged files must last until the submission has completed, so they are deleted only
        // here, after success and failure alike.
        if (!staging_folder.empty())
            file_delete_locked(platform.file_system, wide(staging_folder), true);
        if (!preview_path.empty())
            file_delete_locked(platform.file_system, wide(preview_path), false);
        // Either the call itself can fail or Steam can answer with an error; both count as a
        // failed upload.
        const bool failed = submit_item_call->io_failure || submit_item_call->result != steam_result_ok;
        if (!failed)
            settings_view->languages->refresh_list(platform.file_system, ui.ctx, data);
        show_message(data, failed ? text_upload_failed : text_upload_complete, failed ? colour_failure : colour_success,
                     failed ? text_upload_failed_message : text_upload_succeeded_message);
        // Ends the upload; otherwise each later poll would show the message again.
        submit_item_call.reset();
    }
    else if (create_item_call != nullptr && create_item_call->completed)
    {
        if (create_item_call->io_failure || create_item_call->result != steam_result_ok)
        {
            show_message(data, text_upload_failed, colour_failure, text_upload_failed_message);
            // Dropped so that the failure is reported once and not at each poll.
            create_item_call.reset();
        }
        else
            submit_workshop_update(platform);
    }
}
