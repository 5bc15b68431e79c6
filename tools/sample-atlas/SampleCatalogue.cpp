#include "SampleCatalogue.h"

namespace sample {

CompositionStyle FootStyle(const SampleSource& foot) {
    CompositionStyle s;
    s.itemId = "1001";
    s.prefix = "FOOT";
    s.namesBase = 100100000000;
    s.tissue = "HUESO";
    s.tissueColour = {0.92f, 0.88f, 0.78f}; // ivory
    // Six bones spread from heel to toes, each labelled on its face turned to the opening view
    // (from the outer side and a little above), so that every marker shows there: a quiz needs
    // five labels in view.
    s.anchorToward = {0.0f, 0.34f, -0.94f};
    s.labelled = {"Calcaneus",        "Talus",
                  "Cuboid",           "Fifth metatarsal",
                  "First metatarsal", "Proximal phalanx of the great toe"};
    s.cutPart = "Navicular";
    s.puzzleAlias = "foot";
    s.titleEn = "Foot skeleton";
    s.titleEs = "Esqueleto del pie";
    s.descEn = "The 26 bones of a foot: 7 tarsals, 5 metatarsals and 14 phalanges. " + foot.credit;
    s.descEs = "Los 26 huesos de un pie: 7 tarsianos, 5 metatarsianos y 14 falanges. Malla bones.off de "
               "los datos de demostración del paquete Debian libcgal-demo, con licencia Creative Commons "
               "CC0 1.0 (https://creativecommons.org/publicdomain/zero/1.0/).";
    return s;
}

CompositionStyle BrainStyle(const SampleSource& brain) {
    CompositionStyle s;
    s.itemId = "1002";
    s.prefix = "AAL";
    s.namesBase = 100200000000;
    s.tissue = "SUSTANCIA_GRIS";
    s.tissueColour = {0.6f, 0.58f, 0.56f};
    s.colourEachPart = true;
    s.zUp = true;
    // The textbook lateral view: from the left (the scene's x is the subject's right), level, the
    // top of the brain up and its front to the left; the whole brain in view with a margin.
    s.orbitX = 90;
    s.orbitY = 0;
    s.viewShare = 0.6f;
    s.lightGain = 2.4f;
    s.anchorToward = {-1.0f, 0.0f, 0.0f};
    s.labelled = {"Left precentral gyrus", "Left inferior frontal gyrus, triangular part",
                  "Left superior temporal gyrus", "Left angular gyrus"};
    s.titleEn = "Brain regions (AAL)";
    s.titleEs = "Regiones cerebrales (AAL)";
    s.descEn = "116 regions of the automated anatomical labelling atlas, each in its colour. "
               "Tzourio-Mazoyer N. et al. (2002), NeuroImage 15:273-289. Data from the Debian "
               "package mricron-data; see data/sample/README for its licence. " +
               brain.credit;
    s.descEs = "116 regiones del atlas de etiquetado anatómico automatizado (AAL), cada una en su "
               "color. Tzourio-Mazoyer N. et al. (2002), NeuroImage 15:273-289.";
    return s;
}

} // namespace sample
