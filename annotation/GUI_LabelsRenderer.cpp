/*
 * Fills the three peer references at creation, two from named objects and one from the main
 * camera.
 */
#include "annotation/GUI_LabelsRenderer.h"

#include "annotation/ComponentPeers.h"

void GUI_LabelsRenderer::onCreate() {
    LABELS_Script = KES::LABELS_lib::PeerOn("ARRAYS", "LABELS_Script");
    TEST_Script = KES::LABELS_lib::PeerOnMainCamera("TEST_Script");
    GUI_CONTROLLER = KES::LABELS_lib::PeerOn("GUI", "GUI_CONTROLLER");
}
