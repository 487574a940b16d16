#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where the running games of this user listen for peer-to-peer datagrams: one small file
// per online id in a folder private to the user, holding the UDP port on 127.0.0.1 and the
// id of the process that bound it.
class mm_steam_p2p_registry
{
public:
    // `folder` ends with "/"; an empty folder records and finds nothing.
    explicit mm_steam_p2p_registry(std::string folder);

    const std::string& folder() const { return m_folder; }

    // Records `id` at `port` for this process. False when the folder is unusable or a live
    // process other than this one holds the id.
    bool record(uint64_t id, uint16_t port) const;
    // Removes the record when it still names `port` and this process.
    void erase(uint64_t id, uint16_t port) const;
    // The port recorded for `id` by a process that still runs.
    std::optional<uint16_t> lookup(uint64_t id) const;

private:
    struct entry
    {
        uint16_t port;
        int32_t pid;
    };
    std::optional<entry> read(uint64_t id) const;
    std::string file_of(uint64_t id) const;

    std::string m_folder;
};

// Whether the process still runs (one of another user counts as running).
bool steam_process_alive(int32_t pid);
