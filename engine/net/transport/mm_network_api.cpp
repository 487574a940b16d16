/*
 * Owns the host and client connection objects and drives them from the network thread. Creation
 * puts a counted handle in a list for the session's thread and a raw pointer in a list for the
 * network thread; api_mutex guards the raw lists and is taken for one update at a time. Once the
 * session has released its handles, collect_closed asks the object to close, the network thread
 * carries that out, and a later call frees it.
 */
#include "engine/net/transport/mm_network_api.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/net/transport/network_pending_session_list.h"
#include "engine/platform/mm_steam_networking.h"

#include <memory>

namespace
{

// One object per lock, so the session's threads never wait for a whole pass.
template <class T>
void update_each(std::mutex& api_mutex, mm_queue<T*>& objects)
{
    for (uint32_t i = 0;;)
    {
        std::lock_guard<std::mutex> lock(api_mutex);
        if (i >= objects.size())
            return;
        // An object that returns false leaves the list; the next one slides into index i, so i
        // stays.
        if (objects.get(i)->update(get_time_ms()))
            ++i;
        else
            objects.erase(i);
    }
}

// Frees the objects whose only holder is the api and that have closed; asks the others
// held by the api alone to close.
template <class T, class H>
void collect(std::mutex& api_mutex, mm_queue<T*>& objects, mm_queue<H>& handles, void (T::*ask_to_close)())
{
    for (uint32_t i = 0; i < handles.size();)
    {
        T* object = handles.get(i).object();
        // A count above 1 means the session still holds a handle: create_host returns a copy,
        // which makes 2, and the count falls back to 1 when that copy is released.
        if (handles.get(i).reference_count() > 1)
        {
            ++i;
            continue;
        }
        bool ask = false;
        bool finished = false;
        {
            std::lock_guard<std::mutex> lock(object->flag_mutex);
            // The first visit only asks; a later one finds the request set and frees the object
            // once closed is true. An object asked here therefore outlives this call.
            if (!object->close_requested)
                object->close_requested = ask = true;
            else
                finished = object->closed;
        }
        if (ask)
            (object->*ask_to_close)();
        if (!finished)
        {
            ++i;
            continue;
        }
        // Out of the network thread's reach before it goes.
        {
            std::lock_guard<std::mutex> lock(api_mutex);
            objects.remove_value(object);
        }
        handles.erase(i);
    }
}

} // namespace

mm_network_api::mm_network_api(mm_steam_networking* p2p) : m_p2p(p2p)
{
    packet_logger.set_type_names();
}

mm_network_api::~mm_network_api()
{
    shutdown();
}

mm_steam_networking& mm_network_api::p2p()
{
    if (m_p2p == nullptr)
        m_p2p = &steam_networking();
    return *m_p2p;
}

bool mm_network_api::start_network()
{
    if (!running)
        start();
    return true;
}

void mm_network_api::shutdown()
{
    // The thread is stopped first, so no update is running when the handles cleared below delete
    // their objects.
    stop();
    for (mm_network_host_handle& handle : host_handles)
        handle.object()->request_close();
    for (mm_network_client_handle& handle : client_handles)
        handle.object()->request_disconnect();
    host_handles.clear();
    client_handles.clear();
    // The session's hold goes last; the objects were asked to close above.
    clear_session();
}

mm_network_host_handle mm_network_api::create_host()
{
    mm_network_host_handle& handle = host_handles.push_back(mm_network_host_handle(new mm_network_object_host(p2p())));
    // Queued before the object is listed, so the network thread's first update already finds the
    // start command.
    handle.object()->push_command(network_host_command_start);
    {
        std::lock_guard<std::mutex> lock(api_mutex);
        hosts.push_back(handle.object());
    }
    return handle;
}

mm_network_client_handle mm_network_api::create_client(uint64_t steam_id)
{
    mm_network_client_handle& handle =
        client_handles.push_back(mm_network_client_handle(new mm_network_object_client(p2p())));
    handle.object()->push_command(network_client_command_connect, steam_id);
    {
        std::lock_guard<std::mutex> lock(api_mutex);
        clients.push_back(handle.object());
    }
    return handle;
}

void mm_network_api::collect_closed()
{
    collect(api_mutex, hosts, host_handles, &mm_network_object_host::request_close);
    collect(api_mutex, clients, client_handles, &mm_network_object_client::request_disconnect);
}

void mm_network_api::apply_connect_failures()
{
    // api_mutex is taken before the list's own lock; code that needs both has to keep that order
    // to avoid a deadlock.
    std::lock_guard<std::mutex> lock(api_mutex);
    network_pending_session_list& pending = network_pending_session_list::get();
    std::lock_guard<std::mutex> list_lock(pending.mutex);
    // Several apis may live in one process: each takes the entries of its own hosts. A
    // host's entries go with it when it is destroyed.
    for (uint32_t i = 0; i < pending.entries.size();)
    {
        network_pending_session_list::entry entry = pending.entries.get(i);
        bool ours = false;
        for (mm_network_object_host* host : hosts)
        {
            if (host != entry.host)
                continue;
            ours = true;
            // A peer that has already gone is skipped, and the entry is still erased below.
            if (mm_network_object_host::peer* failed = host->find_peer_by_steam_id(entry.steam_id))
                host->begin_peer_disconnect(*failed);
        }
        if (ours)
            pending.entries.erase(i);
        else
            ++i;
    }
}

void mm_network_api::tick()
{
    update_each(api_mutex, hosts);
    update_each(api_mutex, clients);
    apply_connect_failures();
    idle();
}

void mm_network_api::on_stop()
{
    std::lock_guard<std::mutex> lock(api_mutex);
    for (mm_network_object_host* host : hosts)
        host->close(0);
    for (mm_network_object_client* client : clients)
        client->close(network_client_reason_local);
    // Only the raw pointers go here; the handle lists still own the closed objects.
    hosts.clear();
    clients.clear();
}
