/*
 * Refreshes the voice entries and the voice relays through one shared sweep, which erases released
 * entries and hands each remaining one to a callback. For a voice entry the callback rebuilds the
 * speaker list from the session's players; for a relay it derives a flag from a speaker list that
 * it only reads.
 */
#include "game/app/server/server_voice_sources.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_player.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <cstdint>

namespace
{
// A voice entry hears a talking player closer than this.
constexpr double voice_pickup_reach = 20.0;

template <typename T, typename Keep> void keep_held(mm_queue<mm_shared_data<T>>& list, Keep&& keep)
{
    uint32_t i = 0;
    while (i < list.size())
    {
        if (registry_entry_released(list.get(i)))
        {
            // The index is not advanced after an erase, or the entry that moves into this place
            // would be skipped.
            list.erase(i);
            continue;
        }
        keep(*list.get(i).get_unchecked());
        ++i;
    }
}

// The player's character when it talks and has its body in the physics world.
const c_scene_object_character* talking_character(const c_network_player& player)
{
    // The cast is not checked at run time, but a null character stays null and is rejected by the
    // next test.
    const auto* record = static_cast<const dynamic_object_data*>(player.character);
    if (record == nullptr || record->voice_active == 0 || record->instance == nullptr)
        return nullptr;
    const c_scene_object_character* character = record->instance->character;
    return character != nullptr && character->capsule != nullptr ? character : nullptr;
}

bool hears(const vehicle_world_voice_entry& entry, const c_network_player& player)
{
    // A new entry has no seated player yet and hears everyone.
    if (entry.peer_id != vehicle_world_voice_entry::peer_new && entry.peer_id != int32_t(player.peer_id))
        return false;
    const c_scene_object_character* character = talking_character(player);
    if (character == nullptr)
        return false;
    const mm_vec3_f64& at = math_mat4_f64_translation(character->transform);
    const double dx = at.x - entry.position.x;
    const double dy = at.y - entry.position.y;
    const double dz = at.z - entry.position.z;
    // Compares squares, so no root is needed. The limit itself is out of reach: 12 m along x and
    // 16 m along y give 144 + 256 = 400, which is not below 20 * 20.
    return dx * dx + dy * dy + dz * dz < voice_pickup_reach * voice_pickup_reach;
}
} // namespace

void server_update_voice_sources(c_world_source_registry& sources, mm_network_api& session)
{
    keep_held(sources.voice_entries, [&](vehicle_world_voice_entry& entry) {
        // Cleared before the active test, so an entry that is switched off ends up with no
        // speakers instead of those of the last update.
        entry.speakers.clear();
        if (!entry.active)
            return;
        for (const c_network_player* player : session.players)
            if (player != nullptr && hears(entry, *player))
                entry.speakers.push_back(player->peer_id);
    });
    // The flag reflects the relay's speakers as they stand at this call, so they have to be filled
    // in beforehand.
    keep_held(sources.voice_relays,
              [](world_voice_relay& relay) { relay.has_speakers = !relay.speakers.empty(); });
}
