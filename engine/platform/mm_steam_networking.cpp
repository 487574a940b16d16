#include "engine/platform/mm_steam_networking.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_local_listings.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{

// Our own header before the payload: magic, sender id, receiver id, channel.
constexpr uint32_t datagram_magic = 0x31504454; // "TDP1"
constexpr uint32_t header_bytes = 4 + 8 + 8 + 2;

// A record read from the folder is trusted this long before it is read again.
constexpr uint64_t port_record_life_ns = 1'000'000'000;
// A sender whose port does not match is looked up again at most this often.
constexpr uint64_t port_recheck_ns = 100'000'000;
constexpr size_t max_port_records = 1024;
// Datagrams taken from the socket per call, so one call stays short under a flood.
constexpr int max_reads_per_call = 1024;

void put_u16(uint8_t* out, uint16_t v)
{
    out[0] = uint8_t(v);
    out[1] = uint8_t(v >> 8);
}
void put_u32(uint8_t* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(v >> (8 * i));
}
void put_u64(uint8_t* out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out[i] = uint8_t(v >> (8 * i));
}
uint64_t get_le(const uint8_t* in, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint64_t(in[i]) << (8 * i);
    return v;
}

// Ids opened by this process: a second object for one id would steal the first's record.
std::mutex open_ids_mutex;
std::set<uint64_t> open_ids;

std::atomic<mm_steam_networking*> local_networking{nullptr};

} // namespace

mm_steam_networking::mm_steam_networking(uint64_t local_id, const std::string& registry_folder)
    : m_local_id(local_id), m_registry(registry_folder)
{
    {
        std::lock_guard<std::mutex> lock(open_ids_mutex);
        if (!open_ids.insert(local_id).second)
        {
            mm_steam_api_warning(1, "peer-to-peer: this user id is already open in this process");
            return;
        }
    }
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    {
        // Bursts of a large message should wait in the socket rather than be lost.
        int buffer = 1 << 20;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof(buffer));
        m_port = ntohs(address.sin_port);
        if (m_registry.record(local_id, m_port))
        {
            m_socket = fd;
            return;
        }
        mm_steam_api_warning(1, "peer-to-peer: the port of this user could not be recorded");
    }
    if (fd >= 0)
        ::close(fd);
    m_port = 0;
    std::lock_guard<std::mutex> lock(open_ids_mutex);
    open_ids.erase(local_id);
}

mm_steam_networking::~mm_steam_networking()
{
    mm_steam_networking* self = this;
    local_networking.compare_exchange_strong(self, nullptr);
    std::lock_guard<std::recursive_mutex> delivering(m_delivery_mutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_socket < 0)
        return;
    m_registry.erase(m_local_id, m_port);
    ::close(m_socket);
    m_socket = -1;
    std::lock_guard<std::mutex> ids(open_ids_mutex);
    open_ids.erase(m_local_id);
}

bool mm_steam_networking::port_of(uint64_t remote_id, uint16_t& port, bool allow_cached)
{
    uint64_t now = get_time_ns();
    auto found = m_ports.find(remote_id);
    if (allow_cached && found != m_ports.end() && now - found->second.checked_ns < port_record_life_ns)
    {
        port = found->second.port;
        return true;
    }
    std::optional<uint16_t> recorded = m_registry.lookup(remote_id);
    if (!recorded)
    {
        if (found != m_ports.end())
            m_ports.erase(found);
        return false;
    }
    if (found == m_ports.end() && m_ports.size() >= max_port_records)
        m_ports.clear();
    m_ports[remote_id] = {*recorded, now};
    port = *recorded;
    return true;
}

bool mm_steam_networking::sender_port_matches(uint64_t sender, uint16_t source_port)
{
    auto found = m_ports.find(sender);
    if (found != m_ports.end())
    {
        if (found->second.port == source_port && get_time_ns() - found->second.checked_ns < port_record_life_ns)
            return true;
        // A forged sender must not make every datagram read a file.
        if (get_time_ns() - found->second.checked_ns < port_recheck_ns)
            return false;
    }
    uint16_t port = 0;
    return port_of(sender, port, false) && port == source_port;
}

void mm_steam_networking::transmit(const outgoing& packet)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(packet.port);
    // Unreliable: a full socket buffer loses the datagram, as the network would.
    ::sendto(m_socket, packet.bytes.data(), packet.bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&address),
             sizeof(address));
}

void mm_steam_networking::transmit_held_back()
{
    std::vector<outgoing> late;
    late.swap(m_held_back);
    for (const outgoing& packet : late)
        transmit(packet);
}

bool mm_steam_networking::send_p2p_packet(uint64_t remote_id, const void* data, uint32_t size, uint16_t channel)
{
    if (size > max_datagram_bytes || (data == nullptr && size != 0))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    uint16_t port = 0;
    if (m_socket < 0 || !port_of(remote_id, port, true))
    {
        queue_callback(steam_callback_p2p_session_connect_fail, remote_id);
        return false;
    }
    accept_locked(remote_id);

    outgoing packet{port, std::vector<uint8_t>(header_bytes + size)};
    uint8_t* out = packet.bytes.data();
    put_u32(out, datagram_magic);
    put_u64(out + 4, m_local_id);
    put_u64(out + 12, remote_id);
    put_u16(out + 20, channel);
    if (size != 0)
        std::memcpy(out + header_bytes, data, size);

    std::uniform_real_distribution<double> chance(0.0, 1.0);
    bool damaged = m_faults.loss > 0.0 || m_faults.duplicate > 0.0 || m_faults.reorder > 0.0;
    if (damaged && chance(m_fault_random) < m_faults.loss)
        return true;
    int copies = damaged && chance(m_fault_random) < m_faults.duplicate ? 2 : 1;
    if (damaged && chance(m_fault_random) < m_faults.reorder)
    {
        // Goes out after the next datagram (or at the next read).
        for (int i = 0; i < copies; ++i)
            m_held_back.push_back(packet);
        return true;
    }
    for (int i = 0; i < copies; ++i)
        transmit(packet);
    transmit_held_back();
    return true;
}

void mm_steam_networking::queue_callback(int32_t kind, uint64_t remote_id)
{
    for (const callback& queued : m_callbacks)
    {
        if (queued.kind == kind && queued.remote_id == remote_id)
            return;
    }
    if (m_callbacks.size() < max_callbacks)
        m_callbacks.push_back({kind, remote_id});
}

void mm_steam_networking::file(datagram&& incoming)
{
    uint64_t sender = incoming.sender;
    if (m_accepted.count(sender) == 0)
    {
        if (m_held.size() < max_held)
            m_held.push_back(std::move(incoming));
        if (m_requested.insert(sender).second)
            queue_callback(steam_callback_p2p_session_request, sender);
        return;
    }
    std::deque<datagram>& queue = m_waiting[incoming.channel];
    if (queue.size() >= max_waiting_per_channel || m_waiting_count >= max_waiting)
        return;
    queue.push_back(std::move(incoming));
    ++m_waiting_count;
}

void mm_steam_networking::receive_waiting()
{
    if (m_socket < 0)
        return;
    transmit_held_back();
    uint8_t bytes[header_bytes + max_datagram_bytes + 1];
    for (int i = 0; i < max_reads_per_call; ++i)
    {
        sockaddr_in source{};
        socklen_t source_length = sizeof(source);
        ssize_t length = ::recvfrom(m_socket, bytes, sizeof(bytes), MSG_TRUNC,
                                    reinterpret_cast<sockaddr*>(&source), &source_length);
        if (length < 0)
            return;
        if (size_t(length) > sizeof(bytes) - 1 || size_t(length) < header_bytes ||
            source.sin_family != AF_INET || source.sin_addr.s_addr != htonl(INADDR_LOOPBACK) ||
            get_le(bytes, 4) != datagram_magic || get_le(bytes + 12, 8) != m_local_id)
            continue;
        uint64_t sender = get_le(bytes + 4, 8);
        if (!sender_port_matches(sender, ntohs(source.sin_port)))
            continue;
        datagram incoming{sender, uint16_t(get_le(bytes + 20, 2)),
                          std::vector<uint8_t>(bytes + header_bytes, bytes + length)};
        file(std::move(incoming));
    }
}

bool mm_steam_networking::is_p2p_packet_available(uint32_t& size, uint16_t channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    receive_waiting();
    auto found = m_waiting.find(channel);
    if (found == m_waiting.end() || found->second.empty())
        return false;
    size = uint32_t(found->second.front().bytes.size());
    return true;
}

bool mm_steam_networking::read_p2p_packet(void* data, uint32_t capacity, uint32_t& size, uint64_t& remote_id,
                                          uint16_t channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    receive_waiting();
    auto found = m_waiting.find(channel);
    while (found != m_waiting.end() && !found->second.empty())
    {
        datagram front = std::move(found->second.front());
        found->second.pop_front();
        --m_waiting_count;
        if (found->second.empty())
            m_waiting.erase(found);
        if (front.bytes.size() > capacity)
        {
            found = m_waiting.find(channel);
            continue;
        }
        if (!front.bytes.empty())
            std::memcpy(data, front.bytes.data(), front.bytes.size());
        size = uint32_t(front.bytes.size());
        remote_id = front.sender;
        return true;
    }
    return false;
}

void mm_steam_networking::accept_locked(uint64_t remote_id)
{
    if (!m_accepted.insert(remote_id).second)
        return;
    m_requested.erase(remote_id);
    std::deque<datagram> held;
    held.swap(m_held);
    for (datagram& waiting : held)
    {
        if (waiting.sender == remote_id)
            file(std::move(waiting));
        else
            m_held.push_back(std::move(waiting));
    }
}

bool mm_steam_networking::accept_p2p_session_with_user(uint64_t remote_id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    accept_locked(remote_id);
    return true;
}

bool mm_steam_networking::close_p2p_session_with_user(uint64_t remote_id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_accepted.erase(remote_id);
    m_requested.erase(remote_id);
    auto from_remote = [remote_id](const datagram& d) { return d.sender == remote_id; };
    std::erase_if(m_held, from_remote);
    for (auto it = m_waiting.begin(); it != m_waiting.end();)
    {
        m_waiting_count -= uint32_t(std::erase_if(it->second, from_remote));
        it = it->second.empty() ? m_waiting.erase(it) : std::next(it);
    }
    return true;
}

void mm_steam_networking::register_listener(mm_steam_p2p_listener* listener)
{
    if (listener == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void mm_steam_networking::unregister_listener(mm_steam_p2p_listener* listener)
{
    // Waits for a delivery in progress on another thread; from inside a callback the
    // recursive lock lets it through and the check before each call skips the listener.
    std::lock_guard<std::recursive_mutex> delivering(m_delivery_mutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase(m_listeners, listener);
}

bool mm_steam_networking::is_registered(mm_steam_p2p_listener* listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

void mm_steam_networking::run_callbacks()
{
    std::lock_guard<std::recursive_mutex> delivering(m_delivery_mutex);
    std::deque<callback> due;
    std::vector<mm_steam_p2p_listener*> listeners;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        receive_waiting();
        due.swap(m_callbacks);
        listeners = m_listeners;
    }
    for (const callback& report : due)
    {
        for (mm_steam_p2p_listener* listener : listeners)
        {
            if (!is_registered(listener))
                continue;
            if (report.kind == steam_callback_p2p_session_request)
                listener->on_p2p_session_request(report.remote_id);
            else
                listener->on_p2p_session_connect_fail(report.remote_id);
        }
    }
}

void mm_steam_networking::set_faults(const mm_steam_p2p_faults& faults)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults = faults;
    m_fault_random.seed(faults.seed);
}

mm_steam_networking& steam_networking()
{
    static mm_steam_networking local(steam_get_local_id(), steam_local_meeting_folder());
    local_networking.store(&local);
    return local;
}

std::string steam_networking_folder()
{
    const mm_steam_networking* local = local_networking.load();
    return local != nullptr && local->is_open() ? local->registry_folder() : std::string();
}

void steam_networking_run_callbacks()
{
    if (mm_steam_networking* local = local_networking.load())
        local->run_callbacks();
}
