/*
 * Shows one folder at a time as a column of buttons on the overlay and hands the picked path to a
 * callback. A button only stores its index in clicked, and update acts on it later, because
 * opening a folder or answering deletes the column the button lives in. A non-null m_callback
 * marks a pending request; answer ends it with a path or null, cancel ends it without a call.
 * Paths are built as top, then folder, then name, where folder is empty at the top and otherwise
 * ends in a slash.
 */
#include "engine/ui/dev_ui/mm_dev_ui_file_chooser.h"

#include "engine/foundation/files/mm_data_directory.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"

#include <algorithm>
#include <vector>

namespace
{
// A list button that only notes which one it is; the chooser acts on it in its update.
class file_chooser_button : public mm_dev_ui_item_button_press
{
public:
    file_chooser_button(const char* caption, int32_t* clicked_slot, int32_t button_index)
        : mm_dev_ui_item_button_press(caption, 0, 0), slot(clicked_slot), index(button_index)
    {
    }

    void on_release(mm_dev_ui_event_queue& events) override
    {
        mm_dev_ui_item_button_press::on_release(events);
        // A release away from the button is no choice.
        if (hovered)
            *slot = index;
    }

private:
    int32_t* slot;
    int32_t index;
};

bool file_chooser_entry_before(const mm_dev_ui_file_chooser::entry& a, const mm_dev_ui_file_chooser::entry& b)
{
    // Folders come first, then names by character code, so "B" sorts before "a".
    if (a.is_folder != b.is_folder)
        return a.is_folder;
    return std::lexicographical_compare(a.name.c_str(), a.name.c_str() + a.name.length, b.name.c_str(),
                                        b.name.c_str() + b.name.length);
}
} // namespace

mm_dev_ui_file_chooser::~mm_dev_ui_file_chooser()
{
    // A request still pending is dropped here without calling its callback.
    close();
}

void mm_dev_ui_file_chooser::attach(mm_dev_ui_composite* ui, mm_file_system* file_system)
{
    // Answered before overlay changes, since close has to remove the list from the overlay that
    // owns it. Attaching the same overlay again leaves the request open.
    if (ui != overlay && m_callback != nullptr)
        answer(nullptr);
    overlay = ui;
    files = file_system;
}

void mm_dev_ui_file_chooser::open(const mm_string& initial_folder, const mm_string& filter, callback_t callback,
                                  void* user)
{
    // One request at a time: the earlier one is answered with null before its callback and user
    // are overwritten.
    if (m_callback != nullptr)
        answer(nullptr);
    if (overlay == nullptr || files == nullptr)
    {
        // The callback runs inside open here, so the caller must be ready for an answer before
        // open returns.
        if (callback != nullptr)
            callback(user, nullptr);
        return;
    }
    m_callback = callback;
    m_user = user;
    // "*.ext" keeps one extension; anything else keeps every file.
    m_extension = mm_string();
    // "*.png" keeps "png"; "*." is too short and "*.*" is excluded, so both leave the extension
    // empty.
    if (filter.length > 2 && filter.c_str()[0] == '*' && filter.c_str()[1] == '.' && !filter.equals_c_string("*.*"))
        m_extension = filter.substr(2);
    top = data_directory().concat_c_string("/").concat(initial_folder).concat_c_string("/");
    folder = mm_string();
    show_folder();
}

void mm_dev_ui_file_chooser::cancel(void* user)
{
    // Matching on user keeps one requester from cancelling a request that another has since
    // opened.
    if (m_callback == nullptr || m_user != user)
        return;
    m_callback = nullptr;
    m_user = nullptr;
    close();
}

void mm_dev_ui_file_chooser::update()
{
    // Taken and reset at once, so a click is acted on a single time.
    const int32_t index = clicked;
    clicked = -1;
    if (list == nullptr || index < 0)
        return;
    if (uint32_t(index) == cancel_index())
    {
        answer(nullptr);
        return;
    }
    if (uint32_t(index) == up_index())
    {
        // Back to the parent: the text up to the separator before the last name.
        int32_t cut = folder.length >= 2 ? folder.rfind("/", 1) : -1;
        // For "a/b/" with cut at 1 this keeps two characters, "a/", closing slash included. A
        // negative cut returns to the top folder.
        folder = cut < 0 ? mm_string() : folder.substr(0, cut + 1);
        show_folder();
        return;
    }
    if (uint32_t(index) >= entries.size())
        return;
    // A copy, because show_folder clears entries and a reference would dangle.
    const entry chosen = entries.get(uint32_t(index));
    if (chosen.is_folder)
    {
        folder = folder.concat(chosen.name).concat_c_string("/");
        show_folder();
        return;
    }
    // The path is a local, so a callback that needs it later must copy it.
    const mm_string path = top.concat(folder).concat(chosen.name);
    answer(&path);
}

void mm_dev_ui_file_chooser::show_folder()
{
    // The old buttons go before entries is refilled, as their indexes refer to the old order.
    close();
    entries.clear();
    mm_queue<c_file_directory_entry> found;
    file_directory_list(*files, found, m_extension, false, true, top.concat(folder).to_wstring());
    std::vector<entry> sorted;
    for (const c_file_directory_entry& item : found)
    {
        const size_t slash = item.path.find_last_of(u'/');
        entry e;
        // The name is what follows the last slash, or the whole path without one; a path ending in
        // a slash gives an empty name and is left out.
        e.name.assign_wstring(slash == std::u16string::npos ? item.path : item.path.substr(slash + 1));
        e.is_folder = item.is_folder != 0;
        if (!e.name.empty())
            sorted.push_back(e);
    }
    std::sort(sorted.begin(), sorted.end(), file_chooser_entry_before);
    for (const entry& e : sorted)
        entries.push_back(e);

    // The overlay owns the column and list only points at it. The column is added before its own
    // items because add_child hands down the style the parent has at that moment.
    list = overlay->add_child(new mm_dev_ui_layout_column(4, 0, 0, 400, 2, 10, 0xff202020u));
    list->add_child(new mm_dev_ui_item_text(top.concat(folder).c_str()));
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        const entry& e = entries.get(i);
        const mm_string caption = e.is_folder ? e.name.concat_c_string("/") : e.name;
        list->add_child(new file_chooser_button(caption.c_str(), &clicked, int32_t(i)));
    }
    if (!folder.empty())
        list->add_child(new file_chooser_button("..", &clicked, int32_t(up_index())));
    list->add_child(new file_chooser_button("cancel", &clicked, int32_t(cancel_index())));
    // The column joins a tree that may be laid out already, so it runs its own layout and then
    // init, once all its items are in.
    list->layout();
    list->init();
}

void mm_dev_ui_file_chooser::close()
{
    if (list != nullptr && overlay != nullptr)
        overlay->remove_child(list);
    list = nullptr;
    clicked = -1;
}

void mm_dev_ui_file_chooser::answer(const mm_string* path)
{
    // The request is cleared and the list closed before the call, so the callback may open the
    // chooser again without its new request being wiped.
    callback_t callback = m_callback;
    void* user = m_user;
    m_callback = nullptr;
    m_user = nullptr;
    close();
    if (callback != nullptr)
        callback(user, path);
}
