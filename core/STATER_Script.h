#pragma once
// The undo history: up to 50 snapshots of the scene, each a whole composition document, with
// undo and redo through the composition loader. The newest snapshot taken while dissecting is
// also kept in the settings store so that the next start can restore the last scene.
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <functional>
#include <string>
#include <vector>

class STATER_Script : public platform::Component {
  public:
    static constexpr int MaxStates = 50;

    struct State {
        std::string document;
        // The snapshot marks a point where a whole composition replaced the scene.
        bool states_IsNewEnviroment = false;
    };
    // Oldest first; entries after `pos` are the redo entries.
    std::vector<State> states;
    // The snapshot the scene shows now; -1 while the history is empty.
    int pos = -1;
    // Makes the document of the current scene; set by the composition loader.
    std::function<std::string()> CopyStage;
    // Snapshots asked for, recorded or not.
    int Requested = 0;
    // The load that the last undo or redo started.
    platform::RoutineHandle Restoring;

    void onCreate() override;
    void Reset();

    // Records the current scene now. Nothing without CopyStage.
    void AddState(bool IsNewEnvironment = false);
    // The same as a routine that ends one frame later (the recording of the scene before a load).
    platform::Routine AddState_CORR(bool IsNewEnvironment);

    // Undo and redo: start loading the neighbouring snapshot. Refused while a composition is
    // loading and at the ends of the history. A snapshot that cannot be read is passed over.
    void PrevState();
    void NextState();
    bool CanUndo() const { return pos > 0; }
    bool CanRedo() const { return pos < static_cast<int>(states.size()) - 1; }

  private:
    bool Loading() const;
    // Starts the load of entry `index`; false, with a log line, when its document is unreadable.
    bool Restore(int index, const char* direction);
    void StoreLastState(const std::string& document);
};
