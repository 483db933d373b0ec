// Settings of the program's allocator (mimalloc), linked into the program only.

#include <mimalloc.h>

namespace {
// Large pages where the system grants them: a drawing's database fills
// thousands of fresh pages, and faulting them in one small page at a time is
// a tenth of reading a large plan.
const bool gLargePages = [] {
    mi_option_set_enabled(mi_option_large_os_pages, true);
    return true;
}();
} // namespace
