// Long seeded tests cut into shards, one test case each, that ctest runs
// side by side, so that no one case runs long on a busy machine: the
// generators' files, the soak's ticks and chooser cycles.
#ifndef KELVORAN_TESTS_SUPPORT_SHARDS_H
#define KELVORAN_TESTS_SUPPORT_SHARDS_H

// The part first (included) to end (not) of shard s, of count items in all
// cut into this many shards: in order, as even as whole items allow, every
// item in exactly one shard.
struct shard_part_struct {
    int first, end;
};
inline shard_part_struct part_of_shard(int shard, int shards, int count)
{
    return {count * shard / shards, count * (shard + 1) / shards};
}

#endif
