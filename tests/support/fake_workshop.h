#pragma once

#include "engine/platform/mm_steam_ugc.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A Workshop back end with `items` as the user's list, answering pages of 50 as the service
// does; a query with required tags lists only the items that carry one of them (a tag of the
// item's comma-separated text, blanks around it left out, letters compared without case).
// `installed` holds the items on this machine.
class test_fake_workshop : public mm_steam_workshop_backend
{
public:
    std::vector<steam_workshop_item> items;
    std::vector<steam_ugc_user_query> queries;
    std::vector<steam_ugc_item_update> updates;
    std::map<uint64_t, steam_item_install_info> installed;
    int32_t query_result = steam_result_ok;
    // Items made by create_item, numbered from first_created_id; the result create_item and
    // submit_item_update answer.
    std::vector<uint64_t> created;
    uint64_t first_created_id = 4000;
    int32_t create_result = steam_result_ok;
    int32_t submit_result = steam_result_ok;
    // How create_item's and submit_item_update's answers come: as a result, as an I/O
    // failure, or never.
    steam_ugc_delivery create_delivery = steam_ugc_delivery::answered;
    steam_ugc_delivery submit_delivery = steam_ugc_delivery::answered;

    int32_t query_user_items(const steam_ugc_user_query& query, std::vector<steam_workshop_item>& page) override
    {
        queries.push_back(query);
        if (query.page == 0)
            return steam_result_fail;
        std::vector<const steam_workshop_item*> listed;
        for (const steam_workshop_item& item : items)
            if (carries_required_tag(item, query.required_tags))
                listed.push_back(&item);
        for (size_t i = size_t(query.page - 1) * 50; i < listed.size() && page.size() < 50; ++i)
            page.push_back(*listed[i]);
        return query_result;
    }
    static bool carries_required_tag(const steam_workshop_item& item, const std::vector<std::string>& required)
    {
        if (required.empty())
            return true;
        auto lowered = [](std::string text) {
            const size_t first = text.find_first_not_of(' ');
            const size_t last = text.find_last_not_of(' ');
            text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
            for (char& c : text)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        size_t start = 0;
        while (start <= item.tags.size())
        {
            size_t end = item.tags.find(',', start);
            if (end == std::string::npos)
                end = item.tags.size();
            const std::string tag = lowered(item.tags.substr(start, end - start));
            for (const std::string& wanted : required)
                if (!tag.empty() && tag == lowered(wanted))
                    return true;
            start = end + 1;
        }
        return false;
    }
    uint32_t item_state(uint64_t id) override { return installed.count(id) != 0 ? 1u | 4u : 1u; }
    bool item_install_info(uint64_t id, steam_item_install_info& info) override
    {
        auto found = installed.find(id);
        if (found == installed.end())
            return false;
        info = found->second;
        return true;
    }
    int32_t submit_item_update(const steam_ugc_item_update& update) override
    {
        updates.push_back(update);
        return submit_result;
    }
    steam_ugc_delivery answer_delivery(int32_t callback_id) override
    {
        if (callback_id == steam_create_item_result::callback_id)
            return create_delivery;
        if (callback_id == steam_submit_item_update_result::callback_id)
            return submit_delivery;
        return steam_ugc_delivery::answered;
    }
    int32_t create_item(uint32_t, int32_t, uint64_t& published_file_id) override
    {
        if (create_result != steam_result_ok)
            return create_result;
        published_file_id = first_created_id + created.size();
        created.push_back(published_file_id);
        return steam_result_ok;
    }
};
