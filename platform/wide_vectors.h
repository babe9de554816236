// Functions that move many bytes are built twice on x86-64, for processors
// with 32-byte vectors and for the rest; the loader picks one.
#pragma once

#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define KAVOST_WIDE_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define KAVOST_WIDE_VECTORS
#endif
