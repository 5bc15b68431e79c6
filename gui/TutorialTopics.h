#pragma once
// The help shown in the tutorial panel: a few gesture topics in the user's language (Spanish or
// English), added under the root of a freshly made tree.
class GUI_TUTORIAL;

namespace KES::GUI_lib {

void AddGestureTopics(GUI_TUTORIAL& tutorial);
// A new tree with the topics on the tutorial of the "GUI" object; nothing without one.
void CreateTutorialOnGui();

} // namespace KES::GUI_lib
