#include "app/EngineMessages.h"

#include <QCoreApplication>
#include <array>

namespace gsod {

namespace {

// Must match the engine's texts byte for byte (src/midi/PortMessages.cpp).
// lupdate reads only literals, so the context is spelt out here again.
constexpr std::array kTexts{
    QT_TRANSLATE_NOOP("EngineMessages", "ＭＩＤＩ音源がないのでこのソフトは利用できません"),
    QT_TRANSLATE_NOOP("EngineMessages", "ＭＩＤＩデバイスが開けません"),
    QT_TRANSLATE_NOOP("EngineMessages", "指定されたデバイス ハンドルが無効です。"),
    QT_TRANSLATE_NOOP("EngineMessages", "メモリの割り当てまたはロックができません。"),
};

}  // namespace

std::span<const char* const> engineMessageTexts() { return kTexts; }

QString translateEngineMessage(const std::string& text) {
  return QCoreApplication::translate(kEngineMessageContext, text.c_str());
}

}  // namespace gsod
