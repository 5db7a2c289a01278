#include "midi/PortMessages.h"

#include "text/Translated.h"

namespace gsod {

std::string startupOpenMessage(MidiResult result) {
  switch (code(result)) {
    case 1: return "ERROR";
    case 2: return "BADDEVICEID";
    case 3: return "NOTENABLED";
    case 4: return "ALLOCATED";
    case 5: return translated("PortMessages", "指定されたデバイス ハンドルが無効です。");
    case 6: return "NODRIVER";
    case 7: return translated("PortMessages", "メモリの割り当てまたはロックができません。");
    case 8: return "NOTSUPPORTED";
    case 9: return "BADERRNUM";
    case 10: return "INVALFLAG";
    case 11: return "INVALPARAM";
    case 12: return "HANDLEBUSY";
    case 13: return "INVALIDALIAS";
    case 20: return "LASTERROR";
    default: return translated("PortMessages", "ＭＩＤＩデバイスが開けません");
  }
}

std::string switchOpenMessage() {
  return translated("PortMessages", "ＭＩＤＩデバイスが開けません");
}

std::string reportedSendMessage(MidiResult result) {
  switch (result) {
    case MidiResult::NotReady: return "error1";
    case MidiResult::Unprepared: return "error2";
    case MidiResult::InvalHandle: return "error3";
    case MidiResult::InvalParam: return "error4";
    default: return {};
  }
}

std::string noDeviceMessage() {
  return translated("PortMessages", "ＭＩＤＩ音源がないのでこのソフトは利用できません");
}

}  // namespace gsod
