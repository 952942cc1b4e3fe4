#pragma once
#include "shell/autosave.h"

// Switches for the tests that run the real program as a child process, where no test can click.
// They are read from the environment only when T44ED_TEST_HOOKS=1, are not a feature for users,
// and are not in the help page:
//   T44ED_TEST_AUTOSAVE_MS=N      the autosave interval in milliseconds instead of 30 s
//   T44ED_TEST_RECOVERY=yes|no    answers the recovery questions without a message box; every
//                                 recovery message is printed on standard error instead
//   T44ED_TEST_EDIT_JSON=FILE     once started, applies the slide JSON in FILE (keys as --import
//                                 reads them) to the open slide as one editing action
bool TestHooksOn();
void ApplyAutosaveTestHooks(Autosave::Options& options);
void ScheduleTestEdit();
