/*
 * Kicks, bans, and grants or withdraws the admin and authorised rights of joined peers, addressed
 * by peer id. Rights are kept twice, as a flag on the peer and by Steam id in permissions, and
 * both must change together. Changes are told to joined peers through their current update,
 * followed by a chat line. Kicks and bans only queue the peer for dropping.
 */
#include "engine/net/transport/mm_network_api.h"

#include <string>

namespace
{

const mm_string server_sender("[Server]");

} // namespace

// Null also for a peer that is connected but not yet joined, so each action below then does
// nothing.
c_network_peer* mm_network_api::permission_target(uint16_t peer_id)
{
    // Id 0 is the host's own player.
    if (peer_id == 0)
        return nullptr;
    return find_joined_peer(peer_id);
}

void mm_network_api::announce(const char* text, const c_network_peer& peer)
{
    // The name is appended as it stands, so the text brings its own space: "Kicked " gives "Kicked
    // unnamed client".
    const mm_string line((std::string(text) + peer.name.c_str()).c_str());
    for (c_network_peer* each : joined_peers)
    {
        // A peer without a current update misses the line; it is not kept for later.
        if (each->current_update != nullptr)
            each->current_update->events.push_chat_message(line, server_sender);
    }
}

void mm_network_api::kick_peer(uint16_t peer_id)
{
    c_network_peer* peer = permission_target(peer_id);
    // An admin cannot be kicked or banned until remove_admin has cleared the flag.
    if (peer == nullptr || peer->is_admin)
        return;
    // Dropping is put off, so the peer is still there for announce to name and may receive the
    // line itself.
    peers_to_drop.push_back(peer_id);
    announce("Kicked ", *peer);
}

void mm_network_api::ban_peer(uint16_t peer_id)
{
    c_network_peer* peer = permission_target(peer_id);
    if (peer == nullptr || peer->is_admin)
        return;
    peers_to_drop.push_back(peer_id);
    // Stored by Steam id because a returning client gets a new peer id.
    permissions.banned.push_back(peer->steam_id);
    announce("[Server] Banned ", *peer);
}

void mm_network_api::add_admin(uint16_t peer_id)
{
    c_network_peer* peer = permission_target(peer_id);
    if (peer == nullptr)
        return;
    peer->is_admin = true;
    permissions.add_admin(peer->steam_id);
    for (c_network_peer* each : joined_peers)
    {
        // The message carries both rights, so the one that did not change is looked up in
        // permissions.
        if (each->current_update != nullptr)
            each->current_update->events.push_update_peer_data(peer_id, true,
                                                               permissions.is_authorised(peer->steam_id));
    }
    announce("Admin ", *peer);
}

void mm_network_api::remove_admin(uint16_t peer_id)
{
    c_network_peer* peer = permission_target(peer_id);
    if (peer == nullptr)
        return;
    // From here on kick_peer and ban_peer work on this peer.
    peer->is_admin = false;
    permissions.remove_admin(peer->steam_id);
    for (c_network_peer* each : joined_peers)
    {
        if (each->current_update != nullptr)
            each->current_update->events.push_update_peer_data(peer_id, false,
                                                               permissions.is_authorised(peer->steam_id));
    }
    announce("De-Admin ", *peer);
}

void mm_network_api::add_authorised(uint16_t peer_id)
{
    c_network_peer* peer = permission_target(peer_id);
    if (peer == nullptr)
        return;
    peer->is_authorised = true;
    // Keeps a repeated grant from listing the Steam id twice.
    if (!permissions.is_authorised(peer->steam_id))
        permissions.authorised.push_back(peer->steam_id);
    for (c_network_peer* each : joined_peers)
    {
        if (each->current_update != nullptr)
            each->current_update->events.push_update_peer_data(peer_id, permissions.is_admin(peer->steam_id), true);
    }
    announce("Authed ", *peer);
}

void mm_network_api::remove_authorised(uint16_t peer_id)
{
    c_network_peer* peer = permission_target(peer_id);
    if (peer == nullptr)
        return;
    peer->is_authorised = false;
    permissions.remove_authorised(peer->steam_id);
    for (c_network_peer* each : joined_peers)
    {
        if (each->current_update != nullptr)
            each->current_update->events.push_update_peer_data(peer_id, permissions.is_admin(peer->steam_id),
                                                               false);
    }
    announce("De-Authed ", *peer);
}
