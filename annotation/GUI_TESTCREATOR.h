#pragma once
// The quiz creator (on "GUI"): builds a quiz from the labels of the scene. So far only the
// step-wise routine the toolbar starts, which ends at once.
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class GUI_TESTCREATOR : public platform::Component {
  public:
    int EnvironmentsCreated = 0; // routines started so far

    platform::Routine CreateTestEnvironment();
};
