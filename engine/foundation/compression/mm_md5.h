#pragma once

#include <cstddef>
#include <cstdint>

// The MD5 digest (RFC 1321) of `length` bytes into `out`. A pure function: digests on
// different threads run in parallel.
void md5_compute(const void* data, size_t length, uint8_t out[16]);
