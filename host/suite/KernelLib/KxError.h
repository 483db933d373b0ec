#pragma once
// The suite's run log: what a long run did, one line a step with a level
// (1 for progress, 1000 and up for failures), kept with the suite's other
// internal events in the error log of the project folder.

#include "mfc/CString.h"

namespace KXERROR {

// The text is written as it is: it is never read as a format.
void PrintInfo(const CString& text, int level);

} // namespace KXERROR
