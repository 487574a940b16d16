#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <string>
#include <vector>

// The friends calls of the online-service layer: the local user's friends, their names and
// the rich presence their games publish. The answers come from a back end: by default the
// stand-in's, whose friends are this user's other games running on the machine with what
// they show (mm_steam_local_listings.h); tests install their own (the base class itself
// knows no friends). Nothing is answered while the layer is not initialised.

// Friends the local user added and who accepted.
constexpr int32_t steam_friend_flag_immediate = 4;
// Longest texts handed out, in bytes; longer ones are cut.
constexpr uint32_t steam_friend_persona_name_max = 128;
constexpr uint32_t steam_rich_presence_value_max = 256;

// Answers the friends calls. Called on the thread that makes the call, never while the
// layer holds a lock of its own.
class mm_steam_friends_backend
{
public:
    virtual ~mm_steam_friends_backend() = default;
    // The ids of the friends of the kinds in `flags`, in the service's order.
    virtual std::vector<uint64_t> friend_ids(int32_t flags);
    // Empty for an unknown id.
    virtual std::string persona_name(uint64_t friend_id);
    // The value the friend's game set under `key`; empty when none.
    virtual std::string rich_presence(uint64_t friend_id, const std::string& key);
};

// Null brings back the default. The back end must outlive its use.
void steam_friends_set_backend(mm_steam_friends_backend* backend);

int32_t steam_friends_get_friend_count(int32_t flags);
// 0 for an index outside the friends of those kinds.
uint64_t steam_friends_get_friend_by_index(int32_t index, int32_t flags);
mm_string steam_friends_get_friend_persona_name(uint64_t friend_id);
// Empty for a null key.
mm_string steam_friends_get_friend_rich_presence(uint64_t friend_id, const char* key);
