#pragma once
// The seeded data root that this build tree's tests share, made once per test run instead of by
// every suite: the CTest fixture "seed_for_tests" makes it afresh at the start of a run (tests
// of the binaries that need it wait for it), and a test binary run alone makes it on first use
// when it is missing. It is seeded from the repository's assets/seed with the tests' own keys
// (TestSettings.h); videos and pictures come from a media cache kept in the build tree, so
// ffmpeg runs only when that cache lacks something. Several processes may ask at once: a lock
// file lets one seed while the others wait (within a deadline). Tests only read the shared
// root; a test that writes serves a copy or seeds a root of its own.
#include <filesystem>

#include "server/Seed.h"

namespace testkit {

// The shared root (seeding it first when it is missing). Throws server::SeedError saying why
// it could not be made.
const std::filesystem::path& shared_seed_root();
// Makes the shared root afresh (what the fixture runs).
void reseed_shared_root();
// The build tree's media cache, filled by the seeds (ffmpeg's work, kept between runs).
std::filesystem::path shared_media_cache();
// Copies the media cache, whole once the shared root is made, to `folder` (created with its
// parents): a seed of a test's own with that cache runs no ffmpeg.
void copy_shared_media_to(const std::filesystem::path& folder);
// Copies the shared root, made first when it is missing, to `folder` (created with its
// parents): a data root of a test's own that it may write to.
void copy_shared_seed_to(const std::filesystem::path& folder);
// Options for a seed of `data_root`: the repository's seed, the tests' own keys, addresses of
// the fallback videos on the serving server itself, and the shared media cache.
server::SeedOptions seed_options(const std::filesystem::path& data_root);

}  // namespace testkit
