#pragma once

namespace gsod {

// On X11 a held key arrives as release+press pairs, and Qt does not
// always flag them as auto-repeat (it looks ahead in its event queue,
// which under load may not hold the press yet). A play key would then
// end and restart its note twenty times a second. Asking the X server
// for detectable auto-repeat makes it send repeated presses only, which
// the play keys already ignore. Returns whether the server agreed; does
// nothing on other platforms.
bool enableDetectableAutoRepeat();

}  // namespace gsod
