#include "engine/platform/mm_steam_networking.h"
#include "engine/platform/mm_steam_p2p_registry.h"

#include "support/p2p_users.h"
#include "support/test_wire.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

class recorder : public mm_steam_p2p_listener
{
public:
    std::vector<uint64_t> requests;
    std::vector<uint64_t> failures;
    mm_steam_networking* accept_with = nullptr;
    void on_p2p_session_request(uint64_t remote_id) override
    {
        requests.push_back(remote_id);
        if (accept_with != nullptr)
            accept_with->accept_p2p_session_with_user(remote_id);
    }
    void on_p2p_session_connect_fail(uint64_t remote_id) override { failures.push_back(remote_id); }
};

struct received
{
    std::string text;
    uint64_t sender;
};

// Everything waiting on `channel`.
std::vector<received> read_all(mm_steam_networking& user, uint16_t channel)
{
    std::vector<received> out;
    uint8_t bytes[mm_steam_networking::max_datagram_bytes];
    uint32_t size = 0;
    uint64_t sender = 0;
    while (user.read_p2p_packet(bytes, sizeof(bytes), size, sender, channel))
        out.push_back({std::string(reinterpret_cast<char*>(bytes), size), sender});
    return out;
}

std::vector<std::string> texts_of(const std::vector<received>& list)
{
    std::vector<std::string> out;
    for (const received& r : list)
        out.push_back(r.text);
    return out;
}

bool send_text(mm_steam_networking& from, uint64_t to, const std::string& text, uint16_t channel)
{
    return from.send_p2p_packet(to, text.data(), uint32_t(text.size()), channel);
}

// A UDP socket of the test's own on 127.0.0.1, recorded under `id`, that writes raw
// datagrams in the layer's format.
class raw_sender
{
public:
    raw_sender(const std::string& registry, uint64_t id)
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        mm_steam_p2p_registry(registry).record(id, ntohs(address.sin_port));
    }
    ~raw_sender() { ::close(m_socket); }

    static std::vector<uint8_t> datagram(uint32_t magic, uint64_t sender, uint64_t receiver, uint16_t channel,
                                         const std::string& payload)
    {
        test_wire out;
        out.put(magic, 4).put(sender, 8).put(receiver, 8).put(channel, 2);
        out.bytes.insert(out.bytes.end(), payload.begin(), payload.end());
        return out.bytes;
    }

    void send(const std::vector<uint8_t>& bytes, uint16_t port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        ::sendto(m_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }

private:
    int m_socket = -1;
};

constexpr uint32_t magic = 0x31504454;

} // namespace

TEST(steam_networking, sessions_are_requested_once_accepted_and_closed)
{
    test_p2p_users users;
    mm_steam_networking& a = users.add(1);
    mm_steam_networking& b = users.add(2);
    ASSERT_TRUE(a.is_open());
    ASSERT_TRUE(b.is_open());
    recorder listener;
    b.register_listener(&listener);
    b.register_listener(&listener);

    ASSERT_TRUE(send_text(a, 2, "one", 5));
    ASSERT_TRUE(send_text(a, 2, "two", 5));
    uint32_t size = 0;
    EXPECT_FALSE(b.is_p2p_packet_available(size, 5)) << "held until accepted";
    b.run_callbacks();
    EXPECT_EQ(listener.requests, (std::vector<uint64_t>{1})) << "one request, told once";
    ASSERT_TRUE(send_text(a, 2, "three", 5));
    b.run_callbacks();
    EXPECT_EQ(listener.requests.size(), 1u);

    b.accept_p2p_session_with_user(1);
    ASSERT_TRUE(b.is_p2p_packet_available(size, 5));
    EXPECT_EQ(size, 3u);
    EXPECT_TRUE(read_all(b, 4).empty()) << "channels are apart";
    std::vector<received> got = read_all(b, 5);
    EXPECT_EQ(texts_of(got), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(got.at(0).sender, 1u);

    // Sending to a user accepts its session: B's answer needs no acceptance at A.
    ASSERT_TRUE(send_text(b, 1, "back", 0));
    EXPECT_EQ(texts_of(read_all(a, 0)), (std::vector<std::string>{"back"}));

    // A closed session forgets what was not read and asks again.
    ASSERT_TRUE(send_text(a, 2, "unread", 5));
    b.is_p2p_packet_available(size, 7);
    b.close_p2p_session_with_user(1);
    EXPECT_TRUE(read_all(b, 5).empty());
    ASSERT_TRUE(send_text(a, 2, "again", 5));
    listener.accept_with = &b;
    b.run_callbacks();
    EXPECT_EQ(listener.requests.size(), 2u);
    EXPECT_EQ(texts_of(read_all(b, 5)), (std::vector<std::string>{"again"}));
    b.unregister_listener(&listener);

    EXPECT_FALSE(a.send_p2p_packet(2, std::string(1201, 'x').data(), 1201, 0));
    EXPECT_TRUE(a.send_p2p_packet(2, std::string(1200, 'x').data(), 1200, 0));
    EXPECT_EQ(read_all(b, 0).at(0).text.size(), 1200u);
}

TEST(steam_networking, forged_misaddressed_and_malformed_datagrams_are_dropped)
{
    test_p2p_users users;
    mm_steam_networking& a = users.add(1);
    mm_steam_networking& b = users.add(2);
    raw_sender raw(users.registry_folder(), 77);
    b.accept_p2p_session_with_user(77);
    b.accept_p2p_session_with_user(1);

    std::vector<uint8_t> cut = raw_sender::datagram(magic, 77, 2, 1, "");
    cut.resize(10);
    struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"first", raw_sender::datagram(magic, 77, 2, 1, "first")},
        {"another sender's id from our port", raw_sender::datagram(magic, 1, 2, 1, "forged")},
        {"another receiver", raw_sender::datagram(magic, 77, 3, 1, "elsewhere")},
        {"not ours", raw_sender::datagram(0x12345678, 77, 2, 1, "foreign")},
        {"over 1200 bytes", raw_sender::datagram(magic, 77, 2, 1, std::string(1201, 'x'))},
        {"cut header", cut},
        {"empty", {}},
        {"last", raw_sender::datagram(magic, 77, 2, 1, "last")},
    };
    for (const auto& c : cases)
        raw.send(c.bytes, b.port());
    std::vector<received> got = read_all(b, 1);
    EXPECT_EQ(texts_of(got), (std::vector<std::string>{"first", "last"}));
    for (const received& r : got)
        EXPECT_EQ(r.sender, 77u);
    (void)a;
}

TEST(steam_networking, a_send_to_a_user_nobody_runs_raises_a_connect_failure)
{
    test_p2p_users users;
    mm_steam_networking& a = users.add(1);
    // A record left by a process that has ended.
    std::ofstream(users.registry_folder() + "55") << "40000 1073741824\n";
    recorder listener;
    a.register_listener(&listener);
    EXPECT_FALSE(send_text(a, 999, "anyone?", 0));
    EXPECT_FALSE(send_text(a, 999, "anyone?", 0));
    EXPECT_FALSE(send_text(a, 55, "still there?", 0));
    a.run_callbacks();
    EXPECT_EQ(listener.failures, (std::vector<uint64_t>{999, 55})) << "one report per user while queued";
    EXPECT_TRUE(listener.requests.empty());
    a.unregister_listener(&listener);
}

TEST(steam_networking, an_id_is_open_once_and_its_record_goes_with_it)
{
    test_p2p_users users;
    std::string folder = users.registry_folder();
    mm_steam_p2p_registry registry(folder);
    {
        mm_steam_networking first(10, folder);
        mm_steam_networking second(10, folder);
        EXPECT_TRUE(first.is_open());
        EXPECT_FALSE(second.is_open()) << "this process holds 10 already";
        EXPECT_EQ(registry.lookup(10), first.port());
    }
    EXPECT_FALSE(registry.lookup(10).has_value());

    // Another live process holds 11 (process 1 always runs); a dead one left 12.
    std::ofstream(folder + "11") << "40000 1\n";
    std::ofstream(folder + "12") << "40000 1073741824\n";
    mm_steam_networking held(11, folder);
    mm_steam_networking stale(12, folder);
    EXPECT_FALSE(held.is_open());
    EXPECT_TRUE(stale.is_open());
    EXPECT_EQ(registry.lookup(12), stale.port());

    struct
    {
        const char* text;
    } damaged[] = {{""}, {"70000 5\n"}, {"0 1\n"}, {"12x 1\n"}, {"40000\n"}, {"-4 1\n"}};
    for (const auto& d : damaged)
    {
        std::ofstream(folder + "13", std::ios::trunc) << d.text;
        EXPECT_FALSE(registry.lookup(13).has_value()) << d.text;
    }
    EXPECT_FALSE(mm_steam_networking(14, "").is_open()) << "no folder, no port";
}

TEST(steam_networking, queues_are_bounded)
{
    test_p2p_users users;
    mm_steam_networking& a = users.add(1);
    mm_steam_networking& b = users.add(2);
    uint32_t size = 0;
    // Held for a user not yet accepted.
    for (uint32_t i = 0; i < mm_steam_networking::max_held + 50; ++i)
    {
        send_text(a, 2, "held", 3);
        if (i % 50 == 0)
            b.is_p2p_packet_available(size, 9);
    }
    b.is_p2p_packet_available(size, 9);
    b.accept_p2p_session_with_user(1);
    EXPECT_EQ(read_all(b, 3).size(), mm_steam_networking::max_held);

    for (uint32_t i = 0; i < mm_steam_networking::max_waiting_per_channel + 100; ++i)
    {
        send_text(a, 2, std::to_string(i), 3);
        if (i % 50 == 0)
            b.is_p2p_packet_available(size, 9);
    }
    std::vector<received> got = read_all(b, 3);
    ASSERT_EQ(got.size(), mm_steam_networking::max_waiting_per_channel);
    EXPECT_EQ(got.front().text, "0") << "the excess is dropped, not the oldest";
}

TEST(steam_networking, the_fault_injector_loses_doubles_and_reorders_by_its_seed)
{
    struct
    {
        mm_steam_p2p_faults faults;
        uint32_t least, most;
        bool reordered;
    } cases[] = {
        {{1, 0.0, 0.0, 0.0}, 200, 200, false},
        {{2, 1.0, 0.0, 0.0}, 0, 0, false},
        {{3, 0.0, 1.0, 0.0}, 400, 400, false},
        {{4, 0.2, 0.0, 0.0}, 130, 190, false},
        {{5, 0.0, 0.0, 0.3}, 200, 200, true},
    };
    for (const auto& c : cases)
    {
        test_p2p_users users;
        mm_steam_networking& a = users.add(1);
        mm_steam_networking& b = users.add(2);
        b.accept_p2p_session_with_user(1);
        a.set_faults(c.faults);
        std::vector<std::string> got;
        for (uint32_t i = 0; i < 200; ++i)
        {
            send_text(a, 2, std::to_string(i), 0);
            for (received& r : read_all(b, 0))
                got.push_back(r.text);
        }
        a.run_callbacks(); // sends what the injector still holds back
        for (received& r : read_all(b, 0))
            got.push_back(r.text);
        EXPECT_GE(got.size(), c.least) << c.faults.seed;
        EXPECT_LE(got.size(), c.most) << c.faults.seed;
        bool in_order = std::is_sorted(got.begin(), got.end(),
                                       [](const std::string& x, const std::string& y) { return std::stoi(x) < std::stoi(y); });
        EXPECT_EQ(!in_order, c.reordered) << c.faults.seed;
    }
}

TEST(steam_networking, no_callback_runs_on_a_listener_once_its_unregistration_returned)
{
    test_p2p_users users;
    mm_steam_networking& a = users.add(1);
    mm_steam_networking& b = users.add(2);

    class slow_listener : public mm_steam_p2p_listener
    {
    public:
        std::atomic<bool> entered{false};
        std::atomic<bool> finished{false};
        std::atomic<int> calls{0};
        void on_p2p_session_request(uint64_t) override
        {
            ++calls;
            entered = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        }
        void on_p2p_session_connect_fail(uint64_t) override { ++calls; }
    } slow;
    b.register_listener(&slow);
    send_text(a, 2, "knock", 0);
    uint32_t size = 0;
    b.is_p2p_packet_available(size, 0); // the request is queued first
    send_text(b, 999, "nobody", 0);
    send_text(b, 995, "nobody", 0);

    std::thread pump([&b] { b.run_callbacks(); });
    while (!slow.entered)
        std::this_thread::yield();
    b.unregister_listener(&slow);
    EXPECT_TRUE(slow.finished) << "unregistration waited for the callback in progress";
    int calls_at_return = slow.calls;
    pump.join();
    send_text(b, 996, "nobody", 0);
    b.run_callbacks();
    EXPECT_EQ(slow.calls, calls_at_return);

    // A listener may leave from inside its own callback.
    class leaving : public mm_steam_p2p_listener
    {
    public:
        mm_steam_networking* owner = nullptr;
        int calls = 0;
        void on_p2p_session_request(uint64_t) override {}
        void on_p2p_session_connect_fail(uint64_t) override
        {
            ++calls;
            owner->unregister_listener(this);
        }
    } leaver;
    leaver.owner = &b;
    b.register_listener(&leaver);
    send_text(b, 998, "nobody", 0);
    send_text(b, 997, "nobody", 0);
    b.run_callbacks();
    EXPECT_EQ(leaver.calls, 1);
}
