#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The host's lists of account ids: who may administer, who is banned, who may join when a
// whitelist is kept, and who is authorised. An admin counts as authorised. The lists outlive
// sessions: what was decided while hosting stays in force for the next session.
class c_server_permissions
{
public:
    // The server configuration defaults kept beside the lists.
    mm_string config_text;
    uint32_t max_players_setting = 32;
    mm_string save_name{"autosave"};
    uint32_t port = 25564;
    mm_string server_name{"Tidehollow-Server"};
    uint32_t config_word = 0;
    // The world settings a dedicated configuration starts from.
    struct world_defaults
    {
        uint32_t day_night_length = 60;
        float sunrise = 0.25f;
        float sunset = 0.791f;
        mm_string base_island{"data/tiles/island12.xml"};
        uint32_t starting_currency = 20000;
    } world;

    mm_queue<uint64_t> admins;
    mm_queue<uint64_t> banned;
    mm_queue<uint64_t> whitelist;
    mm_queue<uint64_t> authorised;
    uint16_t config_short = 1;
    uint8_t config_byte = 0;

    // Appends unless already there.
    void add_admin(uint64_t steam_id);
    bool is_admin(uint64_t steam_id) const;
    bool is_authorised(uint64_t steam_id) const;
    bool is_banned(uint64_t steam_id) const;
    // True when the whitelist is empty or holds the id.
    bool is_whitelisted(uint64_t steam_id) const;

    // Remove every entry of the id, keeping the order of the rest.
    void remove_admin(uint64_t steam_id);
    void remove_authorised(uint64_t steam_id);
};
