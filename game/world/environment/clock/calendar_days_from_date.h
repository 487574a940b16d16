#pragma once

#include <cstdint>

// The day number of a date (months from 1) in the proleptic Gregorian calendar, 1 January of
// year 1 being day 1.
int32_t calendar_days_from_date(int32_t year, int32_t month, int32_t day);
