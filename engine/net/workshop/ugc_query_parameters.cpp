/*
 * Copies one set of query parameters into another; copying onto itself changes nothing.
 */
#include "engine/net/workshop/ugc_query_parameters.h"

void ugc_query_parameters::assign(const ugc_query_parameters& source)
{
    if (this == &source)
        return;
    required_tags = source.required_tags;
    subscribed = source.subscribed;
    filter_locally = source.filter_locally;
}
