/*
 * Gives mm_platform_api a second, concrete name without adding state or behaviour.
 */
#pragma once

#include "engine/platform/mm_platform_api.h"

class mm_platform : public mm_platform_api
{
};
