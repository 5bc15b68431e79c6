#pragma once
// Fresh drawing state for tests: no shader globals, default ambient light, no queued
// screenshots, the screen as the read-back target. Contexts and their GPU copies are not touched.
namespace platform {

void resetGraphics();

} // namespace platform
