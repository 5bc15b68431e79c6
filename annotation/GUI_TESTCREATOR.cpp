#include "annotation/GUI_TESTCREATOR.h"

platform::Routine GUI_TESTCREATOR::CreateTestEnvironment() {
    ++EnvironmentsCreated;
    co_return;
}
