#pragma once

#include "engine/platform/mm_steam_call_result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The Workshop calls of the online-service layer: user queries read page by page, item
// install state and folder, and item updates. The answers come from a back end: by default
// the one of mm_steam_workshop_backend itself (an empty page, no installed item, a failed
// update); tests install their own. Queries and updates can only be made while the layer
// is initialised; its shutdown releases them all.

using steam_ugc_query_handle_t = uint64_t;
constexpr steam_ugc_query_handle_t steam_ugc_query_invalid = ~uint64_t(0);
using steam_ugc_update_handle_t = uint64_t;
constexpr steam_ugc_update_handle_t steam_ugc_update_invalid = ~uint64_t(0);

constexpr int32_t steam_result_ok = 1;
constexpr int32_t steam_result_fail = 2;

constexpr uint32_t steam_ugc_list_published = 0;
constexpr uint32_t steam_ugc_list_subscribed = 6;
constexpr uint32_t steam_ugc_matching_items = 0;
constexpr uint32_t steam_ugc_sort_last_updated_desc = 3;
constexpr int32_t steam_ugc_file_type_community = 0;
constexpr int32_t steam_ugc_visibility_public = 0;
constexpr int32_t steam_ugc_visibility_private = 2;
constexpr uint32_t steam_item_state_installed = 4;

// Most results of one query page.
constexpr uint32_t steam_ugc_page_size = 50;
// Longest texts the calls take, in bytes.
constexpr uint32_t steam_ugc_title_max = 128;
constexpr uint32_t steam_ugc_description_max = 7999;
constexpr uint32_t steam_ugc_tag_max = 255;
constexpr uint32_t steam_ugc_tags_max = 1024;
constexpr uint32_t steam_ugc_tag_count_max = 64;
constexpr uint32_t steam_ugc_path_max = 4096;
constexpr uint32_t steam_ugc_change_note_max = 8000;
// Most queries and updates open at once; creating more fails.
constexpr uint32_t steam_ugc_open_queries_max = 256;
constexpr uint32_t steam_ugc_open_updates_max = 64;

// One result of a query page, as the layer hands it out: zero-terminated texts cut to fit.
struct steam_ugc_details
{
    uint64_t published_file_id = 0;
    int32_t result = 0;
    int32_t file_type = 0;
    uint32_t time_updated = 0;
    char title[129] = {};
    char description[8000] = {};
    // Comma-separated.
    char tags[1025] = {};
};

struct steam_ugc_query_completed
{
    static constexpr int32_t callback_id = 3401;
    steam_ugc_query_handle_t handle;
    int32_t result;
    uint32_t num_results_returned;
    uint32_t total_matching_results;
    bool cached_data;
};

struct steam_submit_item_update_result
{
    static constexpr int32_t callback_id = 3404;
    int32_t result;
    bool needs_to_accept_agreement;
    uint64_t published_file_id;
};

struct steam_create_item_result
{
    static constexpr int32_t callback_id = 3403;
    int32_t result;
    uint64_t published_file_id;
    bool needs_to_accept_agreement;
};

// What a back end sees and answers.
struct steam_ugc_user_query
{
    uint32_t account_id = 0;
    uint32_t list_type = 0;
    uint32_t matching_type = 0;
    uint32_t sort_order = 0;
    uint32_t creator_app_id = 0;
    uint32_t consumer_app_id = 0;
    uint32_t page = 0;
    std::vector<std::string> required_tags;
};

struct steam_workshop_item
{
    uint64_t published_file_id = 0;
    int32_t file_type = steam_ugc_file_type_community;
    uint32_t time_updated = 0;
    std::string title;
    std::string description;
    std::string tags;
};

struct steam_item_install_info
{
    uint64_t size_on_disk = 0;
    std::string folder;
    uint32_t time_stamp = 0;
};

// An item update as submitted; a field that was never set is empty.
struct steam_ugc_item_update
{
    uint32_t app_id = 0;
    uint64_t published_file_id = 0;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<int32_t> visibility;
    std::optional<std::vector<std::string>> tags;
    std::optional<std::string> content_folder;
    std::optional<std::string> preview_file;
    std::string change_note;
};

// How the answer to an item creation or update reaches the caller.
enum class steam_ugc_delivery : uint8_t
{
    // As a call result with the back end's result code.
    answered,
    // As a call result marked as an I/O failure, as when the service could not be reached.
    io_failure,
    // Never: the call stays pending.
    held_back,
};

// Answers the Workshop calls. Called on the thread that makes the call, never while the
// layer holds its lock, so a back end may call the layer.
class mm_steam_workshop_backend
{
public:
    virtual ~mm_steam_workshop_backend() = default;
    // The items of the query's page (results past steam_ugc_page_size are not read) and the
    // result code of the query.
    virtual int32_t query_user_items(const steam_ugc_user_query& query, std::vector<steam_workshop_item>& page);
    virtual uint32_t item_state(uint64_t published_file_id);
    // False when the item has no install information.
    virtual bool item_install_info(uint64_t published_file_id, steam_item_install_info& info);
    // The update's result code.
    virtual int32_t submit_item_update(const steam_ugc_item_update& update);
    // Makes a new item of the application; its result code, with the item's id on success.
    virtual int32_t create_item(uint32_t app_id, int32_t file_type, uint64_t& published_file_id);
    // How the answer of a call is delivered, by the callback id of its result record.
    virtual steam_ugc_delivery answer_delivery(int32_t callback_id);
};

// Null brings back the default. The back end must outlive its use.
void steam_workshop_set_backend(mm_steam_workshop_backend* backend);

// A query of one page of the items of account `account_id`; steam_ugc_query_invalid when
// the layer is not initialised or too many queries are open.
steam_ugc_query_handle_t steam_ugc_create_query_user_request(uint32_t account_id, uint32_t list_type,
                                                             uint32_t matching_type, uint32_t sort_order,
                                                             uint32_t creator_app_id, uint32_t consumer_app_id,
                                                             uint32_t page);
// Before sending; false for an unknown or sent query, a tag too long or one too many.
bool steam_ugc_add_required_tag(steam_ugc_query_handle_t handle, const char* tag);
// Asks the back end; the answer (steam_ugc_query_completed) comes as a call result. An
// invalid call for an unknown or already sent query.
steam_api_call_t steam_ugc_send_query_request(steam_ugc_query_handle_t handle);
// Result `index` of an answered query; false past its results.
bool steam_ugc_get_query_result(steam_ugc_query_handle_t handle, uint32_t index, steam_ugc_details* details);
bool steam_ugc_release_query_request(steam_ugc_query_handle_t handle);
// How many queries are created and not yet released.
uint32_t steam_ugc_open_query_count();

uint32_t steam_ugc_get_item_state(uint64_t published_file_id);
// The folder is cut to `folder_size` bytes with its terminator; false (and an empty folder)
// when the item has no install information.
bool steam_ugc_get_item_install_info(uint64_t published_file_id, uint64_t* size_on_disk, char* folder,
                                     uint32_t folder_size, uint32_t* time_stamp);

// An update of item `published_file_id` of application `app_id`; steam_ugc_update_invalid
// when the layer is not initialised or too many updates are open. The setters answer false
// for an unknown update or a value beyond the limits above, which leaves the field as it was.
steam_ugc_update_handle_t steam_ugc_start_item_update(uint32_t app_id, uint64_t published_file_id);
bool steam_ugc_set_item_title(steam_ugc_update_handle_t handle, const char* title);
bool steam_ugc_set_item_description(steam_ugc_update_handle_t handle, const char* description);
bool steam_ugc_set_item_visibility(steam_ugc_update_handle_t handle, int32_t visibility);
bool steam_ugc_set_item_tags(steam_ugc_update_handle_t handle, const char* const* tags, uint32_t count);
bool steam_ugc_set_item_content(steam_ugc_update_handle_t handle, const char* folder);
bool steam_ugc_set_item_preview(steam_ugc_update_handle_t handle, const char* file);
// Hands the update to the back end and closes the handle; the answer
// (steam_submit_item_update_result) comes as a call result.
steam_api_call_t steam_ugc_submit_item_update(steam_ugc_update_handle_t handle, const char* change_note);

// Asks the back end for a new item of application `app_id`; the answer
// (steam_create_item_result) comes as a call result. An invalid call while the layer is not
// initialised.
steam_api_call_t steam_ugc_create_item(uint32_t app_id, int32_t file_type);
// Releases every query and update (the layer's shutdown).
void steam_ugc_close_all();
