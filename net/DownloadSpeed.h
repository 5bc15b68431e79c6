#pragma once
// The running estimate of the download speed, in bytes per second.
namespace KES::ENLACER_lib {

// The estimate after a transfer of `length` bytes that took `seconds`: unchanged when the
// payload is not above `minimumBytes`, or when the time is 0 or below (a transfer that ended
// before it was timed says nothing about the speed); else the mean of the estimate and this
// transfer's speed (its own speed when the estimate is still 0). Never fails.
float NextAverageSpeed(float average, double length, float seconds, float minimumBytes);

} // namespace KES::ENLACER_lib
