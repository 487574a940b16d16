#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the running games of this user show each other on this machine, in place of the
// service's friends list and server list: each game's persona name, the rich presence its
// friends read and, while it hosts, the entry the server list shows. One small text file
// per online id ("<id>.listing") beside the port records (mm_steam_p2p_registry), replaced
// whole on every change and removed once the game shows nothing. A listing is shown only
// while the process that wrote it runs and the id's port is recorded, so a game that ended
// without removing it is not offered. The files are other processes' text: each read is
// bounded, and what does not parse is left out.

// A hosted game as the server list shows it.
struct steam_server_listing
{
    std::string name;
    // "version-expansions-tickrate", as the server list reads it.
    std::string game_tags;
    int32_t players = 0;
    int32_t max_players = 0;
    bool password = false;

    bool operator==(const steam_server_listing&) const = default;
};

struct mm_steam_local_listing
{
    uint64_t id = 0;
    uint32_t app_id = 0;
    std::string persona_name;
    std::map<std::string, std::string> rich_presence;
    std::optional<steam_server_listing> server;
    // Where the game listens (filled by read_all from the port record).
    uint16_t port = 0;

    // Nothing for the others to see.
    bool empty() const { return rich_presence.empty() && !server.has_value(); }
};

// Bounds of one listing: longer texts are cut, further keys and files are left out.
constexpr uint32_t steam_listing_text_max = 256;
constexpr uint32_t steam_listing_keys_max = 20;
constexpr uint32_t steam_listing_file_max = 8192;
constexpr uint32_t steam_listings_max = 256;

class mm_steam_local_listings
{
public:
    // `folder` ends with "/"; an empty folder publishes and finds nothing.
    explicit mm_steam_local_listings(std::string folder);

    // Replaces the listing of `listing.id` by this process's; an empty listing is withdrawn.
    // False when it could not be written.
    bool publish(const mm_steam_local_listing& listing) const;
    // Removes the listing of `id` when this process wrote it.
    void withdraw(uint64_t id) const;
    // The listings of the games that still run with their port recorded, in id order,
    // without `except` (the local user).
    std::vector<mm_steam_local_listing> read_all(uint64_t except) const;

private:
    std::string file_of(uint64_t id) const;
    std::optional<mm_steam_local_listing> read(uint64_t id) const;

    std::string m_folder;
};

// The meeting place of this user's games: a folder private to the user in the temporary
// folder, ending with "/"; empty (with a warning of the layer) when it cannot be made.
std::string steam_local_meeting_folder();
