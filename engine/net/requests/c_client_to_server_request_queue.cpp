/*
 * Collects requests from pushing threads under a lock, then passes them on by moving them to
 * another queue or streaming them as a message list.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"

#include "engine/net/requests/client_to_server_request_catalogue.h"
#include "engine/net/transport/serialise_message_list.h"

void c_client_to_server_request_queue::push(c_client_to_server_request* request)
{
    if (request == nullptr)
        return;
    mm_ticket_lock_guard guard(&lock);
    requests.push_back_owned(request);
}

void c_client_to_server_request_queue::take_all(mm_queue_owned<c_client_to_server_request>& out)
{
    mm_ticket_lock_guard guard(&lock);
    // Taking index 0 each time keeps push order and hands ownership over one by one.
    while (!requests.empty())
        out.push_back_owned(requests.take_at(0));
}

void c_client_to_server_request_queue::serialise(mm_stream& stream)
{
    serialise_message_list(stream, requests, &client_to_server_request_create);
}
