/*
 * Fills the tutorial panel with a "Gestures" heading and one topic per entry of a fixed table,
 * each with a title, a text and a picture. CreateTutorialOnGui finds the tutorial on the "GUI"
 * object, has it make its tree, then hands it to AddGestureTopics. That order matters, since the
 * topics hang from the root of the tree.
 */
#include "gui/TutorialTopics.h"

#include "core/TransLocales.h"
#include "gui/GUI_TUTORIAL.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace KES::GUI_lib {
namespace {

using Type = GUI_TUTORIAL::TutorialItem_type;

// The picture is a pointer to a member, so the table can be constant and exist before any tutorial
// does; the icon is looked up in the tutorial passed in.
struct Topic {
    const char* title_ES;
    const char* title_EN;
    const char* text_ES;
    const char* text_EN;
    GuiIconRef GUI_TUTORIAL::*picture;
};

// Entries are filled by position, Spanish before English in each pair, and shown in this order. A
// new gesture needs only a new entry here.
const Topic kGestures[] = {
    {"Girar el modelo", "Turning the model",
     "Arrastra con un dedo o con el botón izquierdo para girar el modelo.",
     "Drag with one finger or the left button to turn the model.", &GUI_TUTORIAL::TX_Gesture_Move},
    {"Desplazar la vista", "Moving the view",
     "Arrastra con dos dedos o con el botón derecho para desplazar la vista.",
     "Drag with two fingers or the right button to move the view.", &GUI_TUTORIAL::TX_Gesture_OrbitPanning},
    {"Acercar y alejar", "Zooming", "Pellizca o gira la rueda del ratón para acercarte o alejarte.",
     "Pinch or turn the mouse wheel to zoom in or out.", &GUI_TUTORIAL::TX_Gesture_Zoom},
    {"Ver un nombre", "Seeing a name",
     "Toca una estructura, o deja el puntero quieto sobre ella, para ver su nombre.",
     "Tap a structure, or rest the pointer on it, to see its name.", &GUI_TUTORIAL::TX_Gesture_SimpleClick},
    {"Abrir el menú", "Opening the menu", "Mantén pulsada una estructura para abrir su menú de herramientas.",
     "Press and hold a structure to open its tool menu.", &GUI_TUTORIAL::TX_Gesture_LargeClick},
};

} // namespace

void AddGestureTopics(GUI_TUTORIAL& tutorial) {
    if (!tutorial.ROOT) return;
    // Any locale code other than "ES" gets English.
    const bool spanish = TRANS_lib::UserLanguage2LocaleCode() == "ES";
    auto* heading = tutorial.ROOT->AddItem(Type::titulo, tutorial.TX_logo32.get(),
                                           spanish ? "Gestos" : "Gestures", tutorial.GSTUT_H1);
    if (!heading) return;
    heading->expanded = true;
    for (const Topic& t : kGestures) {
        auto* topic =
            heading->AddItem(Type::titulo, nullptr, spanish ? t.title_ES : t.title_EN, tutorial.GSTUT_H3);
        // A topic that could not be added is skipped together with its text, and the rest still
        // follow.
        if (topic)
            topic->AddItem(Type::explicacion, (tutorial.*t.picture).get(), spanish ? t.text_ES : t.text_EN,
                           tutorial.GSTUT_P);
    }
}

void CreateTutorialOnGui() {
    auto* gui = platform::Scene::current().find("GUI");
    auto tutorial = gui ? gui->getComponent<GUI_TUTORIAL>() : nullptr;
    if (!tutorial) return;
    tutorial->CrearTutorial();
    AddGestureTopics(*tutorial);
}

} // namespace KES::GUI_lib
