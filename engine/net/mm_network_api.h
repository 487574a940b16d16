#pragma once

#include "engine/foundation/mm_thread_object.h"
#include "engine/net/mm_network_client_handle.h"
#include "engine/net/mm_network_host_handle.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <mutex>

class mm_steam_networking;

// The game's network layer: the network thread that drives every host and client, the
// lists they live in and the handles through which the session holds them.
//
// The network thread updates one object at a time under api_mutex and sleeps 1 ms after
// each pass. The session (one logic thread) creates objects, talks to them through their
// handles and calls collect_closed every update; an object whose last session handle is
// released is asked to close, and freed once it has.
class mm_network_api : public mm_thread_object
{
public:
    // Connections use `p2p`, or the local user's peer-to-peer networking when null.
    explicit mm_network_api(mm_steam_networking* p2p = nullptr);
    ~mm_network_api() override;

    // Where the player asked to connect: the 64-bit id of the host to join, 0 for none.
    uint64_t connect_target = 0;

    // Starts the network thread (this platform needs no socket start-up).
    bool start_network();
    // Stops the network thread (which closes what is still open without a goodbye), asks
    // every object to close and drops the api's references. Done by the destructor too.
    void shutdown();

    mm_network_host_handle create_host();
    mm_network_client_handle create_client(uint64_t steam_id);
    // Asks objects whose only holder is the api to close, and frees those that have.
    void collect_closed();

    // Updated by the network thread; guarded by api_mutex.
    mm_queue<mm_network_object_host*> hosts;
    mm_queue<mm_network_object_client*> clients;
    std::mutex api_mutex;
    // One reference to every object that exists; touched by the session's thread only.
    mm_queue<mm_network_host_handle> host_handles;
    mm_queue<mm_network_client_handle> client_handles;

protected:
    void tick() override;
    void on_stop() override;

private:
    mm_steam_networking& p2p();
    void apply_connect_failures();

    mm_steam_networking* m_p2p;
};
