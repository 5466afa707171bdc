#pragma once
// Small fixtures for the skip computations' tests: archives in memory and a progress recorder.
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "platform/core/lottery.h"
#include "support/random_archive.h"
#include "platform/core/progress.h"
#include "statistics/recording_progress.h"

namespace kp::skips::test {

using kp::test::Archive;
using kp::test::randomArchive;
using kp::test::RecordingProgress;

}  // namespace kp::skips::test
