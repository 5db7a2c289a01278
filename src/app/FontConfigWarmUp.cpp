#include "app/FontConfigWarmUp.h"

#if GSOD_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace gsod {

FontConfigWarmUp::FontConfigWarmUp() {
#if GSOD_HAVE_FONTCONFIG
  thread_ = std::jthread([] { FcInit(); });
#endif
}

}  // namespace gsod
