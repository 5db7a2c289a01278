#include "app/DetectableAutoRepeat.h"

#include <QGuiApplication>
#include <cstdlib>

#if GSOD_HAVE_XCB_XKB
// The C header names a struct field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif

namespace gsod {

bool enableDetectableAutoRepeat() {
#if GSOD_HAVE_XCB_XKB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* c = x11->connection();
  auto* use = xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr);
  const bool supported = use && use->supported;
  std::free(use);
  if (!supported) return false;
  constexpr std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  auto* reply = xcb_xkb_per_client_flags_reply(
      c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
  const bool on = reply && (reply->value & flag);
  std::free(reply);
  return on;
#else
  return false;
#endif
}

}  // namespace gsod
