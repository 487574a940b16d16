#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/workshop_create_item.h"
#include "engine/net/workshop/workshop_item_update.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <memory>
#include <string>

// One Workshop submission, of a vehicle or of a microcontroller: the item's texts, its staging
// folder and preview, and the two pending answers (the item's creation, then its update). The
// record owns its texts and answers; a holder it lets go unregisters its call result.
struct workshop_upload_parameters
{
    mm_string title;
    // Given to a new item; an update keeps the item's own.
    mm_string description;
    mm_queue<mm_string> tags;
    // The item an update goes to.
    uint64_t published_id = 0;
    bool is_new = true;
    mm_string change_note;
    bool is_public = false;
    std::u16string content_folder;
    std::u16string preview_path;
    std::unique_ptr<mm_api_steam::workshop_create_item_request> create_request;
    std::unique_ptr<mm_api_steam::workshop_upload_item_request> submit_request;

    // The update of the created (new) or existing item, with a fresh answer holder; the
    // creation's holder is given up.
    void submit();
    // A new item asked for, with a fresh answer holder.
    void create();
    // The last steps of both uploads: the template of the tags' kind stamped on the picture,
    // the picture staged as "workshop_preview.png" in the private staging folder only (a copy
    // in the shared temporary folder could be swapped by another user before the upload
    // reads it), the item's texts set with public visibility, and for a new item its change
    // note and its creation. False, asking nothing, when the preview could not be staged.
    bool stage_preview_and_start(mm_file_system& files, mm_image& image, const mm_string& item_title,
                                 const char* item_description, mm_queue<mm_string>&& item_tags);
    // Whether the answer came, and came without failure and with success.
    bool created_ok() const;
    bool submitted_ok() const;
    // The staged content folder and the preview deleted (the preview under the lock).
    void delete_staging(mm_file_system& files) const;
};

// The backdrop of every Workshop preview.
constexpr mm_color8 workshop_preview_background{15, 22, 32, 255};

// The change notes: "Uploaded <title> to the Workshop." for a new item; "Updated <title>. "
// for an update, followed by the rename sentence when the item's old title differs.
mm_string workshop_new_item_change_note(const mm_string& title);
mm_string workshop_update_change_note(const mm_string& title, const mm_string& old_title);

// Whether a custom picture is chosen: a path that is neither empty nor the stand-in for none.
bool workshop_custom_thumbnail_chosen(const mm_string& path);
// The custom picture from the user folder, exactly one preview's size; false leaves the
// pixels alone.
bool workshop_read_custom_thumbnail(mm_file_system& files, const mm_string& path, mm_byte_buffer& pixels);
// A preview-sized RGBA picture of the backdrop.
void workshop_fill_preview(mm_image& image);
// The preview from the custom picture, or the placeholder picture when it can no longer be
// read (gone since the check). The GL context must be current for the placeholder.
void workshop_custom_preview(mm_file_system& files, const mm_string& path, mm_image& image);
