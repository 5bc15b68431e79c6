#pragma once
// The undo history as far as loads record into it: each state is a composition document text,
// marked as a new environment or as a change of the current one.
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <functional>
#include <string>
#include <vector>

class STATER_Script : public platform::Component {
  public:
    struct State {
        std::string document;
        bool newEnvironment = false;
    };
    std::vector<State> states;
    // Makes the document of the current scene; set by the composition loader.
    std::function<std::string()> CopyStage;
    // Snapshots asked for, recorded or not.
    int Requested = 0;

    // Records the current scene now. Nothing without CopyStage.
    void AddState(bool newEnvironment = false);
    // The same as a routine that ends one frame later (the recording of the scene before a load).
    platform::Routine AddState_CORR(bool newEnvironment);
};
