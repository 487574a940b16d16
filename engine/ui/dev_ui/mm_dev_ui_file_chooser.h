#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_file_chooser.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/dev_ui/mm_dev_ui_composite.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

#include <cstdint>

// The file chooser on a developer overlay: a list of the folders (first) and files of one
// folder below the data directory's chosen folder, then ".." (below the top only) and
// "cancel". A folder opens in place; a file is the choice. The list never leaves the top
// folder and never changes the working folder.
//
// Clicks are acted on in `update`, which the overlay's owner calls once per frame after the
// input: the list is rebuilt or closed there, never inside the click of one of its buttons.
class mm_dev_ui_file_chooser : public mm_file_chooser
{
public:
    struct entry
    {
        mm_string name;
        bool is_folder = false;
    };

    // Not owned; set by attach. Without them `open` answers null at once.
    mm_dev_ui_composite* overlay = nullptr;
    mm_file_system* files = nullptr;
    // The open list, or null.
    mm_dev_ui_layout_column* list = nullptr;
    // The top folder's full path and the shown folder below it, both ending "/" ("" for the top).
    mm_string top;
    mm_string folder;
    // The listed folders and files, in the order shown.
    mm_queue<entry> entries;
    // The button clicked since the last update: an entry index, then "..", then "cancel";
    // -1 for none.
    int32_t clicked = -1;

    mm_dev_ui_file_chooser() = default;
    ~mm_dev_ui_file_chooser() override;
    mm_dev_ui_file_chooser(const mm_dev_ui_file_chooser&) = delete;
    mm_dev_ui_file_chooser& operator=(const mm_dev_ui_file_chooser&) = delete;

    // The overlay the list shows on and the file system it lists with (null detaches; an
    // open list is then answered with null). The owner of an overlay detaches before the
    // overlay goes.
    void attach(mm_dev_ui_composite* ui, mm_file_system* file_system);

    void open(const mm_string& initial_folder, const mm_string& filter, callback_t callback, void* user) override;
    void cancel(void* user) override;
    void update();

    // The index of "..", "cancel" among the buttons.
    uint32_t up_index() const { return entries.size(); }
    uint32_t cancel_index() const { return entries.size() + 1; }

private:
    void show_folder();
    void close();
    // Closes the list, then calls the pending callback with `path` (null for none).
    void answer(const mm_string* path);

    callback_t m_callback = nullptr;
    void* m_user = nullptr;
    // The extension kept ("" for all files).
    mm_string m_extension;
};
