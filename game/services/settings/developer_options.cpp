/*
 * Holds the one shared record, built on the first call.
 */
#include "game/services/settings/developer_options.h"

developer_options& developer_options_get()
{
    static developer_options options;
    return options;
}
