#pragma once

namespace platform {

// Gives the heap pages that are free again back to the system. Start-up allocates and frees far more
// than the idle editor keeps (the first paint of a full canvas above all); without this the process
// holds on to that peak for its whole run.
void ReturnFreeHeapToSystem();

}  // namespace platform
