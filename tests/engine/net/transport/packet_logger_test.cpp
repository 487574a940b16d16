#include "engine/net/transport/c_network_packet_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

std::string name_of(const network_packet_type_statistics& record)
{
    return std::string(record.name.c_str(), record.name.length);
}

} // namespace

TEST(packet_logger, every_table_is_named_from_its_catalogue)
{
    auto logger = std::make_unique<c_network_packet_logger>();
    EXPECT_EQ(name_of(logger->requests[2]), "");
    logger->set_type_names();

    EXPECT_EQ(c_network_packet_logger::request_table_size, 105u);
    EXPECT_EQ(c_network_packet_logger::event_table_size, 174u);
    struct named
    {
        const network_packet_type_statistics* record;
        const char* name;
    };
    const named cases[] = {
        {&logger->requests[0], "none"},
        {&logger->requests[1], "set_input"},
        {&logger->requests[2], "end_chat_message"},
        {&logger->requests[68], ""},
        {&logger->requests[88], "extinguish_body_fire"},
        {&logger->requests[101], ""},
        {&logger->requests[104], "spawn_drill_rod_storage"},
        {&logger->events[0], "none"},
        {&logger->events[1], "chat_message"},
        {&logger->events[29], ""},
        {&logger->events[83], "teleport_object"},
        {&logger->events[121], "give_reward"},
        {&logger->events[139], "update_tutorial_popup"},
        {&logger->events[155], ""},
        {&logger->events[173], "remove_drill_rod_data"},
    };
    for (const named& c : cases)
        EXPECT_EQ(name_of(*c.record), c.name);

    int unnamed_requests = 0;
    for (const auto& record : logger->requests)
        unnamed_requests += record.name.length == 0 ? 1 : 0;
    EXPECT_EQ(unnamed_requests, 2);
    int unnamed_events = 0;
    for (const auto& record : logger->events)
        unnamed_events += record.name.length == 0 ? 1 : 0;
    // 29, 40, 57, 58, 73, 108 to 112, 119, 122 to 125 and 155.
    EXPECT_EQ(unnamed_events, 16);
    EXPECT_EQ(logger->events[100].packet_count, 0u);
}

TEST(packet_logger, tables_a_and_b_name_the_early_transport_kinds_and_c_and_d_the_late_ones)
{
    c_network_packet_logger logger;
    logger.set_type_names();
    for (uint32_t kind = 0; kind < c_network_packet_logger::transport_table_size; ++kind)
    {
        SCOPED_TRACE(kind);
        const bool early = kind < 12;
        EXPECT_EQ(logger.transport_a[kind].name.length != 0, early);
        EXPECT_EQ(logger.transport_b[kind].name.length != 0, early);
        EXPECT_EQ(logger.transport_c[kind].name.length != 0, !early);
        EXPECT_EQ(logger.transport_d[kind].name.length != 0, !early);
        EXPECT_EQ(name_of(logger.transport_a[kind]), name_of(logger.transport_b[kind]));
        EXPECT_EQ(name_of(logger.transport_c[kind]), name_of(logger.transport_d[kind]));
    }
    EXPECT_EQ(name_of(logger.transport_a[0]), "none");
    EXPECT_EQ(name_of(logger.transport_b[3]), "client_to_server_request");
    EXPECT_EQ(name_of(logger.transport_b[11]), "server_to_client_player_disconnected");
    EXPECT_EQ(name_of(logger.transport_c[14]), "client_to_server_request_spawn_vehicle");
}
