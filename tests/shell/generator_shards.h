// The seeded generators of pictures and datafiles are cut into shards, one
// test case each, that ctest runs side by side: no one case runs long on a
// busy machine, under the sanitizers or valgrind.  Every file is drawn from
// a stream of its own, seeded by its generator's seed and its number, so a
// shard makes its files without making the ones before them, and the files
// are the same however the shards are run.
#ifndef KELVORAN_TESTS_SHELL_GENERATOR_SHARDS_H
#define KELVORAN_TESTS_SHELL_GENERATOR_SHARDS_H

#include <cstdint>
#include <random>

#include "tests/support/shards.h"

// Set by tests/CMakeLists.txt, which runs each shard under valgrind too:
// the BMP and TGA generators' shards, and the datafile generator's (whose
// files take longest).
const int picture_shards = KELVORAN_PICTURE_SHARDS;
const int datafile_shards = KELVORAN_DATAFILE_SHARDS;

// The stream file n of the generator of this seed is drawn from.
inline std::mt19937 file_stream(uint32_t seed, int n)
{
    std::seed_seq s{seed, (uint32_t)n};
    return std::mt19937(s);
}

#endif
