/*
 * Builds a packet logger, has it fill in its type names, and checks its tables record by record.
 * The names come from set_type_names, so each test calls it before reading them. The first test
 * samples names and counts the empty ones, the second walks the counters of all six tables, and
 * the third compares the four transport tables kind by kind.
 */
#include "engine/net/transport/c_network_packet_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

std::string name_of(const c_network_packet_statistic& record)
{
    // Builds the text from the stored length, not from a terminator, so a record of length 0
    // compares equal to "".
    return std::string(record.name.c_str(), record.name.length);
}

} // namespace

TEST(packet_logger, every_table_is_named_from_its_catalogue)
{
    auto logger = std::make_unique<c_network_packet_logger>();
    // Read before set_type_names runs: this slot starts empty, so the name expected for it below
    // has to come from that call.
    EXPECT_EQ(name_of(logger->requests[2]), "");
    logger->set_type_names();

    EXPECT_EQ(c_network_packet_logger::request_table_size, 105u);
    EXPECT_EQ(c_network_packet_logger::event_table_size, 174u);
    struct named
    {
        const c_network_packet_statistic* record;
        const char* name;
    };
    // Covers both ends of each table and some gaps. The texts are the tables' own spelling and
    // can't be derived from the message types: requests[88] is extinguish_body_fire, while the
    // type in the row for kind 88 ends in extinguish_vehicle_body_fire.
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
    // The two are slots 68 and 101, both sampled above as "".
    EXPECT_EQ(unnamed_requests, 2);
    int unnamed_events = 0;
    for (const auto& record : logger->events)
        unnamed_events += record.name.length == 0 ? 1 : 0;
    // 29, 40, 57, 58, 73, 108 to 112, 119, 122 to 125 and 155.
    EXPECT_EQ(unnamed_events, 16);
}

// Every record of the six tables holds seven counters at 0, the tables end in a word of
// 0, and the logger stands at the parent's middle left with no size.
TEST(packet_logger, records_hold_seven_zero_counters_and_the_tables_a_trailing_zero_word)
{
    auto logger = std::make_unique<c_network_packet_logger>();
    logger->set_type_names();
    EXPECT_EQ(c_network_packet_statistic::counter_count, 7u);
    const c_network_packet_statistic* tables[] = {logger->transport_a, logger->transport_b, logger->transport_c,
                                                  logger->transport_d, logger->requests,    logger->events};
    // The pointers in tables carry no length, so these sizes bound the walk and must follow the
    // same order. They add up to 4 * 15 + 105 + 174 = 339, the total checked after the loop.
    const uint32_t sizes[] = {15, 15, 15, 15, 105, 174};
    uint32_t records = 0;
    for (uint32_t t = 0; t < 6; ++t)
        for (uint32_t i = 0; i < sizes[t]; ++i, ++records)
            for (const uint32_t counter : tables[t][i].counters)
                EXPECT_EQ(counter, 0u) << t << " " << i;
    EXPECT_EQ(records, 339u);
    EXPECT_EQ(logger->trailing_word, 0u);
    EXPECT_EQ(logger->anchor, 4u);
    EXPECT_EQ(logger->width, 0.0f);
    EXPECT_EQ(logger->height, 0.0f);
}

TEST(packet_logger, tables_a_and_b_name_the_early_transport_kinds_and_c_and_d_the_late_ones)
{
    c_network_packet_logger logger;
    logger.set_type_names();
    for (uint32_t kind = 0; kind < c_network_packet_logger::transport_table_size; ++kind)
    {
        SCOPED_TRACE(kind);
        // Kinds 0 to 11 are named in a and b, 12 to 14 in c and d. Kind 12 is thus "" in a and b,
        // and the pair comparison below still holds.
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
