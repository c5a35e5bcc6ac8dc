// Built on their own, the fuzzers link no widgets: the key list's message box (a list too damaged
// to read, which a fuzzer makes all the time) shows nothing there, as the program's own tests have
// it show nothing.
#include "platform/Dialogs.h"

namespace Dialogs {
void MsgBox(const QString&) {}
}  // namespace Dialogs
