#include "engine/platform/mm_steam_ugc.h"

#include "engine/platform/mm_steam_api.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

namespace
{
struct open_query
{
    steam_ugc_user_query query;
    bool sent = false;
    bool answered = false;
    std::vector<steam_workshop_item> page;
};

mm_steam_workshop_backend default_backend;
std::atomic<mm_steam_workshop_backend*> installed_backend{nullptr};

std::mutex ugc_mutex;
uint64_t next_handle = 1;
std::map<steam_ugc_query_handle_t, open_query> queries;
std::map<steam_ugc_update_handle_t, steam_ugc_item_update> updates;

mm_steam_workshop_backend& backend()
{
    mm_steam_workshop_backend* installed = installed_backend.load();
    return installed != nullptr ? *installed : default_backend;
}

// Handles count up from 1 and never reach the invalid value.
uint64_t new_handle_locked()
{
    uint64_t handle = next_handle++;
    if (next_handle == steam_ugc_query_invalid)
        next_handle = 1;
    return handle;
}

bool fits(const char* text, uint32_t max_bytes)
{
    return text != nullptr && strnlen(text, size_t(max_bytes) + 1) <= max_bytes;
}

// Cuts `text` to fit the array with its terminator.
template <size_t N>
void copy_text(char (&out)[N], const std::string& text)
{
    size_t length = std::min(text.size(), N - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// A new call whose answer the back end delivers as it says.
template <class P>
steam_api_call_t deliver_answer(const P& answer)
{
    const steam_ugc_delivery delivery = backend().answer_delivery(P::callback_id);
    const steam_api_call_t call = steam_new_api_call();
    if (delivery != steam_ugc_delivery::held_back)
        steam_complete_api_call(call, P::callback_id, &answer, sizeof answer, delivery == steam_ugc_delivery::io_failure);
    return call;
}

// Runs `change` on the open update, under the lock; false when there is none.
template <class F>
bool change_update(steam_ugc_update_handle_t handle, F change)
{
    std::lock_guard<std::mutex> lock(ugc_mutex);
    auto found = updates.find(handle);
    if (found == updates.end())
        return false;
    change(found->second);
    return true;
}
}

int32_t mm_steam_workshop_backend::query_user_items(const steam_ugc_user_query&, std::vector<steam_workshop_item>&)
{
    return steam_result_ok;
}

uint32_t mm_steam_workshop_backend::item_state(uint64_t)
{
    return 0;
}

bool mm_steam_workshop_backend::item_install_info(uint64_t, steam_item_install_info&)
{
    return false;
}

int32_t mm_steam_workshop_backend::submit_item_update(const steam_ugc_item_update&)
{
    return steam_result_fail;
}

int32_t mm_steam_workshop_backend::create_item(uint32_t, int32_t, uint64_t&)
{
    return steam_result_fail;
}

steam_ugc_delivery mm_steam_workshop_backend::answer_delivery(int32_t)
{
    return steam_ugc_delivery::answered;
}

void steam_workshop_set_backend(mm_steam_workshop_backend* backend)
{
    installed_backend.store(backend);
}

steam_ugc_query_handle_t steam_ugc_create_query_user_request(uint32_t account_id, uint32_t list_type,
                                                             uint32_t matching_type, uint32_t sort_order,
                                                             uint32_t creator_app_id, uint32_t consumer_app_id,
                                                             uint32_t page)
{
    if (!steam_api_is_initialised())
        return steam_ugc_query_invalid;
    std::lock_guard<std::mutex> lock(ugc_mutex);
    if (queries.size() >= steam_ugc_open_queries_max)
        return steam_ugc_query_invalid;
    open_query record;
    record.query = {account_id, list_type, matching_type, sort_order, creator_app_id, consumer_app_id, page, {}};
    steam_ugc_query_handle_t handle = new_handle_locked();
    queries.emplace(handle, std::move(record));
    return handle;
}

bool steam_ugc_add_required_tag(steam_ugc_query_handle_t handle, const char* tag)
{
    if (!fits(tag, steam_ugc_tag_max))
        return false;
    std::lock_guard<std::mutex> lock(ugc_mutex);
    auto found = queries.find(handle);
    if (found == queries.end() || found->second.sent ||
        found->second.query.required_tags.size() >= steam_ugc_tag_count_max)
        return false;
    found->second.query.required_tags.emplace_back(tag);
    return true;
}

steam_api_call_t steam_ugc_send_query_request(steam_ugc_query_handle_t handle)
{
    steam_ugc_user_query query;
    {
        std::lock_guard<std::mutex> lock(ugc_mutex);
        auto found = queries.find(handle);
        if (found == queries.end() || found->second.sent)
            return steam_api_call_invalid;
        found->second.sent = true;
        query = found->second.query;
    }
    std::vector<steam_workshop_item> page;
    int32_t result = backend().query_user_items(query, page);
    if (page.size() > steam_ugc_page_size)
        page.resize(steam_ugc_page_size);

    steam_ugc_query_completed completed{handle, result, 0, 0, false};
    {
        std::lock_guard<std::mutex> lock(ugc_mutex);
        auto found = queries.find(handle);
        // Released while the back end answered: the answer carries the code, no results.
        if (found != queries.end())
        {
            if (result == steam_result_ok)
            {
                completed.num_results_returned = uint32_t(page.size());
                completed.total_matching_results = uint32_t(page.size());
                found->second.page = std::move(page);
            }
            found->second.answered = true;
        }
    }
    steam_api_call_t call = steam_new_api_call();
    steam_complete_api_call(call, steam_ugc_query_completed::callback_id, &completed, sizeof completed, false);
    return call;
}

bool steam_ugc_get_query_result(steam_ugc_query_handle_t handle, uint32_t index, steam_ugc_details* details)
{
    if (details == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(ugc_mutex);
    auto found = queries.find(handle);
    if (found == queries.end() || !found->second.answered || index >= found->second.page.size())
        return false;
    const steam_workshop_item& item = found->second.page[index];
    details->published_file_id = item.published_file_id;
    details->result = steam_result_ok;
    details->file_type = item.file_type;
    details->time_updated = item.time_updated;
    copy_text(details->title, item.title);
    copy_text(details->description, item.description);
    copy_text(details->tags, item.tags);
    return true;
}

bool steam_ugc_release_query_request(steam_ugc_query_handle_t handle)
{
    std::lock_guard<std::mutex> lock(ugc_mutex);
    return queries.erase(handle) != 0;
}

uint32_t steam_ugc_open_query_count()
{
    std::lock_guard<std::mutex> lock(ugc_mutex);
    return uint32_t(queries.size());
}

uint32_t steam_ugc_get_item_state(uint64_t published_file_id)
{
    if (!steam_api_is_initialised())
        return 0;
    return backend().item_state(published_file_id);
}

bool steam_ugc_get_item_install_info(uint64_t published_file_id, uint64_t* size_on_disk, char* folder,
                                     uint32_t folder_size, uint32_t* time_stamp)
{
    if (folder != nullptr && folder_size > 0)
        folder[0] = '\0';
    steam_item_install_info info;
    if (!steam_api_is_initialised() || !backend().item_install_info(published_file_id, info))
        return false;
    if (size_on_disk != nullptr)
        *size_on_disk = info.size_on_disk;
    if (time_stamp != nullptr)
        *time_stamp = info.time_stamp;
    if (folder != nullptr && folder_size > 0)
    {
        size_t length = std::min<size_t>(strnlen(info.folder.c_str(), info.folder.size()), folder_size - 1);
        std::memcpy(folder, info.folder.data(), length);
        folder[length] = '\0';
    }
    return true;
}

steam_ugc_update_handle_t steam_ugc_start_item_update(uint32_t app_id, uint64_t published_file_id)
{
    if (!steam_api_is_initialised())
        return steam_ugc_update_invalid;
    std::lock_guard<std::mutex> lock(ugc_mutex);
    if (updates.size() >= steam_ugc_open_updates_max)
        return steam_ugc_update_invalid;
    steam_ugc_item_update update;
    update.app_id = app_id;
    update.published_file_id = published_file_id;
    steam_ugc_update_handle_t handle = new_handle_locked();
    updates.emplace(handle, std::move(update));
    return handle;
}

bool steam_ugc_set_item_title(steam_ugc_update_handle_t handle, const char* title)
{
    return fits(title, steam_ugc_title_max) &&
           change_update(handle, [&](steam_ugc_item_update& u) { u.title = std::string(title); });
}

bool steam_ugc_set_item_description(steam_ugc_update_handle_t handle, const char* description)
{
    return fits(description, steam_ugc_description_max) &&
           change_update(handle, [&](steam_ugc_item_update& u) { u.description = std::string(description); });
}

bool steam_ugc_set_item_visibility(steam_ugc_update_handle_t handle, int32_t visibility)
{
    if (visibility < steam_ugc_visibility_public || visibility > 3)
        return false;
    return change_update(handle, [&](steam_ugc_item_update& u) { u.visibility = visibility; });
}

bool steam_ugc_set_item_tags(steam_ugc_update_handle_t handle, const char* const* tags, uint32_t count)
{
    if (count > steam_ugc_tag_count_max || (tags == nullptr && count != 0))
        return false;
    std::vector<std::string> list;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!fits(tags[i], steam_ugc_tag_max))
            return false;
        list.emplace_back(tags[i]);
    }
    return change_update(handle, [&](steam_ugc_item_update& u) { u.tags = std::move(list); });
}

bool steam_ugc_set_item_content(steam_ugc_update_handle_t handle, const char* folder)
{
    return fits(folder, steam_ugc_path_max) &&
           change_update(handle, [&](steam_ugc_item_update& u) { u.content_folder = std::string(folder); });
}

bool steam_ugc_set_item_preview(steam_ugc_update_handle_t handle, const char* file)
{
    return fits(file, steam_ugc_path_max) &&
           change_update(handle, [&](steam_ugc_item_update& u) { u.preview_file = std::string(file); });
}

steam_api_call_t steam_ugc_submit_item_update(steam_ugc_update_handle_t handle, const char* change_note)
{
    steam_ugc_item_update update;
    {
        std::lock_guard<std::mutex> lock(ugc_mutex);
        auto found = updates.find(handle);
        if (found == updates.end())
            return steam_api_call_invalid;
        update = std::move(found->second);
        updates.erase(found);
    }
    if (change_note != nullptr)
        update.change_note.assign(change_note, strnlen(change_note, steam_ugc_change_note_max));
    const steam_submit_item_update_result answer{backend().submit_item_update(update), false,
                                                 update.published_file_id};
    return deliver_answer(answer);
}

steam_api_call_t steam_ugc_create_item(uint32_t app_id, int32_t file_type)
{
    if (!steam_api_is_initialised())
        return steam_api_call_invalid;
    uint64_t published_file_id = 0;
    const int32_t result = backend().create_item(app_id, file_type, published_file_id);
    const steam_create_item_result answer{result, result == steam_result_ok ? published_file_id : 0, false};
    return deliver_answer(answer);
}

void steam_ugc_close_all()
{
    std::lock_guard<std::mutex> lock(ugc_mutex);
    queries.clear();
    updates.clear();
}
