#pragma once
// A quiz on a labelled ball: the pick scene's camera with the orbit camera, zoom, scene driver
// and quiz state, the labels controller, and the GUI object with the shell, the quiz windows and
// the quiz starter; frames run the whole loop with a recording GUI, and sounds go to one source.
#include "LabelSceneFixture.h"

#include "annotation/GUI_TESTCREATOR.h"
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "platform/gui/GuiContext.h"
#include "platform/scene/FrameLoop.h"

#include <memory>
#include <string>

class GUI_BAR;
class GUI_CONTROLLER;
class GUI_EXTENSION;
class MouseOrbit;
namespace platform {
class AudioSource;
}

namespace atlas::test {

class QuizFixture : public LabelSceneFixture {
  protected:
    void SetUp() override;
    void TearDown() override;
    void Frame();
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // A label named `text` anchored on the ball under pixel (x, y); on the far side when hidden.
    KES::LABELS_lib::LabelPtr Add(const std::string& text, float x, float y = 540, bool hidden = false);
    // Starts the quiz as the toolbar does and runs until the first question is asked.
    void StartQuiz();
    // The name of the clip the sound source last played; empty when none.
    std::string ClipPlayed() const;
    // A fresh sound source, so that the next sound is not dropped as an overlap.
    void NewSoundSource();

    std::unique_ptr<platform::GuiContext> gui;
    platform::FrameLoop loop;
    TEST_Script* quiz = nullptr;
    LABELS_Script* labels = nullptr;
    MouseOrbit* orbit = nullptr;
    GUI_CONTROLLER* controller = nullptr;
    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* panels = nullptr;
    GUI_TESTCREATOR* creator = nullptr;
    int made = 0;
};

} // namespace atlas::test
