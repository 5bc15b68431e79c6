#pragma once
// The user's screenshots (on "GUI"): the screen is saved as a PNG under a time-stamped name,
// offered to other apps on Android, and the saved path is shown in a flash message. Started by
// the toolbar's screenshot button and the central tool menu; a request while one runs is dropped.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

class GUI_CONTROLLER;

class GUI_SCREENSHOT : public platform::Component {
  public:
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    bool creatingSS = false;

    void onCreate() override;

    void SCREENSHOT();
    platform::Routine SCREENSHOT_CORR();
    platform::Routine ANDROID_Screenshot(std::string fileId);
    platform::Routine PostMSG(std::string FullPath);

    // "Kestrova_" + the local clock's tick count.
    static std::string FileId();
    // Where the file goes: the data folder on Android, elsewhere the data folder with every
    // "/Assets" and then every "\Assets" removed.
    static std::string SaveFolder();
};
