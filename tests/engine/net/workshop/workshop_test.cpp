/*
 * Tests the workshop layer against an in-memory fake back end: paged listings, tag filters,
 * install lookups, and item creation and update. The fixture starts the Steam layer and registers
 * the fake before each test. Calls then queue work that is answered when the callbacks are pumped,
 * so most tests send, run some rounds and then compare. Listing results arrive in a page_log
 * through a plain function pointer and a user pointer, while creation and update write into a
 * request object that the test owns. The fake records the queries and updates it received, which
 * lets the tests check what was sent as well as what came back.
 */
#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/net/workshop/workshop_create_item.h"
#include "engine/net/workshop/workshop_item_install.h"
#include "engine/net/workshop/workshop_item_update.h"
#include "engine/platform/mm_steam_api.h"

#include "support/document_text.h"
#include "support/fake_workshop.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{

using fake_workshop = test_fake_workshop;

// Title and description are derived from the id, so item(1000) is expected back as "Item 1000".
// File type 0 is kept by the handler, while the type 2 used in these tests is dropped.
steam_workshop_item item(uint64_t id, const std::string& tags = "Vehicle", int32_t file_type = 0)
{
    steam_workshop_item i;
    i.published_file_id = id;
    i.file_type = file_type;
    i.title = "Item " + std::to_string(id);
    i.description = "About " + std::to_string(id);
    i.tags = tags;
    return i;
}

// What the result callback saw, page by page.
struct page_log
{
    // Optional: while it is null, just the ids and titles are logged.
    c_steam_ugc_query_handler* handler = nullptr;
    // An answer without items adds an empty page. One empty answer thus reads as {0} in
    // page_sizes, while no answer at all leaves the list empty.
    std::vector<std::vector<uint64_t>> pages;
    std::vector<std::string> titles;
    // The handler's query at each callback: the next page's while paging on, none at the end.
    std::vector<bool> query_open;
    // Needs a handler made with new, since the callback deletes it.
    bool destroy_handler = false;

    // The handler takes a plain function, so the log comes back through user. It must stay alive
    // until the last callback has run.
    static void on_results(const mm_queue<workshop_item_details>& results, void* user)
    {
        page_log& log = *static_cast<page_log*>(user);
        std::vector<uint64_t> ids;
        for (const workshop_item_details& d : results)
        {
            ids.push_back(d.published_file_id);
            log.titles.push_back(text_of(d.get_title()));
        }
        log.pages.push_back(ids);
        if (log.handler != nullptr)
        {
            // Read before the possible delete below, as the handler is gone after it.
            log.query_open.push_back(log.handler->query_handle != c_steam_ugc_query_handler::no_query);
            if (log.destroy_handler)
            {
                delete log.handler;
                // Cleared so that a further callback would not reach into the deleted handler.
                log.handler = nullptr;
            }
        }
    }
};

std::vector<size_t> page_sizes(const page_log& log)
{
    std::vector<size_t> sizes;
    for (const auto& page : log.pages)
        sizes.push_back(page.size());
    return sizes;
}

// The environment members are constructed before SetUp runs and restored after TearDown, so the
// layer starts and stops with this user id in place. The fake is a member too and must be
// unregistered before the fixture is destroyed.
class workshop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&fake);
    }
    void TearDown() override
    {
        // Unregistered while the fake still exists, so the layer is not left with a pointer to a
        // destroyed object.
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
    }

    // Runs the layer's callbacks as frames do until the listing has settled.
    static void run_frames(int frames = 10)
    {
        // One round delivers one page, and the longest listing here has three, so ten rounds leave
        // some to spare.
        for (int i = 0; i < frames; ++i)
            steam_api_run_callbacks();
    }

    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_scoped_env user{"TIDEHOLLOW_STEAM_ID", "76561198000000042"};
    fake_workshop fake;
};

} // namespace

TEST_F(workshop, a_listing_arrives_page_by_page_and_every_query_is_released)
{
    struct listing_case
    {
        size_t items;
        // Expected number of kept items in each callback, in order.
        std::vector<size_t> pages;
        // Indices of items that are no ordinary items.
        std::vector<size_t> others = {};
    };
    const listing_case cases[] = {
        {120, {50, 50, 20}},
        // A full last page is followed by an empty one.
        {50, {50, 0}},
        {100, {50, 50, 0}},
        {7, {7}},
        {0, {0}},
        // A page is full by what came back, not by what was kept.
        {60, {49, 10}, {3}},
    };
    for (const listing_case& c : cases)
    {
        SCOPED_TRACE(c.items);
        fake.items.clear();
        fake.queries.clear();
        std::vector<uint64_t> expected_ids;
        for (size_t i = 0; i < c.items; ++i)
        {
            bool other = std::find(c.others.begin(), c.others.end(), i) != c.others.end();
            // In the case of 60 items, index 3 gets type 2. The first page still brings 50 and
            // keeps 49, so a second one is asked for and brings the last 10.
            fake.items.push_back(item(1000 + i, "Vehicle", other ? 2 : 0));
            if (!other)
                expected_ids.push_back(1000 + i);
        }
        c_steam_ugc_query_handler handler;
        page_log log;
        log.handler = &handler;
        ugc_query_parameters parameters;
        handler.send_query(parameters, &page_log::on_results, &log, 1);
        EXPECT_TRUE(log.pages.empty()) << "answers come with the callbacks";
        steam_api_run_callbacks();
        // The answer to the first page sends the query for the second, which waits for the next
        // round and is not handled in this one.
        EXPECT_EQ(log.pages.size(), 1u) << "one page per round";
        run_frames();

        EXPECT_EQ(page_sizes(log), c.pages);
        std::vector<uint64_t> all;
        for (const auto& page : log.pages)
            all.insert(all.end(), page.begin(), page.end());
        // Comparing the joined pages shows that no item is lost, repeated or reordered at a page
        // border.
        EXPECT_EQ(all, expected_ids);
        // With no items there is no title, and front() on an empty vector would be undefined.
        if (c.items > 0)
        {
            EXPECT_EQ(log.titles.front(), "Item 1000");
        }
        // The next page was already asked for during every page but the last.
        std::vector<bool> open(c.pages.size(), true);
        // For pages of 50, 50 and 20 this gives true, true, false. No case has an empty page list,
        // so back() is valid.
        open.back() = false;
        EXPECT_EQ(log.query_open, open);
        EXPECT_EQ(handler.query_handle, c_steam_ugc_query_handler::no_query);
        EXPECT_EQ(steam_ugc_open_query_count(), 0u);

        // The empty last page costs a query as well: 50 items need two. This must hold before the
        // loop, which reads one recorded query per page.
        ASSERT_EQ(fake.queries.size(), c.pages.size());
        for (size_t p = 0; p < fake.queries.size(); ++p)
        {
            const steam_ugc_user_query& q = fake.queries[p];
            EXPECT_EQ(q.page, p + 1);
            // The account id is the low 32 bits of the 64-bit user id: 76561198000000042 becomes
            // 39734314.
            EXPECT_EQ(q.account_id, uint32_t(76561198000000042ull));
            EXPECT_EQ(q.list_type, steam_ugc_list_subscribed);
            EXPECT_EQ(q.matching_type, 0u);
            EXPECT_EQ(q.sort_order, 3u);
            EXPECT_EQ(q.creator_app_id, steam_get_app_id());
            EXPECT_EQ(q.consumer_app_id, steam_get_app_id());
            EXPECT_TRUE(q.required_tags.empty());
        }
    }
}

TEST_F(workshop, required_tags_go_with_the_query_or_filter_the_results_here)
{
    // One matching tag is enough and case does not count: item 1 matches by "mission", item 3 by
    // its capitals, and item 6 despite the empty piece between its commas. Item 2 has neither tag.
    fake.items = {item(1, "Vehicle,mission"), item(2, "Vehicle"), item(3, "ENVIRONMENT MOD"),
                  item(4, "Vehicle, Mission"), item(5, "Mission", 2), item(6, "vehicle,,Environment Mod")};
    for (bool locally : {true, false})
    {
        SCOPED_TRACE(locally ? "locally" : "by the service");
        fake.queries.clear();
        c_steam_ugc_query_handler handler;
        page_log log;
        ugc_query_parameters parameters;
        mm_string* tag = parameters.required_tags.emplace_back();
        *tag = mm_string("Mission");
        *parameters.required_tags.emplace_back() = mm_string("Environment Mod");
        // Switches the listing from the user's subscriptions to the items they published, as the
        // recorded list type shows below.
        parameters.subscribed = 0;
        parameters.filter_locally = locally;
        handler.send_query(parameters, &page_log::on_results, &log, 1);
        run_frames();

        ASSERT_EQ(fake.queries.size(), 1u);
        EXPECT_EQ(fake.queries[0].list_type, steam_ugc_list_published);
        ASSERT_EQ(log.pages.size(), 1u);
        if (locally)
        {
            // When filtering here, the tags are kept back from the query, so the service returns
            // all items and the handler sorts them out.
            EXPECT_TRUE(fake.queries[0].required_tags.empty());
            // Item 4's piece " Mission" keeps its space; item 5 is no ordinary item.
            EXPECT_EQ(log.pages[0], (std::vector<uint64_t>{1, 3, 6}));
        }
        else
        {
            // The tags are passed on in the order they were added.
            EXPECT_EQ(fake.queries[0].required_tags, (std::vector<std::string>{"Mission", "Environment Mod"}));
            // The service matches whole tags, blanks around them left out; the file type
            // still filters here.
            EXPECT_EQ(log.pages[0], (std::vector<uint64_t>{1, 3, 4, 6}));
        }
    }

    c_steam_ugc_query_handler without_tags;
    // An empty list of required tags matches nothing, so match_tags cannot be used to ask whether
    // an untagged query would keep an item.
    EXPECT_FALSE(without_tags.match_tags(mm_string("Mission")));
}

TEST_F(workshop, queries_that_cannot_run_answer_an_empty_list_at_once_and_failed_ones_nothing)
{
    fake.items = {item(1)};
    ugc_query_parameters parameters;
    {
        SCOPED_TRACE("the layer is not running");
        steam_shutdown();
        c_steam_ugc_query_handler handler;
        page_log log;
        handler.send_query(parameters, &page_log::on_results, &log, 1);
        // No callbacks have been run, so the empty page came from within send_query itself.
        EXPECT_EQ(page_sizes(log), std::vector<size_t>{0});
        EXPECT_EQ(handler.query_handle, c_steam_ugc_query_handler::no_query);
        // Started again for the next block and for the shutdown in TearDown.
        ASSERT_TRUE(steam_api_init());
    }
    {
        SCOPED_TRACE("the service reports a failure");
        fake.query_result = steam_result_fail;
        c_steam_ugc_query_handler handler;
        page_log log;
        handler.send_query(parameters, &page_log::on_results, &log, 1);
        run_frames();
        // A failed query gives no callback at all, unlike the empty page above, so a caller
        // waiting for one has to be ready for silence.
        EXPECT_TRUE(log.pages.empty());
        EXPECT_EQ(handler.query_handle, c_steam_ugc_query_handler::no_query);
        EXPECT_EQ(steam_ugc_open_query_count(), 0u);
    }
}

TEST_F(workshop, a_handler_sent_again_or_destroyed_leaves_no_query_behind)
{
    for (uint64_t i = 0; i < 120; ++i)
        fake.items.push_back(item(i));
    ugc_query_parameters parameters;
    {
        SCOPED_TRACE("destroyed by its own callback while the next page is asked for");
        page_log log;
        // Allocated with new because the callback deletes it while the handler is still in the
        // middle of delivering the page.
        log.handler = new c_steam_ugc_query_handler;
        log.destroy_handler = true;
        log.handler->send_query(parameters, &page_log::on_results, &log, 1);
        run_frames();
        // Of 120 items the first 50 arrive. The query for page 2 is already open by then and has
        // to be released by the destructor.
        EXPECT_EQ(page_sizes(log), std::vector<size_t>{50});
        EXPECT_EQ(steam_ugc_open_query_count(), 0u);
    }
    {
        SCOPED_TRACE("sent again before the answer");
        c_steam_ugc_query_handler handler;
        page_log log;
        handler.send_query(parameters, &page_log::on_results, &log, 1);
        // Starts at page 3, which holds the last 20 of the 120 items. The query for page 1 is
        // given up here, so one stays open and not two.
        handler.send_query(parameters, &page_log::on_results, &log, 3);
        EXPECT_EQ(steam_ugc_open_query_count(), 1u);
        run_frames();
        // Only the second listing, from page 3.
        EXPECT_EQ(page_sizes(log), std::vector<size_t>{20});
        EXPECT_EQ(steam_ugc_open_query_count(), 0u);
    }
}

TEST_F(workshop, result_texts_stop_at_their_field_even_without_a_terminator)
{
    workshop_item_details details;
    // Fills the whole field and leaves no room for a zero, so a getter that ran to a terminator
    // would read on into the next member.
    std::memset(details.title, 'x', sizeof details.title);
    std::memset(details.tags, 't', sizeof details.tags);
    std::strcpy(details.description, "short");
    EXPECT_EQ(text_of(details.get_title()), std::string(sizeof details.title, 'x'));
    EXPECT_EQ(text_of(details.get_tags()), std::string(sizeof details.tags, 't'));
    EXPECT_EQ(text_of(details.get_description()), "short");

    // Texts longer than their field arrive cut, terminated.
    steam_workshop_item long_item = item(9);
    long_item.title = std::string(500, 'T');
    fake.items = {long_item};
    c_steam_ugc_query_handler handler;
    page_log log;
    // The parameters are a temporary that is gone before the callbacks run, so the handler cannot
    // rely on them after this call.
    handler.send_query(ugc_query_parameters(), &page_log::on_results, &log, 1);
    run_frames();
    ASSERT_EQ(log.titles.size(), 1u);
    // Of the 500 characters 128 arrive.
    EXPECT_EQ(log.titles[0], std::string(128, 'T'));
}

TEST_F(workshop, install_state_and_folder)
{
    fake.installed[7] = {4096, "/workshop/content/7", 1700000000};
    // 600 characters outgrow the buffer: 511 of them fit beside the terminator.
    fake.installed[8] = {1, std::string(600, 'f'), 2};
    EXPECT_TRUE(workshop_item_is_installed(7));
    EXPECT_FALSE(workshop_item_is_installed(9));

    // Starting from 99 shows that both values are really written by the call.
    uint64_t size = 99;
    uint32_t stamp = 99;
    EXPECT_EQ(text_of(workshop_item_get_install_folder(7, size, stamp)), "/workshop/content/7");
    EXPECT_EQ(size, 4096u);
    EXPECT_EQ(stamp, 1700000000u);
    // The folder is read through a buffer of 512 bytes.
    EXPECT_EQ(text_of(workshop_item_get_install_folder(8, size, stamp)), std::string(511, 'f'));
    EXPECT_EQ(text_of(workshop_item_get_install_folder(9, size, stamp)), "");
    // The previous call left 1 and 2 here, so the zeros prove that an item that is not installed
    // resets both outputs.
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(stamp, 0u);
}

TEST_F(workshop, an_update_sets_what_it_has_and_its_answer_reaches_the_request)
{
    struct update_case
    {
        const char* description;
        bool is_public;
    };
    // The two cases change the description and the visibility together: empty and public, then
    // filled and not public.
    for (const update_case& c : {update_case{"", true}, update_case{"A boat.", false}})
    {
        SCOPED_TRACE(c.description);
        fake.updates.clear();
        workshop_item_update_request update;
        update.published_file_id = 555;
        update.title = mm_string("Boat");
        update.description = mm_string(c.description);
        *update.tags.emplace_back() = mm_string("Vehicle");
        *update.tags.emplace_back() = mm_string("Sea");
        update.content_folder = mm_string("/tmp/staging");
        update.preview_file = mm_string("/tmp/staging/preview.png");
        update.change_note = mm_string("Updated Boat.");
        update.is_public = c.is_public;
        // The answer is written into this object later, so it has to stay alive until the
        // callbacks have run.
        mm_api_steam::workshop_upload_item_request request;
        workshop_submit_item_update(update, request);
        // The handle is there as soon as the call returns, while completed waits for the
        // callbacks.
        EXPECT_NE(request.update_handle, steam_ugc_update_invalid);
        EXPECT_FALSE(request.completed);
        steam_api_run_callbacks();
        EXPECT_TRUE(request.completed);
        EXPECT_FALSE(request.io_failure);
        EXPECT_EQ(request.result, steam_result_ok);
        EXPECT_EQ(request.published_file_id, 555u);

        ASSERT_EQ(fake.updates.size(), 1u);
        const steam_ugc_item_update& u = fake.updates[0];
        EXPECT_EQ(u.app_id, steam_get_app_id());
        EXPECT_EQ(u.published_file_id, 555u);
        EXPECT_EQ(u.title, "Boat");
        // An empty description is never set, so the item keeps its own.
        EXPECT_EQ(u.description.has_value(), c.description[0] != '\0');
        if (u.description)
        {
            EXPECT_EQ(*u.description, c.description);
        }
        EXPECT_EQ(u.visibility, c.is_public ? 0 : 2);
        EXPECT_EQ(u.tags, (std::vector<std::string>{"Vehicle", "Sea"}));
        EXPECT_EQ(u.content_folder, "/tmp/staging");
        EXPECT_EQ(u.preview_file, "/tmp/staging/preview.png");
        EXPECT_EQ(u.change_note, "Updated Boat.");
    }

    // A request dropped before its answer is not told.
    {
        workshop_item_update_request update;
        // Made with new so that it can be destroyed between the submit and its answer. The round
        // of callbacks that follows must then not write to it.
        auto* request = new mm_api_steam::workshop_upload_item_request;
        workshop_submit_item_update(update, *request);
        delete request;
        steam_api_run_callbacks();
    }

    // Without the layer there is no answer to wait for: the request fails at once.
    steam_shutdown();
    mm_api_steam::workshop_upload_item_request request;
    workshop_submit_item_update(workshop_item_update_request(), request);
    // Completed without a round of callbacks, so the failure was set by the submit call itself.
    EXPECT_TRUE(request.completed);
    EXPECT_EQ(request.result, steam_result_fail);
}

TEST_F(workshop, the_stand_in_answers_an_empty_page_no_install_and_a_failed_update)
{
    // Takes the fixture's fake away, so the layer answers by itself.
    steam_workshop_set_backend(nullptr);
    c_steam_ugc_query_handler handler;
    page_log log;
    handler.send_query(ugc_query_parameters(), &page_log::on_results, &log, 1);
    run_frames();
    // This counts as an answer with no items, not as a failure: the callback runs once.
    EXPECT_EQ(page_sizes(log), std::vector<size_t>{0});

    EXPECT_FALSE(workshop_item_is_installed(1));
    uint64_t size = 1;
    uint32_t stamp = 1;
    EXPECT_EQ(text_of(workshop_item_get_install_folder(1, size, stamp)), "");

    workshop_item_update_request update;
    update.title = mm_string("Boat");
    mm_api_steam::workshop_upload_item_request request;
    workshop_submit_item_update(update, request);
    steam_api_run_callbacks();
    // completed means answered, not successful; the result has to be read as well.
    EXPECT_TRUE(request.completed);
    EXPECT_EQ(request.result, steam_result_fail);
}

TEST_F(workshop, a_creation_or_an_update_is_answered_as_the_back_end_delivers_it)
{
    struct delivery_case
    {
        steam_ugc_delivery delivery;
        bool completed;
        bool io_failure;
    };
    // An I/O failure still completes the request, with io_failure set. An answer held back leaves
    // both flags untouched.
    const delivery_case cases[] = {
        {steam_ugc_delivery::answered, true, false},
        {steam_ugc_delivery::io_failure, true, true},
        {steam_ugc_delivery::held_back, false, false},
    };
    for (const delivery_case& c : cases)
    {
        SCOPED_TRACE(int(c.delivery));
        // The delivery under test goes to creation while submitting stays on answered, and below
        // the two are exchanged. A call that asked for the other's setting would then fail a case.
        fake.create_delivery = c.delivery;
        fake.submit_delivery = steam_ugc_delivery::answered;
        mm_api_steam::workshop_create_item_request created;
        workshop_create_item(created);
        // Three rounds give a held back answer several chances to slip through.
        run_frames(3);
        EXPECT_EQ(created.completed, c.completed);
        EXPECT_EQ(created.io_failure, c.io_failure);
        // On an I/O failure the result is still steam_result_ok, so it says nothing about success
        // unless io_failure is checked too. Without an answer it stays 0.
        EXPECT_EQ(created.result, c.completed ? steam_result_ok : 0);

        // Each call asks for its own kind of answer.
        fake.create_delivery = steam_ugc_delivery::answered;
        fake.submit_delivery = c.delivery;
        workshop_item_update_request update;
        update.published_file_id = 9;
        mm_api_steam::workshop_upload_item_request submitted;
        workshop_submit_item_update(update, submitted);
        run_frames(3);
        EXPECT_EQ(submitted.completed, c.completed);
        EXPECT_EQ(submitted.io_failure, c.io_failure);
    }
}
