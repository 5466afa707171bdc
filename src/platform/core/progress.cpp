/*
 * Keeps one unowned pointer to the progress bar that long computations report to.
 */
#include "platform/core/progress.h"

namespace kp {
namespace {
MemoryProgress builtIn;
Progress* current = &builtIn;
}  // namespace

Progress& progress() { return *current; }
void setProgress(Progress* p) { current = p ? p : &builtIn; }

}  // namespace kp
