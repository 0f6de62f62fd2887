/*
 * Turns a count of letters done into beeps; the returned callback keeps a reference to `runtime`,
 * which must outlive it.
 */
#include "mail/browse/progress_beeps.h"

namespace quelmar::mail {

Progress progressBeeps(runtime::Runtime& runtime, std::size_t lettersPerBeep) {
    return [&runtime, lettersPerBeep](std::size_t done) {
        if (done % lettersPerBeep == 0 && !runtime.console.isKeyWaiting())
            runtime.speech.startProgressBeep();
        return true;
    };
}

} // namespace quelmar::mail
