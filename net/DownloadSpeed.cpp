/*
 * Blends one measured transfer into a speed estimate that the caller keeps.
 */
#include "net/DownloadSpeed.h"

namespace KES::ENLACER_lib {

float NextAverageSpeed(float average, double length, float seconds, float minimumBytes) {
    // The negated test also turns away a NaN time.
    if (length <= minimumBytes || !(seconds > 0)) return average;
    const double speed = length / seconds;
    if (average == 0) return static_cast<float>(speed);
    // An estimate of 100 and 600 bytes in 2 seconds (300) give 200.
    return static_cast<float>((average + speed) * 0.5);
}

} // namespace KES::ENLACER_lib
