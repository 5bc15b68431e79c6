#pragma once
// 2D image planes waiting in the loading list: finding them by image id and showing a picture
// (a texture or a movie) on one, its width fitted to the picture's sides.
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}
namespace KES {
class ObjDat;
}

namespace KES::IMAGEPLANE_lib {

// The scene records of the loading list, up to its first empty slot, whose image id is `id`.
std::vector<std::shared_ptr<ObjDat>> InLoadingWithImage(const std::string& id);
// Puts the picture on the plane's material as "_MainTex" with a grey tint, divides the plane's
// x scale by height / width (both logged) and switches its renderer on. A picture without area
// changes nothing and gives false (an error logged), so the plane never gets an infinite width.
bool ShowPicture(ObjDat& OD, const std::shared_ptr<platform::Texture>& picture, int width, int height);
// Finishes a plane with its picture: shown as above, put under "CUERPO_2DVIEWER", placed beside
// the middle picture by its name ("IMG2D_PRE" / "IMG2D_0" / "IMG2D_POST") and moved from the
// loading list to the in-play list. False (the plane left waiting) when the picture has no area.
bool FinishPlane(const std::shared_ptr<ObjDat>& OD, const std::shared_ptr<platform::Texture>& picture);

} // namespace KES::IMAGEPLANE_lib
