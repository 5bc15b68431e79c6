#pragma once
// A 2D image plane made at start (--image2d): "IMG2D_0" in the loading list, its scene record
// shared by its AsignadorDeInformacion and its IMGStarter, and the builder started.
#include <string>

namespace atlas {

// Starts the scene first. An empty id still builds the plane; its task item ends with an error.
void StartImage2D(const std::string& imageId);

} // namespace atlas
