// The quiz on a labelled ball: scoring answers with their sounds, the view restore to the saved
// whole-degree view before the next question, the choice of questions among the visible
// unanswered labels, and the end of the quiz.
#include "QuizFixture.h"

#include "composition/COMPS_Script.h"
#include "core/GV.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

using atlas::test::QuizFixture;
using KES::LABELS_lib::LabelPtr;

// Asked() looks the label up anew at every call, so its result changes as soon as the quiz picks
// its next question. A test that needs the label it has just answered must keep its own copy.
class Quiz : public QuizFixture {
  protected:
    KES::GV_packs::ACT& Act() { return KES::GV::get().STAGEs.main.ACT; }
    LabelPtr Asked() { return quiz->QuestionedLabel(); }
    // Answers with the asked label and runs until the next question or the results.
    void AnswerAsked() {
        // The copy is taken before the frames run, because they move the quiz on. ASSERT_TRUE
        // returns from this helper only: with no label asked the failure is recorded, but the
        // calling test still goes on to its next line.
        const LabelPtr asked = Asked();
        ASSERT_TRUE(asked);
        labels->OnLabelClick(asked);
        // Eight frames are enough when the view was left alone after the start. The view test
        // turns, moves and zooms away first and allows up to 40.
        Frames(8);
    }
};

// Right and wrong are decided by text as well as by identity: clicking the second "Talus" scores
// as right although the first one was asked. The mark goes on the label that was clicked.
TEST_F(Quiz, AnAnswerIsRightForTheAskedLabelOrOneWithItsTextAndSoundsSo) {
    struct Case {
        const char* name;
        int answer; // index of the label clicked, -1 for the asked one
        bool right;
    };
    const Case cases[] = {
        {"the asked label", -1, true}, {"its copy with the same text", 0, true}, {"another label", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest sets the fixture up once per test, not per case, so each case rebuilds it by hand.
        // Otherwise the labels and counters of one case would carry over into the next. The last
        // SetUp is matched by gtest's own TearDown.
        TearDown();
        SetUp();
        const auto copyA = Add("Talus", 900), copyB = Add("Talus", 1020), other = Add("Navicular", 960, 600);
        StartQuiz();
        // The start may have chosen any of the three labels. Index 0 is the first one added,
        // copyA, so from here on the asked label is known.
        quiz->CurrentLabelIndex = 0;
        // An answer of -1 clicks copyA itself, 0 clicks its twin copyB and 1 clicks the label with
        // another text.
        const LabelPtr clicked = c.answer == -1 ? copyA : c.answer == 0 ? copyB : other;
        labels->OnLabelClick(clicked);
        EXPECT_TRUE(clicked->answered);
        EXPECT_EQ(clicked->answer_correct, c.right);
        EXPECT_EQ(quiz->AnsweredLabels, 1);
        EXPECT_EQ(quiz->AnsweredCorrect, c.right ? 1 : 0);
        EXPECT_EQ(ClipPlayed(), c.right ? "sx_correct" : "sx_wrong");
    }
}

// Three labels occupy the indices 0 to 2, so -1, 3 and 250 all name no question: before the range,
// just past it and far past it.
TEST_F(Quiz, AnAnswerWithNoAskedLabelChangesNothing) {
    const auto a = Add("Talus", 900), b = Add("Navicular", 1000), c = Add("Cuboid", 960, 600);
    StartQuiz();
    for (int index : {-1, 3, 250}) {
        SCOPED_TRACE(index);
        quiz->CurrentLabelIndex = index;
        // Each round gets a new sound source, so a clip from an earlier round cannot pass for one
        // played by this round's answers.
        NewSoundSource();
        labels->OnLabelClick(a);
        // The answer is also given directly, without the click handler, so the check for an asked
        // label has to hold on both ways in.
        quiz->Comprobar_Respuesta(b);
        EXPECT_FALSE(a->answered || b->answered);
        EXPECT_EQ(quiz->AnsweredLabels, 0);
        EXPECT_EQ(quiz->AnsweredCorrect, 0);
        EXPECT_EQ(ClipPlayed(), "");
    }
    (void)c;
}

// The start saves the angles cut towards zero: 37.9 becomes 37 and -12.6 becomes -12, where
// rounding would give 38 and -13. The view goes back to these whole degrees, not to the exact
// angles the user had.
TEST_F(Quiz, AfterAnAnswerTheViewReturnsToTheSavedWholeDegreesBeforeTheNextQuestion) {
    Add("Talus", 940);
    Add("Navicular", 980);
    Add("Cuboid", 960, 560);
    orbit->CurrentXY = orbit->RealXY = {37.9f, -12.6f};
    orbit->RefreshCamLocation();
    const glm::vec3 target{0.05f, -0.02f, 0.0f};
    Camara().CameraTargetRealPos = target;
    // The target is held both as a value on the camera and as the position of a scene object. Both
    // are set, so that they agree when the quiz saves the view.
    platform::Scene::current().find("CAMARATARGET")->transform.position = target;
    StartQuiz();
    EXPECT_EQ(quiz->CamX, 37);
    EXPECT_EQ(quiz->CamY, -12);
    ASSERT_NE(quiz->CurrentLabelIndex, -1);
    // The user turns, moves and zooms away, then answers.
    orbit->CurrentXY = orbit->RealXY = {80, 30};
    Camara().CameraTargetRealPos = {1, 1, 0};
    Camara().CurrentOrthoSize = 3.5f;
    // A changed index is the sign that the next question was chosen. The loop below stops on that
    // frame, or after 40 frames if none comes.
    const int before = quiz->CurrentLabelIndex;
    labels->OnLabelClick(Asked());
    bool askedWhileMoving = false;
    for (int i = 0; i < 40 && quiz->CurrentLabelIndex == before; ++i) {
        Frame();
        // The movement flags are read in the very frame in which the index changed. Read any
        // later, they could have dropped in the meantime and hidden a question asked too early.
        const auto& AA = Act().AA;
        if (quiz->CurrentLabelIndex != before && (AA.orbitando || AA.moviendo_CameraTarget))
            askedWhileMoving = true;
    }
    // Needed beside the next check, which would also pass if the loop ran out without a new
    // question.
    EXPECT_NE(quiz->CurrentLabelIndex, before);
    EXPECT_FALSE(askedWhileMoving);
    EXPECT_EQ(orbit->CurrentXY, glm::vec2(37, -12));
    EXPECT_EQ(Camara().CameraTargetRealPos, target);
    // The size is compared within 0.3 percent, that is 2.0 give or take 0.006, while the angles
    // and the target must match exactly.
    EXPECT_NEAR(Camara().CurrentOrthoSize, 2.0f, 2.0f * 0.003f);
}

// The total counts seen labels only, so the third label is there to satisfy the starter, which
// refuses two, and is never asked. After one answer 1 is below 2 and a question follows; after the
// second, 2 of 2 ends the quiz.
TEST_F(Quiz, ThreeLabelsOfWhichTwoAreSeenEndAfterTwoAnswers) {
    Add("Talus", 900);
    Add("Navicular", 1000);
    const auto hidden = Add("Cuboid", 960, 600, true);
    platform::LogCapture log;
    StartQuiz();
    EXPECT_EQ(quiz->TotalVisibleLabels, 2);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "TEST_Script.CurrentLabelIndex "), 1);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::initializring_test);
    EXPECT_EQ(bar->Get_EasyIF(), &panels->IF_EXT_TEST_easy_FindPoint);
    AnswerAsked();
    // The line gives the answers so far, then the labels seen.
    EXPECT_TRUE(log.contains("1    2"));
    EXPECT_NE(quiz->CurrentLabelIndex, -1);
    AnswerAsked();
    EXPECT_TRUE(log.contains("2    2"));
    EXPECT_EQ(log.count(platform::LogLevel::Message, "FIN DEL TEST"), 1);
    EXPECT_EQ(quiz->CurrentLabelIndex, -1);
    EXPECT_FALSE(hidden->answered);
    EXPECT_EQ(bar->Get_EasyIF(), &panels->IF_EXT_TEST_easy_WrongAnswers);
}

// The seen total is counted again for each question, while given answers are kept. Here 3 labels
// are seen and one is answered, then that one hides and the total drops to 2. The next answer
// makes 2 of 2, so the quiz ends with one seen label never asked.
TEST_F(Quiz, ALabelAnsweredWhileSeenStillCountsWhenItHides) {
    Add("Talus", 900);
    Add("Navicular", 1000);
    Add("Cuboid", 960, 600);
    StartQuiz();
    EXPECT_EQ(quiz->TotalVisibleLabels, 3);
    const LabelPtr first = Asked();
    AnswerAsked();
    // Its anchor now lies on the far side: two labels are seen, one of them answered.
    first->multiple_surface_POINTARRAY[0]->V.z = -first->multiple_surface_POINTARRAY[0]->V.z;
    first->WorldPosition.z = -first->WorldPosition.z;
    // This answers the question that was chosen before the label was turned away; the new total
    // shows only when the quiz looks for the one after it.
    AnswerAsked();
    EXPECT_EQ(quiz->TotalVisibleLabels, 2);
    EXPECT_EQ(quiz->AnsweredLabels, 2);
    EXPECT_EQ(quiz->CurrentLabelIndex, -1) << "two answers end a quiz of two seen labels";
}

// One label in 200 is a hard target for random picking: even 500 blind draws would miss it about 8
// times in 100, (199/200)^500. The test therefore demands a hit for each of twenty seeds.
TEST_F(Quiz, TheOneAskableLabelAmongTwoHundredIsAlwaysAsked) {
    auto& list = *KES::GV::get().STAGEs.main.LABELs.selectedLL;
    for (int i = 0; i < 200; ++i)
        Add("L" + std::to_string(i), 860 + static_cast<float>(i % 20) * 10,
            490 + static_cast<float>(i / 20) * 10);
    ASSERT_EQ(list.count, 200);
    // StartQuiz is not called here, so visibility has to be worked out by hand before the search
    // can count seen labels.
    labels->Comprobar_visibilidad_del_labels(false);
    const int open = 137;
    for (int i = 0; i < 200; ++i)
        list.Labels[static_cast<std::size_t>(i)]->answered = i != open;
    // Kept in step with the flags set above, and one below the 200 seen labels, so the search
    // still has a question to find.
    quiz->AnsweredLabels = 199;
    platform::LogCapture log;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make a failing run repeatable, and the message names the seed.
        platform::Random::seed(seed);
        quiz->Find_Next_LabelIndex();
        ASSERT_EQ(quiz->TotalVisibleLabels, 200);
        EXPECT_EQ(quiz->CurrentLabelIndex, open) << seed;
    }
    EXPECT_FALSE(log.contains("NO SE ENCUENTRA"));
    // With none askable the line is written and nothing is asked.
    list.Labels[open]->answered = true;
    // All 200 labels are now flagged as answered, but the counter is set well below the total. The
    // quiz therefore does not count as finished, and the search runs until it gives up.
    quiz->AnsweredLabels = 150;
    quiz->Find_Next_LabelIndex();
    EXPECT_TRUE(log.contains("NO SE ENCUENTRA NINGUNA LABEL VISIBLE ACEPTABLE  (Try 500)"));
    EXPECT_EQ(quiz->CurrentLabelIndex, -1);
}

// A line break becomes one space, and "\r\n" gives one as well, not two. Three spaces come out as
// two: a pair shrinks to one space, and the result is not shrunk again.
TEST_F(Quiz, TheTextsArePutOnOneLineForTheQuizWindows) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"Os\ncalcis", "Os calcis"}, {"Os\r\ncalcis", "Os calcis"}, {"Os   calcis", "Os  calcis"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const auto label = Add(c.in, 960);
        quiz->WrapLabels();
        EXPECT_EQ(label->texto.TransMsg, c.out);
        // The label is taken out again so that the next case starts with an empty list.
        KES::GV::get().STAGEs.main.LABELs.selectedLL->Delete_Label_From_List(*label);
    }
}

// The toolbar goes by the labels actually drawn, so visibility is worked out and frames are run
// before each press. Two drawn labels leave the program in dissection; the third lets the quiz
// start.
TEST_F(Quiz, TheToolbarStartsTheQuizOnlyOnMoreThanTwoDrawnLabels) {
    Add("Talus", 900);
    Add("Navicular", 1000);
    labels->Comprobar_visibilidad_del_labels(false);
    Frames(2);
    ASSERT_EQ(labels->CountRenderedLabels(), 2);
    bar->TOOGLE_GUI_QUIZ({});
    Frames(3);
    EXPECT_FALSE(KES::GV::get().STAGEs.main.quiz_enabled);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
    Add("Cuboid", 960, 600);
    labels->Comprobar_visibilidad_del_labels(false);
    Frames(2);
    bar->TOOGLE_GUI_QUIZ({});
    Frames(3);
    EXPECT_TRUE(KES::GV::get().STAGEs.main.quiz_enabled);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::initializring_test);
    EXPECT_NE(quiz->CurrentLabelIndex, -1);
}

// Ending early, after one answer of three, must still bring back the saved view: 20.4 and 5.5 come
// back as 20 and 5, cut and not rounded.
TEST_F(Quiz, EndingTheQuizRestoresTheStartViewAndClearsEveryAnswer) {
    Add("Talus", 900);
    Add("Navicular", 1000);
    Add("Cuboid", 960, 600);
    orbit->CurrentXY = orbit->RealXY = {20.4f, 5.5f};
    StartQuiz();
    AnswerAsked();
    orbit->CurrentXY = orbit->RealXY = {60, 10};
    controller->FinalizarTest();
    Frames(6);
    EXPECT_EQ(orbit->CurrentXY, glm::vec2(20, 5));
    EXPECT_EQ(Camara().CameraTargetRealPos, quiz->CameraTarget_Position_SAVED);
    EXPECT_FALSE(KES::GV::get().STAGEs.main.quiz_enabled);
    for (const auto& label : KES::GV::get().STAGEs.main.LABELs.selectedLL->Labels) {
        // The label array can be longer than the list in use; the first empty slot marks its end.
        if (!label) break;
        EXPECT_FALSE(label->answered);
    }
}

TEST_F(Quiz, OneAnswerPerQuestionAndNoneOnceTheQuizHasEnded) {
    const auto a = Add("Talus", 900), b = Add("Navicular", 1000), c = Add("Cuboid", 960, 600);
    StartQuiz();
    // A second click before the next question is chosen is not scored against the old one.
    const LabelPtr asked = Asked();
    // Any label but the asked one will do: b when a is asked, otherwise a.
    const LabelPtr other = asked == a ? b : a;
    labels->OnLabelClick(asked);
    // No frame runs between the two clicks, so the next question cannot have been chosen yet and
    // this click has to be ignored.
    labels->OnLabelClick(other);
    EXPECT_EQ(quiz->AnsweredLabels, 1);
    EXPECT_FALSE(other->answered);
    Frames(8);
    ASSERT_NE(quiz->CurrentLabelIndex, -1);
    labels->OnLabelClick(Asked());
    EXPECT_EQ(quiz->AnsweredLabels, 2) << "the next question takes its answer";

    // Ended while the view comes back: no question is chosen and no results window opens.
    platform::LogCapture log;
    labels->OnLabelClick(Asked());
    // Called without a frame after the answer, so the quiz ends while the wait for the returning
    // view is still pending. The ten frames that follow would let a leftover choice show itself.
    controller->FinalizarTest();
    Frames(10);
    int choices = 0;
    for (const auto& line : log.lines()) {
        int answered = 0, seen = 0;
        // sscanf returns 2 only if both numbers were read, so this counts lines such as "1    3",
        // which are written when a question is chosen.
        choices += std::sscanf(line.text.c_str(), "%d    %d", &answered, &seen) == 2 ? 1 : 0;
    }
    EXPECT_EQ(choices, 0) << "no question chosen after the end";
    EXPECT_EQ(bar->Get_EasyIF(), nullptr);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
    (void)c;
}

// The two load steps run in order: the first saves the view in whole degrees, the second runs as a
// routine over several frames and starts the quiz without the toolbar.
TEST_F(Quiz, ACompositionWithAnActiveQuizLoadsStraightIntoAsking) {
    Add("Talus", 900);
    Add("Navicular", 1000);
    Add("Cuboid", 960, 600);
    auto* comps = platform::Scene::current().find("ARRAYS")->addComponent<COMPS_Script>().get();
    // Shared, because the routine goes on using the document in later frames.
    auto doc = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(
        doc->load_string("<KEDATA><Datos><ID>Comp#Q</ID></Datos><ENVIRONMENT><LABELS><L/><L/><L/></LABELS>"
                         "<Test><TestActivo>True</TestActivo><Test_MODE>FindWord</Test_MODE></Test>"
                         "</ENVIRONMENT></KEDATA>"));
    orbit->CurrentXY = {15.8f, -4.2f};
    comps->Load_PRE_Test(*doc);
    EXPECT_EQ(quiz->CamX, 15);
    EXPECT_EQ(quiz->CamY, -4);
    const auto load = comps->startRoutine(comps->Load_FINAL_Test(doc));
    Frames(8);
    EXPECT_TRUE(load.done());
    EXPECT_TRUE(KES::GV::get().STAGEs.main.quiz_enabled);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::initializring_test);
    EXPECT_EQ(bar->Get_EasyIF(), &panels->IF_EXT_TEST_easy_FindPoint);
    // The document names FindWord, yet the quiz runs as FindPoint.
    EXPECT_EQ(quiz->Usable_Test_MODE, TEST_Script::Test_MODE_t::FindPoint);
    EXPECT_NE(quiz->CurrentLabelIndex, -1);
    EXPECT_EQ(quiz->TotalVisibleLabels, 3);
}

// The starter counts the labels in the list, seen or not, unlike the toolbar, which counts drawn
// ones. Two are refused. Three hidden ones start a quiz with 0 labels to ask, which ends in the
// same call.
TEST_F(Quiz, TheStarterRefusesTwoLabelsAndWithNothingAskableShowsTheResults) {
    Add("Talus", 900, 540, true);
    Add("Navicular", 1000, 540, true);
    StartQuiz();
    EXPECT_FALSE(KES::GV::get().STAGEs.main.quiz_enabled) << "two labels: nothing starts";
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);

    // Three labels, none seen from here: the quiz is on, asks nothing and shows its results.
    Add("Cuboid", 960, 600, true);
    platform::LogCapture log;
    StartQuiz();
    EXPECT_TRUE(KES::GV::get().STAGEs.main.quiz_enabled);
    EXPECT_EQ(quiz->CurrentLabelIndex, -1);
    EXPECT_TRUE(log.contains("TEST_Script.CurrentLabelIndex -1"));
    EXPECT_EQ(log.count(platform::LogLevel::Message, "FIN DEL TEST"), 1);
    EXPECT_EQ(bar->Get_EasyIF(), &panels->IF_EXT_TEST_easy_WrongAnswers);
}

} // namespace
