// Every insertion-effect type the program describes, against the values
// transcribed from the SC-88Pro owner's manual and TiMidity++'s GS defaults
// (docs/effect-data.md names the sources and every choice made between them).
// The big tables were written from the data file: they guard it against
// unintended change. The family table at the end holds values read from
// the manual's own text, apart from the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "effect/EffectCatalog.h"

namespace gsod {
namespace {

// These two names stand for the value expected in EffectSetting::unsettled and make the long rows
// readable. The sense is inverted on purpose: settled is false because the flag in the catalog
// says that a default is still in doubt. Swapping the two constants would turn the flag check
// around for the whole slot table at once.
constexpr bool kSettled = false;
// Marks a default on which the sources leave a doubt. Such a row is still checked in full:
// Tremolo's slot 0x03 must hold raw 1 and read "Sqr", and it must also carry the flag, so settling
// a value in the data file means changing the word in its row here as well.
constexpr bool kUnsettled = true;

// Builds the label that failure messages use to name a slot: the text of the type, then the
// parameter address. For type 0x0100 and offset 0x0A the address part is " 40 03 0A", the form in
// which the slot appears in a GS message. The loops put hundreds of rows through the same
// assertions, so without this label a failure would not tell which row was wrong.
std::string where(std::uint16_t code, std::uint8_t offset) {
  // The text needs ten bytes at the longest: seven characters for " 40 03 ", two hex digits and
  // the closing null. An offset is eight bits wide, so it cannot need a third digit, and sixteen
  // bytes leave room to spare.
  char text[16];
  // The offset is promoted to int when passed here, which is the width that %X reads. The width of
  // two with a leading zero keeps 0x03 as "03", so labels line up with addresses as the tables
  // write them. Passing the size keeps the write inside the array if the format is ever made
  // longer.
  std::snprintf(text, sizeof text, " 40 03 %02X", offset);
  // The local array is copied into the returned string, so nothing in the result refers to the
  // stack buffer once the function ends.
  return effectTypeText(code) + text;
}

// The type list in the manual's order, with the family each belongs to.
struct TypeCase {
  // The high and low bytes of the type message as one number, so 0x0110 stands for the bytes 01
  // 10. It ties a row to its rows in kSlots, where the same number stands in the first column.
  std::uint16_t code;
  // The spelling must match the catalog to the character, including abbreviations, spaces and
  // arrows such as "OD->Chorus". It also labels failures, which is easier to follow than a bare
  // code.
  const char* name;
  // The family name as the catalog's category spells it. Several neighbouring rows share one, and
  // Thru forms a family of its own.
  const char* category;
};
// The row order is part of the test, since row i is compared with entry i of the catalog's list
// and with entry i of its categories laid end to end. That works because the rows of one family
// stand together. A type added to the catalog needs its row at the same position here, and rows in
// kSlots if it has parameters. The slot test walks this table too, so a type that has no slot rows
// at all is still looked at.
const TypeCase kTypes[] = {
    {0x0000, "Thru", "Thru"},
    {0x0100, "Stereo-EQ", "Filter"},
    {0x0101, "Spectrum", "Filter"},
    {0x0102, "Enhancer", "Filter"},
    {0x0103, "Humanizer", "Filter"},
    {0x0110, "Overdrive", "Distortion"},
    {0x0111, "Distortion", "Distortion"},
    {0x0120, "Phaser", "Modulation"},
    {0x0121, "Auto Wah", "Modulation"},
    {0x0122, "Rotary", "Modulation"},
    {0x0123, "Stereo Flanger", "Modulation"},
    {0x0124, "Step Flanger", "Modulation"},
    {0x0125, "Tremolo", "Modulation"},
    {0x0126, "Auto Pan", "Modulation"},
    {0x0130, "Compressor", "Compressor"},
    {0x0131, "Limiter", "Compressor"},
    {0x0140, "Hexa Chorus", "Chorus"},
    {0x0141, "Tremolo Chorus", "Chorus"},
    {0x0142, "Stereo Chorus", "Chorus"},
    {0x0143, "Space D", "Chorus"},
    {0x0144, "3D Chorus", "Chorus"},
    {0x0150, "Stereo Delay", "Delay and reverb"},
    {0x0151, "Mod Delay", "Delay and reverb"},
    {0x0152, "3 Tap Delay", "Delay and reverb"},
    {0x0153, "4 Tap Delay", "Delay and reverb"},
    {0x0154, "Tm Ctrl Delay", "Delay and reverb"},
    {0x0155, "Reverb", "Delay and reverb"},
    {0x0156, "Gate Reverb", "Delay and reverb"},
    {0x0157, "3D Delay", "Delay and reverb"},
    {0x0160, "2 Pitch Shifter", "Pitch shift"},
    {0x0161, "Fb P.Shifter", "Pitch shift"},
    {0x0170, "3D Auto", "Others"},
    {0x0171, "3D Manual", "Others"},
    {0x0172, "Lo-Fi 1", "Others"},
    {0x0173, "Lo-Fi 2", "Others"},
    {0x0200, "OD->Chorus", "Series of 2"},
    {0x0201, "OD->Flanger", "Series of 2"},
    {0x0202, "OD->Delay", "Series of 2"},
    {0x0203, "DS->Chorus", "Series of 2"},
    {0x0204, "DS->Flanger", "Series of 2"},
    {0x0205, "DS->Delay", "Series of 2"},
    {0x0206, "EH->Chorus", "Series of 2"},
    {0x0207, "EH->Flanger", "Series of 2"},
    {0x0208, "EH->Delay", "Series of 2"},
    {0x0209, "Cho->Delay", "Series of 2"},
    {0x020A, "FL->Delay", "Series of 2"},
    {0x020B, "Cho->Flanger", "Series of 2"},
    {0x0300, "Rotary Multi", "Series of 3"},
    {0x0400, "GTR Multi 1", "Series of 4"},
    {0x0401, "GTR Multi 2", "Series of 4"},
    {0x0402, "GTR Multi 3", "Series of 4"},
    {0x0403, "Clean Gt Multi1", "Series of 4"},
    {0x0404, "Clean Gt Multi2", "Series of 4"},
    {0x0405, "Bass Multi", "Series of 4"},
    {0x0406, "Rhodes Multi", "Series of 4"},
    {0x0500, "Keyboard Multi", "Series of 5"},
    {0x1100, "Cho/Delay", "Parallel"},
    {0x1101, "FL/Delay", "Parallel"},
    {0x1102, "Cho/Flanger", "Parallel"},
    {0x1103, "OD1/OD2", "Parallel"},
    {0x1104, "OD/Rotary", "Parallel"},
    {0x1105, "OD/Phaser", "Parallel"},
    {0x1106, "OD/AutoWah", "Parallel"},
    {0x1107, "PH/Rotary", "Parallel"},
    {0x1108, "PH/AutoWah", "Parallel"},
};

// Each slot a type uses: address, raw range, value after the type message
// (and whether any source settles it), EFX control source, and how the
// minimum, the default and the maximum read.
struct SlotCase {
  // Repeats the code from kTypes in each row, so a row can be understood alone and the rows of a
  // type are found by a plain scan. A code the catalog does not know stops the slot test at the
  // lookup.
  std::uint16_t type;
  // The last byte of the address 40 03 xx. The rows use 0x03 to 0x16; the sends at 0x17 to 0x19
  // are left out because they are looked for in the groups, by the last test, and not among a
  // type's parameters.
  std::uint8_t offset;
  // The lowest raw byte, not the lowest reading. Signed settings are centred on 64, so their range
  // does not start at zero: a gain starts at 52 because 52 - 64 is -12 dB, and a feedback at 15
  // because (15 - 64) * 2 is -98%.
  int min;
  // The highest raw byte, which is often below 127. A phase stops at 90 since it counts in steps
  // of two degrees, and 90 * 2 is 180. The same kind of setting can also end earlier in one type:
  // the amp choice runs to 3, "3-Stk", in Overdrive but to 2, "2-Stk", in Bass Multi.
  int max;
  // The raw value the slot takes when its type is chosen, in the same units as min and max. It may
  // sit on either bound, as in Stereo-EQ, where slot 0x06 starts at its minimum of 52 and slot
  // 0x03 at its maximum of 1.
  int initial;
  // Compared directly with the flag of the same name in the catalog, so kUnsettled requires the
  // flag to be set and kSettled requires it to be clear. A default that is right but wrongly
  // flagged fails as well.
  bool unsettled;
  // 0 when no EFX control drives the slot, otherwise 1 or 2 for the control that does. It decides
  // two checks: the number held by the catalog and the sign that the caption must start with. A
  // type need not use both; Stereo-EQ has a slot for control 1, its level at 0x16, and none for
  // control 2.
  int control;
  // What the program shows for the raw minimum. The bound alone does not settle it: raw 0 reads
  // "0" for a level, "L63" for a pan, "0.05Hz" for a rate and "200Hz" for an EQ frequency.
  const char* atMin;
  // What the program shows for the raw default, which makes it the one reading of the three that
  // usually falls inside the range. Reverb's slot 0x04 shows why it matters: raw 112 reads "74ms",
  // a value that neither end of the range would reveal.
  const char* atDefault;
  // What the program shows for the raw maximum. The top entry can be a word and not a number, as
  // with damping and low-pass slots, where 127 reads "Bypass". It also separates slots with equal
  // ranges, since a rate ends at "10.00Hz" in Phaser but at "6.40Hz" in Rhodes Multi.
  const char* atMax;
};
// One row for each parameter slot of a type, grouped by type for the reader; the test does not
// depend on row order. The parallel types use that freedom: Cho/Delay lists 0x12 and 0x13, which
// belong to its first half, before 0x08. OD1/OD2 and Thru have no rows, the first because it is
// left to other tests and the second because it has no parameters. Leaving out a row is noticed,
// since the offsets found here for a type must equal the catalog's set exactly.
const SlotCase kSlots[] = {
    // Stereo-EQ
    {0x0100, 0x03, 0, 1, 1, kSettled, 0, "200Hz", "400Hz", "400Hz"},
    {0x0100, 0x04, 52, 76, 69, kSettled, 0, "-12dB", "+5dB", "+12dB"},
    {0x0100, 0x05, 0, 1, 1, kSettled, 0, "4kHz", "8kHz", "8kHz"},
    {0x0100, 0x06, 52, 76, 52, kSettled, 0, "-12dB", "-12dB", "+12dB"},
    {0x0100, 0x07, 0, 127, 72, kSettled, 0, "200Hz", "1600Hz", "6300Hz"},
    {0x0100, 0x08, 0, 4, 0, kSettled, 0, "0.5", "0.5", "9.0"},
    {0x0100, 0x09, 52, 76, 72, kSettled, 0, "-12dB", "+8dB", "+12dB"},
    {0x0100, 0x0A, 0, 127, 56, kSettled, 0, "200Hz", "1000Hz", "6300Hz"},
    {0x0100, 0x0B, 0, 4, 0, kSettled, 0, "0.5", "0.5", "9.0"},
    {0x0100, 0x0C, 52, 76, 56, kSettled, 0, "-12dB", "-8dB", "+12dB"},
    {0x0100, 0x16, 0, 127, 127, kSettled, 1, "0", "127", "127"},
    // Spectrum
    {0x0101, 0x03, 52, 76, 60, kSettled, 0, "-12dB", "-4dB", "+12dB"},
    {0x0101, 0x04, 52, 76, 65, kSettled, 0, "-12dB", "+1dB", "+12dB"},
    {0x0101, 0x05, 52, 76, 67, kSettled, 0, "-12dB", "+3dB", "+12dB"},
    {0x0101, 0x06, 52, 76, 70, kSettled, 0, "-12dB", "+6dB", "+12dB"},
    {0x0101, 0x07, 52, 76, 66, kSettled, 0, "-12dB", "+2dB", "+12dB"},
    {0x0101, 0x08, 52, 76, 63, kSettled, 0, "-12dB", "-1dB", "+12dB"},
    {0x0101, 0x09, 52, 76, 60, kSettled, 0, "-12dB", "-4dB", "+12dB"},
    {0x0101, 0x0A, 52, 76, 59, kSettled, 0, "-12dB", "-5dB", "+12dB"},
    {0x0101, 0x0B, 0, 4, 2, kSettled, 0, "0.5", "2.0", "9.0"},
    {0x0101, 0x15, 0, 127, 64, kSettled, 1, "L63", "0", "R63"},
    {0x0101, 0x16, 0, 127, 127, kSettled, 2, "0", "127", "127"},
    // Enhancer
    {0x0102, 0x03, 0, 127, 64, kSettled, 1, "0", "64", "127"},
    {0x0102, 0x04, 0, 127, 127, kSettled, 2, "0", "127", "127"},
    {0x0102, 0x13, 52, 76, 67, kSettled, 0, "-12dB", "+3dB", "+12dB"},
    {0x0102, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0102, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Humanizer
    {0x0103, 0x03, 0, 127, 48, kSettled, 0, "0", "48", "127"},
    {0x0103, 0x04, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0103, 0x05, 0, 4, 0, kSettled, 1, "a", "a", "o"},
    {0x0103, 0x06, 0, 127, 127, kSettled, 0, "0", "15", "15"},
    {0x0103, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0103, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0103, 0x15, 0, 127, 64, kSettled, 0, "L63", "0", "R63"},
    {0x0103, 0x16, 0, 127, 127, kSettled, 2, "0", "127", "127"},
    // Overdrive
    {0x0110, 0x03, 0, 127, 48, kSettled, 1, "0", "48", "127"},
    {0x0110, 0x04, 0, 3, 1, kSettled, 0, "Small", "BltIn", "3-Stk"},
    {0x0110, 0x05, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0110, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0110, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0110, 0x15, 0, 127, 64, kSettled, 2, "L63", "0", "R63"},
    {0x0110, 0x16, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    // Distortion
    {0x0111, 0x03, 0, 127, 76, kSettled, 1, "0", "76", "127"},
    {0x0111, 0x04, 0, 3, 3, kSettled, 0, "Small", "3-Stk", "3-Stk"},
    {0x0111, 0x05, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0111, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0111, 0x14, 52, 76, 56, kSettled, 0, "-12dB", "-8dB", "+12dB"},
    {0x0111, 0x15, 0, 127, 64, kSettled, 2, "L63", "0", "R63"},
    {0x0111, 0x16, 0, 127, 84, kSettled, 0, "0", "84", "127"},
    // Phaser
    {0x0120, 0x03, 0, 127, 36, kSettled, 1, "100Hz", "620Hz", "8000Hz"},
    {0x0120, 0x04, 0, 127, 16, kSettled, 2, "0.05Hz", "0.85Hz", "10.00Hz"},
    {0x0120, 0x05, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0120, 0x06, 0, 127, 16, kSettled, 0, "0", "16", "127"},
    {0x0120, 0x07, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0120, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0120, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0120, 0x16, 0, 127, 104, kSettled, 0, "0", "104", "127"},
    // Auto Wah
    {0x0121, 0x03, 0, 1, 1, kSettled, 0, "LPF", "BPF", "BPF"},
    {0x0121, 0x04, 0, 127, 0, kSettled, 0, "0", "0", "127"},
    {0x0121, 0x05, 0, 127, 68, kSettled, 1, "0", "68", "127"},
    {0x0121, 0x06, 0, 127, 62, kSettled, 0, "0", "62", "127"},
    {0x0121, 0x07, 0, 127, 40, kSettled, 2, "0.05Hz", "2.05Hz", "10.00Hz"},
    {0x0121, 0x08, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    {0x0121, 0x09, 0, 1, 1, kSettled, 0, "Down", "Up", "Up"},
    {0x0121, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0121, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0121, 0x15, 0, 127, 64, kSettled, 0, "L63", "0", "R63"},
    {0x0121, 0x16, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    // Rotary
    {0x0122, 0x03, 0, 127, 6, kSettled, 0, "0.05Hz", "0.35Hz", "10.00Hz"},
    {0x0122, 0x04, 0, 127, 113, kSettled, 0, "0.05Hz", "6.40Hz", "10.00Hz"},
    {0x0122, 0x05, 0, 127, 24, kSettled, 0, "0", "3", "15"},
    {0x0122, 0x06, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0122, 0x07, 0, 127, 17, kSettled, 0, "0.05Hz", "0.90Hz", "10.00Hz"},
    {0x0122, 0x08, 0, 127, 120, kSettled, 0, "0.05Hz", "7.50Hz", "10.00Hz"},
    {0x0122, 0x09, 0, 127, 88, kSettled, 0, "0", "11", "15"},
    {0x0122, 0x0A, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0122, 0x0B, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    {0x0122, 0x0D, 0, 127, 0, kSettled, 1, "Slow", "Slow", "Fast"},
    {0x0122, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0122, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0122, 0x16, 0, 127, 127, kSettled, 2, "0", "127", "127"},
    // Stereo Flanger
    {0x0123, 0x03, 0, 2, 0, kSettled, 0, "Off", "Off", "HPF"},
    {0x0123, 0x04, 0, 127, 0, kSettled, 0, "250Hz", "250Hz", "8000Hz"},
    {0x0123, 0x05, 0, 127, 16, kSettled, 0, "0.0ms", "1.6ms", "100ms"},
    {0x0123, 0x06, 0, 127, 11, kSettled, 1, "0.05Hz", "0.60Hz", "10.00Hz"},
    {0x0123, 0x07, 0, 127, 24, kSettled, 0, "0", "24", "127"},
    {0x0123, 0x08, 15, 113, 104, kSettled, 2, "-98%", "+80%", "+98%"},
    {0x0123, 0x09, 0, 90, 90, kSettled, 0, "0", "180", "180"},
    {0x0123, 0x12, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0123, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0123, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0123, 0x16, 0, 127, 104, kSettled, 0, "0", "104", "127"},
    // Step Flanger
    {0x0124, 0x03, 0, 127, 10, kSettled, 0, "0.0ms", "1.0ms", "100ms"},
    {0x0124, 0x04, 0, 127, 5, kSettled, 0, "0.05Hz", "0.30Hz", "10.00Hz"},
    {0x0124, 0x05, 0, 127, 95, kSettled, 0, "0", "95", "127"},
    {0x0124, 0x06, 15, 113, 79, kSettled, 1, "-98%", "+30%", "+98%"},
    {0x0124, 0x07, 0, 90, 90, kSettled, 0, "0", "180", "180"},
    {0x0124, 0x08, 0, 127, 54, kSettled, 2, "0.05Hz", "2.75Hz", "10.00Hz"},
    {0x0124, 0x12, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0124, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0124, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0124, 0x16, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    // Tremolo
    {0x0125, 0x03, 0, 4, 1, kUnsettled, 0, "Tri", "Sqr", "Saw2"},
    {0x0125, 0x04, 0, 127, 60, kSettled, 1, "0.05Hz", "3.05Hz", "10.00Hz"},
    {0x0125, 0x05, 0, 127, 96, kSettled, 2, "0", "96", "127"},
    {0x0125, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0125, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0125, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Auto Pan
    {0x0126, 0x03, 0, 4, 1, kUnsettled, 0, "Tri", "Sqr", "Saw2"},
    {0x0126, 0x04, 0, 127, 60, kSettled, 1, "0.05Hz", "3.05Hz", "10.00Hz"},
    {0x0126, 0x05, 0, 127, 96, kSettled, 2, "0", "96", "127"},
    {0x0126, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0126, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0126, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Compressor
    {0x0130, 0x03, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    {0x0130, 0x04, 0, 127, 100, kSettled, 0, "0", "100", "127"},
    {0x0130, 0x05, 0, 3, 0, kSettled, 0, "0dB", "0dB", "+18dB"},
    {0x0130, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0130, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0130, 0x15, 0, 127, 64, kSettled, 1, "L63", "0", "R63"},
    {0x0130, 0x16, 0, 127, 104, kSettled, 2, "0", "104", "127"},
    // Limiter
    {0x0131, 0x03, 0, 127, 85, kSettled, 0, "0", "85", "127"},
    {0x0131, 0x04, 0, 3, 3, kSettled, 0, "1/1.5", "1/100", "1/100"},
    {0x0131, 0x05, 0, 127, 16, kSettled, 0, "0", "16", "127"},
    {0x0131, 0x06, 0, 3, 0, kSettled, 0, "0dB", "0dB", "+18dB"},
    {0x0131, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0131, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0131, 0x15, 0, 127, 64, kSettled, 1, "L63", "0", "R63"},
    {0x0131, 0x16, 0, 127, 127, kSettled, 2, "0", "127", "127"},
    // Hexa Chorus
    {0x0140, 0x03, 0, 127, 24, kSettled, 0, "0.0ms", "2.4ms", "100ms"},
    {0x0140, 0x04, 0, 127, 8, kSettled, 1, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x0140, 0x05, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0140, 0x06, 0, 20, 5, kSettled, 0, "0", "5", "20"},
    {0x0140, 0x07, 44, 84, 66, kSettled, 0, "-20", "+2", "+20"},
    {0x0140, 0x08, 0, 20, 16, kSettled, 0, "0", "16", "20"},
    {0x0140, 0x12, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0140, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0140, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0140, 0x16, 0, 127, 112, kSettled, 0, "0", "112", "127"},
    // Tremolo Chorus
    {0x0141, 0x03, 0, 127, 16, kSettled, 0, "0.0ms", "1.6ms", "100ms"},
    {0x0141, 0x04, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x0141, 0x05, 0, 127, 40, kSettled, 0, "0", "40", "127"},
    {0x0141, 0x06, 0, 90, 40, kSettled, 0, "0", "80", "180"},
    {0x0141, 0x07, 0, 127, 60, kSettled, 1, "0.05Hz", "3.05Hz", "10.00Hz"},
    {0x0141, 0x08, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    {0x0141, 0x12, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0141, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0141, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0141, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Stereo Chorus
    {0x0142, 0x03, 0, 2, 0, kSettled, 0, "Off", "Off", "HPF"},
    {0x0142, 0x04, 0, 127, 0, kSettled, 0, "250Hz", "250Hz", "8000Hz"},
    {0x0142, 0x05, 0, 127, 10, kSettled, 0, "0.0ms", "1.0ms", "100ms"},
    {0x0142, 0x06, 0, 127, 8, kSettled, 1, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x0142, 0x07, 0, 127, 111, kSettled, 0, "0", "111", "127"},
    {0x0142, 0x09, 0, 90, 90, kUnsettled, 0, "0", "180", "180"},
    {0x0142, 0x12, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0142, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0142, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0142, 0x16, 0, 127, 104, kSettled, 0, "0", "104", "127"},
    // Space D
    {0x0143, 0x03, 0, 127, 32, kSettled, 0, "0.0ms", "3.2ms", "100ms"},
    {0x0143, 0x04, 0, 127, 8, kSettled, 1, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x0143, 0x05, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0143, 0x06, 0, 90, 90, kSettled, 0, "0", "180", "180"},
    {0x0143, 0x12, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0143, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0143, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0143, 0x16, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    // 3D Chorus
    {0x0144, 0x03, 0, 127, 10, kSettled, 0, "0.0ms", "1.0ms", "100ms"},
    {0x0144, 0x04, 0, 127, 8, kSettled, 1, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x0144, 0x05, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    {0x0144, 0x11, 0, 1, 0, kSettled, 0, "Speaker", "Speaker", "Phones"},
    {0x0144, 0x12, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0144, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0144, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0144, 0x16, 0, 127, 80, kSettled, 0, "0", "80", "127"},
    // Stereo Delay
    {0x0150, 0x03, 0, 127, 101, kSettled, 0, "0.0ms", "150ms", "500ms"},
    {0x0150, 0x04, 0, 127, 116, kSettled, 0, "0.0ms", "300ms", "500ms"},
    {0x0150, 0x05, 15, 113, 88, kSettled, 1, "-98%", "+48%", "+98%"},
    {0x0150, 0x06, 0, 1, 1, kSettled, 0, "Norm", "Cross", "Cross"},
    {0x0150, 0x07, 0, 1, 0, kSettled, 0, "Norm", "Norm", "Invert"},
    {0x0150, 0x08, 0, 1, 0, kSettled, 0, "Norm", "Norm", "Invert"},
    {0x0150, 0x0A, 0, 127, 127, kUnsettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0150, 0x12, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x0150, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0150, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0150, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Mod Delay
    {0x0151, 0x03, 0, 127, 90, kSettled, 0, "0.0ms", "40ms", "500ms"},
    {0x0151, 0x04, 0, 127, 108, kSettled, 0, "0.0ms", "220ms", "500ms"},
    {0x0151, 0x05, 15, 113, 88, kSettled, 0, "-98%", "+48%", "+98%"},
    {0x0151, 0x06, 0, 1, 1, kSettled, 0, "Norm", "Cross", "Cross"},
    {0x0151, 0x07, 0, 127, 12, kSettled, 1, "0.05Hz", "0.65Hz", "10.00Hz"},
    {0x0151, 0x08, 0, 127, 21, kSettled, 0, "0", "21", "127"},
    {0x0151, 0x09, 0, 90, 90, kSettled, 0, "0", "180", "180"},
    {0x0151, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0151, 0x12, 0, 127, 61, kUnsettled, 2, "0", "61", "127"},
    {0x0151, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0151, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0151, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // 3 Tap Delay
    {0x0152, 0x03, 0, 115, 20, kUnsettled, 0, "200ms", "300ms", "1000ms"},
    {0x0152, 0x04, 0, 115, 0, kUnsettled, 0, "200ms", "200ms", "1000ms"},
    {0x0152, 0x05, 0, 115, 7, kUnsettled, 0, "200ms", "235ms", "1000ms"},
    {0x0152, 0x06, 15, 113, 80, kSettled, 1, "-98%", "+32%", "+98%"},
    {0x0152, 0x07, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0152, 0x08, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0152, 0x09, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0152, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0152, 0x12, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x0152, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0152, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0152, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // 4 Tap Delay
    {0x0153, 0x03, 0, 115, 60, kUnsettled, 0, "200ms", "500ms", "1000ms"},
    {0x0153, 0x04, 0, 115, 20, kUnsettled, 0, "200ms", "300ms", "1000ms"},
    {0x0153, 0x05, 0, 115, 40, kUnsettled, 0, "200ms", "400ms", "1000ms"},
    {0x0153, 0x06, 0, 115, 0, kUnsettled, 0, "200ms", "200ms", "1000ms"},
    {0x0153, 0x07, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0153, 0x08, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0153, 0x09, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0153, 0x0A, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0153, 0x0B, 15, 113, 80, kSettled, 1, "-98%", "+32%", "+98%"},
    {0x0153, 0x0C, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0153, 0x12, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x0153, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0153, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0153, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Tm Ctrl Delay
    {0x0154, 0x03, 0, 127, 60, kUnsettled, 1, "200ms", "500ms", "1000ms"},
    {0x0154, 0x04, 0, 127, 80, kSettled, 0, "0", "10", "15"},
    {0x0154, 0x05, 15, 113, 80, kSettled, 2, "-98%", "+32%", "+98%"},
    {0x0154, 0x06, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0154, 0x07, 0, 127, 64, kSettled, 0, "L63", "0", "R63"},
    {0x0154, 0x12, 0, 127, 74, kUnsettled, 0, "0", "74", "127"},
    {0x0154, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0154, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0154, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Reverb
    {0x0155, 0x03, 0, 5, 3, kUnsettled, 0, "Room1", "Stage2", "Hall2"},
    {0x0155, 0x04, 0, 127, 112, kSettled, 0, "0.0ms", "74ms", "100ms"},
    {0x0155, 0x05, 0, 127, 120, kSettled, 1, "0", "120", "127"},
    {0x0155, 0x06, 0, 127, 104, kSettled, 0, "315Hz", "6300Hz", "Bypass"},
    {0x0155, 0x12, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0155, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0155, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0155, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Gate Reverb
    {0x0156, 0x03, 0, 3, 0, kUnsettled, 0, "Normal", "Normal", "Sweep2"},
    {0x0156, 0x04, 0, 127, 5, kSettled, 0, "0.0ms", "0.5ms", "100ms"},
    {0x0156, 0x05, 0, 99, 13, kSettled, 0, "0ms", "65ms", "495ms"},
    {0x0156, 0x12, 0, 127, 65, kUnsettled, 1, "0", "65", "127"},
    {0x0156, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0156, 0x14, 52, 76, 61, kSettled, 0, "-12dB", "-3dB", "+12dB"},
    {0x0156, 0x16, 0, 127, 112, kSettled, 2, "0", "112", "127"},
    // 3D Delay
    {0x0157, 0x03, 0, 127, 116, kSettled, 0, "0.0ms", "300ms", "500ms"},
    {0x0157, 0x04, 0, 127, 106, kSettled, 0, "0.0ms", "200ms", "500ms"},
    {0x0157, 0x05, 0, 127, 110, kSettled, 0, "0.0ms", "240ms", "500ms"},
    {0x0157, 0x06, 15, 113, 80, kSettled, 1, "-98%", "+32%", "+98%"},
    {0x0157, 0x07, 0, 127, 40, kSettled, 0, "0", "40", "127"},
    {0x0157, 0x08, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0157, 0x09, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0157, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0157, 0x11, 0, 1, 0, kSettled, 0, "Speaker", "Speaker", "Phones"},
    {0x0157, 0x12, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x0157, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0157, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0157, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // 2 Pitch Shifter
    {0x0160, 0x03, 40, 76, 71, kSettled, 1, "-24", "+7", "+12"},
    {0x0160, 0x04, 14, 114, 62, kSettled, 0, "-100", "-4", "+100"},
    {0x0160, 0x05, 0, 127, 0, kSettled, 0, "0.0ms", "0.0ms", "100ms"},
    {0x0160, 0x06, 0, 127, 127, kUnsettled, 0, "L63", "R63", "R63"},
    {0x0160, 0x07, 40, 76, 59, kSettled, 2, "-24", "-5", "+12"},
    {0x0160, 0x08, 14, 114, 66, kSettled, 0, "-100", "+4", "+100"},
    {0x0160, 0x09, 0, 127, 0, kSettled, 0, "0.0ms", "0.0ms", "100ms"},
    {0x0160, 0x0A, 0, 127, 0, kUnsettled, 0, "L63", "L63", "R63"},
    {0x0160, 0x0B, 0, 4, 2, kSettled, 0, "1", "3", "5"},
    {0x0160, 0x0C, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0160, 0x12, 0, 127, 74, kUnsettled, 0, "0", "74", "127"},
    {0x0160, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0160, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0160, 0x16, 0, 127, 95, kSettled, 0, "0", "95", "127"},
    // Fb P.Shifter
    {0x0161, 0x03, 40, 76, 71, kSettled, 1, "-24", "+7", "+12"},
    {0x0161, 0x04, 14, 114, 64, kSettled, 0, "-100", "0", "+100"},
    {0x0161, 0x05, 15, 113, 84, kSettled, 2, "-98%", "+40%", "+98%"},
    {0x0161, 0x06, 0, 127, 95, kSettled, 0, "0.0ms", "45ms", "100ms"},
    {0x0161, 0x07, 0, 4, 2, kSettled, 0, "1", "3", "5"},
    {0x0161, 0x08, 0, 127, 64, kSettled, 0, "L63", "0", "R63"},
    {0x0161, 0x12, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0161, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0161, 0x14, 52, 76, 58, kSettled, 0, "-12dB", "-6dB", "+12dB"},
    {0x0161, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // 3D Auto
    {0x0170, 0x03, 0, 127, 64, kSettled, 0, "L180(=R180)", "0", "R180(=L180)"},
    {0x0170, 0x04, 0, 127, 25, kSettled, 1, "0.05Hz", "1.30Hz", "10.00Hz"},
    {0x0170, 0x05, 0, 1, 1, kSettled, 0, "-", "+", "+"},
    {0x0170, 0x06, 0, 1, 1, kSettled, 2, "Off", "On", "On"},
    {0x0170, 0x11, 0, 1, 0, kSettled, 0, "Speaker", "Speaker", "Phones"},
    {0x0170, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // 3D Manual
    {0x0171, 0x03, 0, 127, 64, kSettled, 1, "L180(=R180)", "0", "R180(=L180)"},
    {0x0171, 0x11, 0, 1, 0, kSettled, 0, "Speaker", "Speaker", "Phones"},
    {0x0171, 0x16, 0, 127, 127, kSettled, 2, "0", "127", "127"},
    // Lo-Fi 1
    {0x0172, 0x03, 0, 5, 1, kSettled, 0, "1", "2", "6"},
    {0x0172, 0x04, 0, 8, 5, kSettled, 0, "1", "6", "9"},
    {0x0172, 0x05, 0, 5, 1, kSettled, 0, "1", "2", "6"},
    {0x0172, 0x12, 0, 127, 127, kSettled, 1, "0", "127", "127"},
    {0x0172, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0172, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0172, 0x15, 0, 127, 64, kSettled, 2, "L63", "0", "R63"},
    {0x0172, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Lo-Fi 2
    {0x0173, 0x03, 0, 5, 1, kSettled, 0, "1", "2", "6"},
    {0x0173, 0x04, 0, 2, 1, kSettled, 0, "Off", "LPF", "HPF"},
    {0x0173, 0x05, 0, 127, 32, kSettled, 0, "250Hz", "630Hz", "8000Hz"},
    {0x0173, 0x06, 0, 127, 0, kSettled, 1, "0", "0", "127"},
    {0x0173, 0x07, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0173, 0x08, 0, 1, 1, kSettled, 0, "White", "Pink", "Pink"},
    {0x0173, 0x09, 0, 127, 127, kSettled, 0, "250Hz", "Bypass", "Bypass"},
    {0x0173, 0x0A, 0, 127, 0, kSettled, 0, "0", "0", "127"},
    {0x0173, 0x0B, 0, 3, 0, kSettled, 0, "LP", "LP", "RND"},
    {0x0173, 0x0C, 0, 127, 127, kSettled, 0, "250Hz", "Bypass", "Bypass"},
    {0x0173, 0x0D, 0, 127, 0, kSettled, 0, "0", "0", "127"},
    {0x0173, 0x0E, 0, 1, 0, kSettled, 0, "50Hz", "50Hz", "60Hz"},
    {0x0173, 0x0F, 0, 127, 127, kSettled, 0, "250Hz", "Bypass", "Bypass"},
    {0x0173, 0x10, 0, 127, 0, kSettled, 0, "0", "0", "127"},
    {0x0173, 0x11, 0, 1, 1, kSettled, 0, "Mono", "Stereo", "Stereo"},
    {0x0173, 0x12, 0, 127, 127, kSettled, 2, "0", "127", "127"},
    {0x0173, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0173, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0173, 0x15, 0, 127, 64, kSettled, 0, "L63", "0", "R63"},
    {0x0173, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // OD->Chorus
    {0x0200, 0x03, 0, 127, 48, kSettled, 0, "0", "48", "127"},
    {0x0200, 0x04, 0, 127, 64, kSettled, 1, "L63", "0", "R63"},
    {0x0200, 0x05, 0, 3, 1, kSettled, 0, "Small", "BltIn", "3-Stk"},
    {0x0200, 0x06, 0, 1, 0, kSettled, 0, "Off", "Off", "On"},
    {0x0200, 0x08, 0, 127, 10, kSettled, 0, "0.0ms", "1.0ms", "100ms"},
    {0x0200, 0x09, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x0200, 0x0A, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    {0x0200, 0x0C, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0200, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0200, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0200, 0x16, 0, 127, 80, kSettled, 0, "0", "80", "127"},
    // OD->Flanger
    {0x0201, 0x03, 0, 127, 48, kSettled, 0, "0", "48", "127"},
    {0x0201, 0x04, 0, 127, 64, kSettled, 1, "L63", "0", "R63"},
    {0x0201, 0x05, 0, 3, 1, kSettled, 0, "Small", "BltIn", "3-Stk"},
    {0x0201, 0x06, 0, 1, 0, kSettled, 0, "Off", "Off", "On"},
    {0x0201, 0x08, 0, 127, 16, kSettled, 0, "0.0ms", "1.6ms", "100ms"},
    {0x0201, 0x09, 0, 127, 11, kSettled, 0, "0.05Hz", "0.60Hz", "10.00Hz"},
    {0x0201, 0x0A, 0, 127, 40, kSettled, 0, "0", "40", "127"},
    {0x0201, 0x0B, 15, 113, 104, kSettled, 0, "-98%", "+80%", "+98%"},
    {0x0201, 0x0C, 0, 127, 49, kUnsettled, 2, "0", "49", "127"},
    {0x0201, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0201, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0201, 0x16, 0, 127, 80, kSettled, 0, "0", "80", "127"},
    // OD->Delay
    {0x0202, 0x03, 0, 127, 48, kSettled, 0, "0", "48", "127"},
    {0x0202, 0x04, 0, 127, 64, kSettled, 1, "L63", "0", "R63"},
    {0x0202, 0x05, 0, 3, 1, kSettled, 0, "Small", "BltIn", "3-Stk"},
    {0x0202, 0x06, 0, 1, 0, kSettled, 0, "Off", "Off", "On"},
    {0x0202, 0x08, 0, 127, 111, kSettled, 0, "0.0ms", "250ms", "500ms"},
    {0x0202, 0x09, 15, 113, 80, kSettled, 0, "-98%", "+32%", "+98%"},
    {0x0202, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0202, 0x0C, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x0202, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0202, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0202, 0x16, 0, 127, 80, kSettled, 0, "0", "80", "127"},
    // DS->Chorus
    {0x0203, 0x03, 0, 127, 48, kSettled, 0, "0", "48", "127"},
    {0x0203, 0x04, 0, 127, 64, kSettled, 1, "L63", "0", "R63"},
    {0x0203, 0x05, 0, 3, 1, kSettled, 0, "Small", "BltIn", "3-Stk"},
    {0x0203, 0x06, 0, 1, 0, kSettled, 0, "Off", "Off", "On"},
    {0x0203, 0x08, 0, 127, 10, kSettled, 0, "0.0ms", "1.0ms", "100ms"},
    {0x0203, 0x09, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x0203, 0x0A, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    {0x0203, 0x0C, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0203, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0203, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0203, 0x16, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    // DS->Flanger
    {0x0204, 0x03, 0, 127, 48, kSettled, 0, "0", "48", "127"},
    {0x0204, 0x04, 0, 127, 64, kSettled, 1, "L63", "0", "R63"},
    {0x0204, 0x05, 0, 3, 1, kSettled, 0, "Small", "BltIn", "3-Stk"},
    {0x0204, 0x06, 0, 1, 0, kSettled, 0, "Off", "Off", "On"},
    {0x0204, 0x08, 0, 127, 11, kSettled, 0, "0.0ms", "1.1ms", "100ms"},
    {0x0204, 0x09, 0, 127, 11, kSettled, 0, "0.05Hz", "0.60Hz", "10.00Hz"},
    {0x0204, 0x0A, 0, 127, 24, kSettled, 0, "0", "24", "127"},
    {0x0204, 0x0B, 15, 113, 104, kSettled, 0, "-98%", "+80%", "+98%"},
    {0x0204, 0x0C, 0, 127, 49, kUnsettled, 2, "0", "49", "127"},
    {0x0204, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0204, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0204, 0x16, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    // DS->Delay
    {0x0205, 0x03, 0, 127, 48, kSettled, 0, "0", "48", "127"},
    {0x0205, 0x04, 0, 127, 64, kSettled, 1, "L63", "0", "R63"},
    {0x0205, 0x05, 0, 3, 1, kSettled, 0, "Small", "BltIn", "3-Stk"},
    {0x0205, 0x06, 0, 1, 0, kSettled, 0, "Off", "Off", "On"},
    {0x0205, 0x08, 0, 127, 111, kSettled, 0, "0.0ms", "250ms", "500ms"},
    {0x0205, 0x09, 15, 113, 80, kSettled, 0, "-98%", "+32%", "+98%"},
    {0x0205, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0205, 0x0C, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x0205, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0205, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0205, 0x16, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    // EH->Chorus
    {0x0206, 0x03, 0, 127, 64, kSettled, 1, "0", "64", "127"},
    {0x0206, 0x04, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0206, 0x08, 0, 127, 64, kSettled, 0, "0.0ms", "14ms", "100ms"},
    {0x0206, 0x09, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x0206, 0x0A, 0, 127, 101, kSettled, 0, "0", "101", "127"},
    {0x0206, 0x0C, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0206, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0206, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0206, 0x16, 0, 127, 80, kSettled, 0, "0", "80", "127"},
    // EH->Flanger
    {0x0207, 0x03, 0, 127, 64, kSettled, 1, "0", "64", "127"},
    {0x0207, 0x04, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0207, 0x08, 0, 127, 16, kSettled, 0, "0.0ms", "1.6ms", "100ms"},
    {0x0207, 0x09, 0, 127, 11, kSettled, 0, "0.05Hz", "0.60Hz", "10.00Hz"},
    {0x0207, 0x0A, 0, 127, 24, kSettled, 0, "0", "24", "127"},
    {0x0207, 0x0B, 15, 113, 104, kSettled, 0, "-98%", "+80%", "+98%"},
    {0x0207, 0x0C, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x0207, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0207, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0207, 0x16, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    // EH->Delay
    {0x0208, 0x03, 0, 127, 64, kSettled, 1, "0", "64", "127"},
    {0x0208, 0x04, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0208, 0x08, 0, 127, 111, kSettled, 0, "0.0ms", "250ms", "500ms"},
    {0x0208, 0x09, 15, 113, 80, kSettled, 0, "-98%", "+32%", "+98%"},
    {0x0208, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0208, 0x0C, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x0208, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0208, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0208, 0x16, 0, 127, 88, kSettled, 0, "0", "88", "127"},
    // Cho->Delay
    {0x0209, 0x03, 0, 127, 10, kSettled, 0, "0.0ms", "1.0ms", "100ms"},
    {0x0209, 0x04, 0, 127, 9, kSettled, 0, "0.05Hz", "0.50Hz", "10.00Hz"},
    {0x0209, 0x05, 0, 127, 120, kSettled, 0, "0", "120", "127"},
    {0x0209, 0x07, 0, 127, 64, kSettled, 1, "0", "64", "127"},
    {0x0209, 0x08, 0, 127, 111, kSettled, 0, "0.0ms", "250ms", "500ms"},
    {0x0209, 0x09, 15, 113, 80, kSettled, 0, "-98%", "+32%", "+98%"},
    {0x0209, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0209, 0x0C, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x0209, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0209, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0209, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // FL->Delay
    {0x020A, 0x03, 0, 127, 16, kSettled, 0, "0.0ms", "1.6ms", "100ms"},
    {0x020A, 0x04, 0, 127, 11, kSettled, 0, "0.05Hz", "0.60Hz", "10.00Hz"},
    {0x020A, 0x05, 0, 127, 24, kSettled, 0, "0", "24", "127"},
    {0x020A, 0x06, 15, 113, 104, kSettled, 1, "-98%", "+80%", "+98%"},
    {0x020A, 0x07, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x020A, 0x08, 0, 127, 111, kSettled, 0, "0.0ms", "250ms", "500ms"},
    {0x020A, 0x09, 15, 113, 80, kSettled, 0, "-98%", "+32%", "+98%"},
    {0x020A, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x020A, 0x0C, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x020A, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x020A, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x020A, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Cho->Flanger
    {0x020B, 0x03, 0, 127, 10, kSettled, 0, "0.0ms", "1.0ms", "100ms"},
    {0x020B, 0x04, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x020B, 0x05, 0, 127, 120, kSettled, 0, "0", "120", "127"},
    {0x020B, 0x07, 0, 127, 64, kSettled, 1, "0", "64", "127"},
    {0x020B, 0x08, 0, 127, 16, kSettled, 0, "0.0ms", "1.6ms", "100ms"},
    {0x020B, 0x09, 0, 127, 11, kSettled, 0, "0.05Hz", "0.60Hz", "10.00Hz"},
    {0x020B, 0x0A, 0, 127, 24, kSettled, 0, "0", "24", "127"},
    {0x020B, 0x0B, 15, 113, 104, kSettled, 0, "-98%", "+80%", "+98%"},
    {0x020B, 0x0C, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x020B, 0x13, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x020B, 0x14, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x020B, 0x16, 0, 127, 112, kSettled, 0, "0", "112", "127"},
    // Rotary Multi
    {0x0300, 0x03, 0, 127, 13, kSettled, 1, "0", "13", "127"},
    {0x0300, 0x04, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0300, 0x05, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0300, 0x06, 0, 127, 72, kSettled, 0, "200Hz", "1600Hz", "6300Hz"},
    {0x0300, 0x07, 0, 4, 0, kSettled, 0, "0.5", "0.5", "9.0"},
    {0x0300, 0x08, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0300, 0x09, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0300, 0x0A, 0, 127, 6, kSettled, 0, "0.05Hz", "0.35Hz", "10.00Hz"},
    {0x0300, 0x0B, 0, 127, 113, kSettled, 0, "0.05Hz", "6.40Hz", "10.00Hz"},
    {0x0300, 0x0C, 0, 127, 24, kSettled, 0, "0", "3", "15"},
    {0x0300, 0x0D, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0300, 0x0E, 0, 127, 17, kSettled, 0, "0.05Hz", "0.90Hz", "10.00Hz"},
    {0x0300, 0x0F, 0, 127, 120, kSettled, 0, "0.05Hz", "7.50Hz", "10.00Hz"},
    {0x0300, 0x10, 0, 127, 88, kSettled, 0, "0", "11", "15"},
    {0x0300, 0x11, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0300, 0x12, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    {0x0300, 0x13, 0, 127, 0, kSettled, 2, "Slow", "Slow", "Fast"},
    {0x0300, 0x16, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    // GTR Multi 1
    {0x0400, 0x03, 0, 127, 100, kSettled, 0, "0", "100", "127"},
    {0x0400, 0x04, 0, 127, 80, kSettled, 0, "0", "80", "127"},
    {0x0400, 0x05, 0, 127, 100, kSettled, 0, "0", "100", "127"},
    {0x0400, 0x06, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0400, 0x07, 0, 1, 0, kSettled, 0, "Odrv", "Odrv", "Dist"},
    {0x0400, 0x08, 0, 127, 80, kSettled, 1, "0", "80", "127"},
    {0x0400, 0x09, 0, 3, 0, kSettled, 0, "Small", "Small", "3-Stk"},
    {0x0400, 0x0A, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0400, 0x0B, 52, 76, 69, kSettled, 0, "-12dB", "+5dB", "+12dB"},
    {0x0400, 0x0C, 52, 76, 74, kSettled, 0, "-12dB", "+10dB", "+12dB"},
    {0x0400, 0x0D, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0400, 0x0E, 0, 1, 0, kSettled, 0, "Chorus", "Chorus", "Flangr"},
    {0x0400, 0x0F, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "6.40Hz"},
    {0x0400, 0x10, 0, 127, 30, kSettled, 0, "0", "30", "127"},
    {0x0400, 0x11, 15, 113, 102, kSettled, 0, "-98%", "+76%", "+98%"},
    {0x0400, 0x12, 0, 127, 40, kSettled, 0, "0", "40", "127"},
    {0x0400, 0x13, 0, 127, 60, kSettled, 0, "0ms", "300ms", "635ms"},
    {0x0400, 0x14, 0, 127, 34, kSettled, 0, "0", "34", "127"},
    {0x0400, 0x15, 0, 127, 15, kSettled, 2, "0", "15", "127"},
    {0x0400, 0x16, 0, 127, 110, kSettled, 0, "0", "110", "127"},
    // GTR Multi 2
    {0x0401, 0x03, 0, 127, 70, kSettled, 0, "0", "70", "127"},
    {0x0401, 0x04, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0401, 0x05, 0, 127, 90, kSettled, 0, "0", "90", "127"},
    {0x0401, 0x06, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0401, 0x07, 0, 1, 0, kSettled, 0, "Odrv", "Odrv", "Dist"},
    {0x0401, 0x08, 0, 127, 80, kSettled, 1, "0", "80", "127"},
    {0x0401, 0x09, 0, 3, 2, kSettled, 0, "Small", "2-Stk", "3-Stk"},
    {0x0401, 0x0A, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0401, 0x0B, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0401, 0x0C, 52, 76, 76, kSettled, 0, "-12dB", "+12dB", "+12dB"},
    {0x0401, 0x0D, 0, 127, 56, kSettled, 0, "200Hz", "1000Hz", "6300Hz"},
    {0x0401, 0x0E, 0, 4, 2, kSettled, 0, "0.5", "2.0", "9.0"},
    {0x0401, 0x0F, 52, 76, 69, kSettled, 0, "-12dB", "+5dB", "+12dB"},
    {0x0401, 0x10, 52, 76, 54, kSettled, 0, "-12dB", "-10dB", "+12dB"},
    {0x0401, 0x11, 0, 1, 0, kSettled, 0, "Chorus", "Chorus", "Flangr"},
    {0x0401, 0x12, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "6.40Hz"},
    {0x0401, 0x13, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    {0x0401, 0x14, 15, 113, 102, kSettled, 0, "-98%", "+76%", "+98%"},
    {0x0401, 0x15, 0, 127, 0, kSettled, 2, "0", "0", "127"},
    {0x0401, 0x16, 0, 127, 80, kSettled, 0, "0", "80", "127"},
    // GTR Multi 3
    {0x0402, 0x03, 0, 1, 1, kSettled, 0, "LPF", "BPF", "BPF"},
    {0x0402, 0x04, 0, 127, 60, kSettled, 1, "0", "60", "127"},
    {0x0402, 0x05, 0, 127, 10, kSettled, 0, "0", "10", "127"},
    {0x0402, 0x06, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0402, 0x07, 0, 1, 1, kSettled, 0, "Odrv", "Dist", "Dist"},
    {0x0402, 0x08, 0, 127, 80, kSettled, 2, "0", "80", "127"},
    {0x0402, 0x09, 0, 3, 2, kSettled, 0, "Small", "2-Stk", "3-Stk"},
    {0x0402, 0x0A, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0402, 0x0B, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0402, 0x0C, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0402, 0x0D, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0402, 0x0E, 0, 1, 0, kSettled, 0, "Chorus", "Chorus", "Flangr"},
    {0x0402, 0x0F, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "6.40Hz"},
    {0x0402, 0x10, 0, 127, 0, kSettled, 0, "0", "0", "127"},
    {0x0402, 0x11, 15, 113, 89, kSettled, 0, "-98%", "+50%", "+98%"},
    {0x0402, 0x12, 0, 127, 50, kSettled, 0, "0", "50", "127"},
    {0x0402, 0x13, 0, 127, 32, kSettled, 0, "0ms", "160ms", "635ms"},
    {0x0402, 0x14, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0402, 0x15, 0, 127, 30, kSettled, 0, "0", "30", "127"},
    {0x0402, 0x16, 0, 127, 88, kSettled, 0, "0", "88", "127"},
    // Clean Gt Multi1
    {0x0403, 0x03, 0, 127, 50, kSettled, 0, "0", "50", "127"},
    {0x0403, 0x04, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0403, 0x05, 0, 127, 75, kSettled, 0, "0", "75", "127"},
    {0x0403, 0x06, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0403, 0x07, 52, 76, 76, kSettled, 0, "-12dB", "+12dB", "+12dB"},
    {0x0403, 0x08, 0, 127, 0, kSettled, 0, "200Hz", "200Hz", "6300Hz"},
    {0x0403, 0x09, 0, 4, 2, kSettled, 0, "0.5", "2.0", "9.0"},
    {0x0403, 0x0A, 52, 76, 69, kSettled, 0, "-12dB", "+5dB", "+12dB"},
    {0x0403, 0x0B, 52, 76, 52, kSettled, 0, "-12dB", "-12dB", "+12dB"},
    {0x0403, 0x0C, 0, 1, 0, kSettled, 0, "Chorus", "Chorus", "Flangr"},
    {0x0403, 0x0D, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "6.40Hz"},
    {0x0403, 0x0E, 0, 127, 40, kSettled, 0, "0", "40", "127"},
    {0x0403, 0x0F, 15, 113, 79, kSettled, 0, "-98%", "+30%", "+98%"},
    {0x0403, 0x10, 0, 127, 100, kSettled, 1, "0", "100", "127"},
    {0x0403, 0x11, 0, 127, 24, kSettled, 0, "0ms", "120ms", "635ms"},
    {0x0403, 0x12, 0, 127, 40, kSettled, 0, "0", "40", "127"},
    {0x0403, 0x13, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x0403, 0x14, 0, 127, 30, kSettled, 2, "0", "30", "127"},
    {0x0403, 0x16, 0, 127, 95, kSettled, 0, "0", "95", "127"},
    // Clean Gt Multi2
    {0x0404, 0x03, 0, 1, 1, kSettled, 0, "LPF", "BPF", "BPF"},
    {0x0404, 0x04, 0, 127, 55, kSettled, 1, "0", "55", "127"},
    {0x0404, 0x05, 0, 127, 40, kSettled, 0, "0", "40", "127"},
    {0x0404, 0x06, 0, 127, 29, kSettled, 0, "0.05Hz", "1.50Hz", "6.40Hz"},
    {0x0404, 0x07, 0, 127, 80, kSettled, 0, "0", "80", "127"},
    {0x0404, 0x08, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0404, 0x09, 52, 76, 76, kSettled, 0, "-12dB", "+12dB", "+12dB"},
    {0x0404, 0x0A, 0, 127, 72, kSettled, 0, "200Hz", "1600Hz", "6300Hz"},
    {0x0404, 0x0B, 0, 4, 0, kSettled, 0, "0.5", "0.5", "9.0"},
    {0x0404, 0x0C, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0404, 0x0D, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0404, 0x0E, 0, 1, 0, kSettled, 0, "Chorus", "Chorus", "Flangr"},
    {0x0404, 0x0F, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "6.40Hz"},
    {0x0404, 0x10, 0, 127, 20, kSettled, 0, "0", "20", "127"},
    {0x0404, 0x11, 15, 113, 102, kSettled, 0, "-98%", "+76%", "+98%"},
    {0x0404, 0x12, 0, 127, 100, kSettled, 0, "0", "100", "127"},
    {0x0404, 0x13, 0, 127, 6, kSettled, 0, "0ms", "30ms", "635ms"},
    {0x0404, 0x14, 0, 127, 15, kSettled, 0, "0", "15", "127"},
    {0x0404, 0x15, 0, 127, 80, kSettled, 2, "0", "80", "127"},
    {0x0404, 0x16, 0, 127, 76, kSettled, 0, "0", "76", "127"},
    // Bass Multi
    {0x0405, 0x03, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    {0x0405, 0x04, 0, 127, 100, kSettled, 0, "0", "100", "127"},
    {0x0405, 0x05, 0, 127, 75, kSettled, 0, "0", "75", "127"},
    {0x0405, 0x06, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0405, 0x07, 0, 1, 0, kSettled, 0, "Odrv", "Odrv", "Dist"},
    {0x0405, 0x08, 0, 127, 48, kSettled, 1, "0", "48", "127"},
    {0x0405, 0x09, 0, 2, 0, kSettled, 0, "Small", "Small", "2-Stk"},
    {0x0405, 0x0A, 0, 1, 0, kSettled, 0, "Off", "Off", "On"},
    {0x0405, 0x0B, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0405, 0x0C, 52, 76, 66, kSettled, 0, "-12dB", "+2dB", "+12dB"},
    {0x0405, 0x0D, 0, 127, 72, kSettled, 0, "200Hz", "1600Hz", "6300Hz"},
    {0x0405, 0x0E, 0, 4, 1, kSettled, 0, "0.5", "1.0", "9.0"},
    {0x0405, 0x0F, 52, 76, 68, kSettled, 0, "-12dB", "+4dB", "+12dB"},
    {0x0405, 0x10, 52, 76, 64, kSettled, 0, "-12dB", "0dB", "+12dB"},
    {0x0405, 0x11, 0, 1, 0, kSettled, 0, "Chorus", "Chorus", "Flangr"},
    {0x0405, 0x12, 0, 127, 5, kSettled, 0, "0.05Hz", "0.30Hz", "6.40Hz"},
    {0x0405, 0x13, 0, 127, 20, kSettled, 0, "0", "20", "127"},
    {0x0405, 0x14, 15, 113, 102, kSettled, 0, "-98%", "+76%", "+98%"},
    {0x0405, 0x15, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0405, 0x16, 0, 127, 76, kSettled, 0, "0", "76", "127"},
    // Rhodes Multi
    {0x0406, 0x03, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0406, 0x04, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0406, 0x05, 0, 127, 36, kSettled, 0, "100Hz", "620Hz", "8000Hz"},
    {0x0406, 0x06, 0, 127, 16, kSettled, 0, "0.05Hz", "0.85Hz", "6.40Hz"},
    {0x0406, 0x07, 0, 127, 32, kSettled, 0, "0", "32", "127"},
    {0x0406, 0x08, 0, 127, 16, kSettled, 0, "0", "16", "127"},
    {0x0406, 0x09, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0406, 0x0A, 0, 1, 0, kSettled, 0, "Chorus", "Chorus", "Flangr"},
    {0x0406, 0x0B, 0, 127, 127, kSettled, 0, "250Hz", "Bypass", "Bypass"},
    {0x0406, 0x0C, 0, 127, 10, kSettled, 0, "0.0ms", "1.0ms", "100ms"},
    {0x0406, 0x0D, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "6.40Hz"},
    {0x0406, 0x0E, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0406, 0x0F, 15, 113, 104, kSettled, 0, "-98%", "+80%", "+98%"},
    {0x0406, 0x10, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x0406, 0x11, 0, 1, 1, kSettled, 0, "Trem", "Pan", "Pan"},
    {0x0406, 0x12, 0, 4, 2, kUnsettled, 0, "Tri", "Sin", "Saw2"},
    {0x0406, 0x13, 0, 127, 60, kSettled, 1, "0.05Hz", "3.05Hz", "6.40Hz"},
    {0x0406, 0x14, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x0406, 0x15, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x0406, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // Keyboard Multi
    {0x0500, 0x03, 0, 127, 50, kUnsettled, 1, "0", "50", "127"},
    {0x0500, 0x04, 0, 127, 30, kUnsettled, 2, "0", "30", "127"},
    {0x0500, 0x05, 52, 76, 67, kSettled, 0, "-12dB", "+3dB", "+12dB"},
    {0x0500, 0x06, 0, 127, 0, kSettled, 0, "200Hz", "200Hz", "6300Hz"},
    {0x0500, 0x07, 0, 4, 2, kSettled, 0, "0.5", "2.0", "9.0"},
    {0x0500, 0x08, 52, 76, 69, kSettled, 0, "-12dB", "+5dB", "+12dB"},
    {0x0500, 0x09, 52, 76, 61, kSettled, 0, "-12dB", "-3dB", "+12dB"},
    {0x0500, 0x0A, 40, 76, 71, kSettled, 0, "-24", "+7", "+12"},
    {0x0500, 0x0B, 14, 114, 64, kSettled, 0, "-100", "0", "+100"},
    {0x0500, 0x0C, 0, 4, 0, kSettled, 0, "1", "1", "5"},
    {0x0500, 0x0D, 0, 127, 60, kUnsettled, 0, "0", "60", "127"},
    {0x0500, 0x0E, 0, 127, 36, kSettled, 0, "100Hz", "620Hz", "8000Hz"},
    {0x0500, 0x0F, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "6.40Hz"},
    {0x0500, 0x10, 0, 127, 90, kSettled, 0, "0", "90", "127"},
    {0x0500, 0x11, 0, 127, 80, kSettled, 0, "0", "80", "127"},
    {0x0500, 0x12, 0, 127, 75, kSettled, 0, "0", "75", "127"},
    {0x0500, 0x13, 0, 127, 20, kSettled, 0, "0ms", "100ms", "635ms"},
    {0x0500, 0x14, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x0500, 0x15, 0, 127, 40, kSettled, 0, "0", "40", "127"},
    {0x0500, 0x16, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    // Cho/Delay
    {0x1100, 0x03, 0, 127, 10, kSettled, 0, "0.0ms", "1.0ms", "100ms"},
    {0x1100, 0x04, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x1100, 0x05, 0, 127, 120, kSettled, 0, "0", "120", "127"},
    {0x1100, 0x07, 0, 127, 64, kSettled, 1, "0", "64", "127"},
    {0x1100, 0x12, 0, 127, 0, kUnsettled, 0, "L63", "L63", "R63"},
    {0x1100, 0x13, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1100, 0x08, 0, 127, 111, kSettled, 0, "0.0ms", "250ms", "500ms"},
    {0x1100, 0x09, 15, 113, 80, kSettled, 0, "-98%", "+32%", "+98%"},
    {0x1100, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x1100, 0x0C, 0, 127, 61, kUnsettled, 2, "0", "61", "127"},
    {0x1100, 0x14, 0, 127, 127, kUnsettled, 0, "L63", "R63", "R63"},
    {0x1100, 0x15, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1100, 0x16, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    // FL/Delay
    {0x1101, 0x03, 0, 127, 16, kSettled, 0, "0.0ms", "1.6ms", "100ms"},
    {0x1101, 0x04, 0, 127, 11, kSettled, 0, "0.05Hz", "0.60Hz", "10.00Hz"},
    {0x1101, 0x05, 0, 127, 24, kSettled, 0, "0", "24", "127"},
    {0x1101, 0x06, 15, 113, 104, kSettled, 0, "-98%", "+80%", "+98%"},
    {0x1101, 0x07, 0, 127, 64, kSettled, 1, "0", "64", "127"},
    {0x1101, 0x12, 0, 127, 0, kUnsettled, 0, "L63", "L63", "R63"},
    {0x1101, 0x13, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1101, 0x08, 0, 127, 111, kSettled, 0, "0.0ms", "250ms", "500ms"},
    {0x1101, 0x09, 15, 113, 80, kSettled, 0, "-98%", "+32%", "+98%"},
    {0x1101, 0x0A, 0, 127, 127, kSettled, 0, "315Hz", "Bypass", "Bypass"},
    {0x1101, 0x0C, 0, 127, 74, kUnsettled, 2, "0", "74", "127"},
    {0x1101, 0x14, 0, 127, 127, kUnsettled, 0, "L63", "R63", "R63"},
    {0x1101, 0x15, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1101, 0x16, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    // Cho/Flanger
    {0x1102, 0x03, 0, 127, 16, kSettled, 0, "0.0ms", "1.6ms", "100ms"},
    {0x1102, 0x04, 0, 127, 8, kSettled, 0, "0.05Hz", "0.45Hz", "10.00Hz"},
    {0x1102, 0x05, 0, 127, 120, kSettled, 0, "0", "120", "127"},
    {0x1102, 0x07, 0, 127, 64, kSettled, 1, "0", "64", "127"},
    {0x1102, 0x12, 0, 127, 0, kUnsettled, 0, "L63", "L63", "R63"},
    {0x1102, 0x13, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1102, 0x08, 0, 127, 16, kSettled, 0, "0.0ms", "1.6ms", "100ms"},
    {0x1102, 0x09, 0, 127, 11, kSettled, 0, "0.05Hz", "0.60Hz", "10.00Hz"},
    {0x1102, 0x0A, 0, 127, 24, kSettled, 0, "0", "24", "127"},
    {0x1102, 0x0B, 15, 113, 104, kSettled, 0, "-98%", "+80%", "+98%"},
    {0x1102, 0x0C, 0, 127, 64, kSettled, 2, "0", "64", "127"},
    {0x1102, 0x14, 0, 127, 127, kUnsettled, 0, "L63", "R63", "R63"},
    {0x1102, 0x15, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1102, 0x16, 0, 127, 88, kSettled, 0, "0", "88", "127"},
    // OD/Rotary
    {0x1104, 0x03, 0, 1, 0, kSettled, 0, "Odrv", "Odrv", "Dist"},
    {0x1104, 0x04, 0, 127, 48, kSettled, 1, "0", "48", "127"},
    {0x1104, 0x05, 0, 3, 1, kSettled, 0, "Small", "BltIn", "3-Stk"},
    {0x1104, 0x06, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x1104, 0x12, 0, 127, 0, kUnsettled, 0, "L63", "L63", "R63"},
    {0x1104, 0x13, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    {0x1104, 0x08, 0, 127, 6, kSettled, 0, "0.05Hz", "0.35Hz", "10.00Hz"},
    {0x1104, 0x09, 0, 127, 113, kSettled, 0, "0.05Hz", "6.40Hz", "10.00Hz"},
    {0x1104, 0x0A, 0, 127, 24, kSettled, 0, "0", "3", "15"},
    {0x1104, 0x0B, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1104, 0x0C, 0, 127, 17, kSettled, 0, "0.05Hz", "0.90Hz", "10.00Hz"},
    {0x1104, 0x0D, 0, 127, 120, kSettled, 0, "0.05Hz", "7.50Hz", "10.00Hz"},
    {0x1104, 0x0E, 0, 127, 88, kSettled, 0, "0", "11", "15"},
    {0x1104, 0x0F, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x1104, 0x10, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    {0x1104, 0x11, 0, 127, 0, kSettled, 2, "Slow", "Slow", "Fast"},
    {0x1104, 0x14, 0, 127, 127, kUnsettled, 0, "L63", "R63", "R63"},
    {0x1104, 0x15, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1104, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // OD/Phaser
    {0x1105, 0x03, 0, 1, 0, kSettled, 0, "Odrv", "Odrv", "Dist"},
    {0x1105, 0x04, 0, 127, 48, kSettled, 1, "0", "48", "127"},
    {0x1105, 0x05, 0, 3, 1, kUnsettled, 0, "Small", "BltIn", "3-Stk"},
    {0x1105, 0x06, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x1105, 0x12, 0, 127, 0, kUnsettled, 0, "L63", "L63", "R63"},
    {0x1105, 0x13, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    {0x1105, 0x08, 0, 127, 36, kSettled, 0, "100Hz", "620Hz", "8000Hz"},
    {0x1105, 0x09, 0, 127, 16, kSettled, 2, "0.05Hz", "0.85Hz", "10.00Hz"},
    {0x1105, 0x0A, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x1105, 0x0B, 0, 127, 16, kSettled, 0, "0", "16", "127"},
    {0x1105, 0x0C, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1105, 0x14, 0, 127, 127, kUnsettled, 0, "L63", "R63", "R63"},
    {0x1105, 0x15, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1105, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // OD/AutoWah
    {0x1106, 0x03, 0, 1, 0, kSettled, 0, "Odrv", "Odrv", "Dist"},
    {0x1106, 0x04, 0, 127, 48, kSettled, 1, "0", "48", "127"},
    {0x1106, 0x05, 0, 3, 1, kSettled, 0, "Small", "BltIn", "3-Stk"},
    {0x1106, 0x06, 0, 1, 1, kSettled, 0, "Off", "On", "On"},
    {0x1106, 0x12, 0, 127, 0, kUnsettled, 0, "L63", "L63", "R63"},
    {0x1106, 0x13, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    {0x1106, 0x08, 0, 1, 1, kSettled, 0, "LPF", "BPF", "BPF"},
    {0x1106, 0x09, 0, 127, 0, kSettled, 0, "0", "0", "127"},
    {0x1106, 0x0A, 0, 127, 68, kSettled, 2, "0", "68", "127"},
    {0x1106, 0x0B, 0, 127, 62, kSettled, 0, "0", "62", "127"},
    {0x1106, 0x0C, 0, 127, 40, kSettled, 0, "0.05Hz", "2.05Hz", "10.00Hz"},
    {0x1106, 0x0D, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    {0x1106, 0x0E, 0, 1, 1, kSettled, 0, "Down", "Up", "Up"},
    {0x1106, 0x14, 0, 127, 127, kUnsettled, 0, "L63", "R63", "R63"},
    {0x1106, 0x15, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1106, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // PH/Rotary
    {0x1107, 0x03, 0, 127, 36, kSettled, 0, "100Hz", "620Hz", "8000Hz"},
    {0x1107, 0x04, 0, 127, 16, kSettled, 1, "0.05Hz", "0.85Hz", "10.00Hz"},
    {0x1107, 0x05, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x1107, 0x06, 0, 127, 16, kSettled, 0, "0", "16", "127"},
    {0x1107, 0x07, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1107, 0x12, 0, 127, 0, kUnsettled, 0, "L63", "L63", "R63"},
    {0x1107, 0x13, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1107, 0x08, 0, 127, 6, kSettled, 0, "0.05Hz", "0.35Hz", "10.00Hz"},
    {0x1107, 0x09, 0, 127, 113, kSettled, 0, "0.05Hz", "6.40Hz", "10.00Hz"},
    {0x1107, 0x0A, 0, 127, 24, kSettled, 0, "0", "3", "15"},
    {0x1107, 0x0B, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1107, 0x0C, 0, 127, 17, kSettled, 0, "0.05Hz", "0.90Hz", "10.00Hz"},
    {0x1107, 0x0D, 0, 127, 120, kSettled, 0, "0.05Hz", "7.50Hz", "10.00Hz"},
    {0x1107, 0x0E, 0, 127, 88, kSettled, 0, "0", "11", "15"},
    {0x1107, 0x0F, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x1107, 0x10, 0, 127, 96, kSettled, 0, "0", "96", "127"},
    {0x1107, 0x11, 0, 127, 0, kSettled, 2, "Slow", "Slow", "Fast"},
    {0x1107, 0x14, 0, 127, 127, kUnsettled, 0, "L63", "R63", "R63"},
    {0x1107, 0x15, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1107, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    // PH/AutoWah
    {0x1108, 0x03, 0, 127, 36, kSettled, 0, "100Hz", "620Hz", "8000Hz"},
    {0x1108, 0x04, 0, 127, 16, kSettled, 1, "0.05Hz", "0.85Hz", "10.00Hz"},
    {0x1108, 0x05, 0, 127, 64, kSettled, 0, "0", "64", "127"},
    {0x1108, 0x06, 0, 127, 16, kSettled, 0, "0", "16", "127"},
    {0x1108, 0x07, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1108, 0x12, 0, 127, 0, kUnsettled, 0, "L63", "L63", "R63"},
    {0x1108, 0x13, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1108, 0x08, 0, 1, 1, kSettled, 0, "LPF", "BPF", "BPF"},
    {0x1108, 0x09, 0, 127, 0, kSettled, 0, "0", "0", "127"},
    {0x1108, 0x0A, 0, 127, 68, kSettled, 2, "0", "68", "127"},
    {0x1108, 0x0B, 0, 127, 62, kSettled, 0, "0", "62", "127"},
    {0x1108, 0x0C, 0, 127, 40, kSettled, 0, "0.05Hz", "2.05Hz", "10.00Hz"},
    {0x1108, 0x0D, 0, 127, 72, kSettled, 0, "0", "72", "127"},
    {0x1108, 0x0E, 0, 1, 1, kSettled, 0, "Down", "Up", "Up"},
    {0x1108, 0x14, 0, 127, 127, kUnsettled, 0, "L63", "R63", "R63"},
    {0x1108, 0x15, 0, 127, 127, kSettled, 0, "0", "127", "127"},
    {0x1108, 0x16, 0, 127, 127, kSettled, 0, "0", "127", "127"},
};

// First, middle and last readings of each conversion table, read through a
// parameter that uses it.
struct ReadingCase {
  // The type is just a way to reach a conversion table. Several types can share one table, and one
  // of them is enough to read it through.
  std::uint16_t type;
  // Picks the parameter whose readings come from the table in question. If that parameter were
  // given another conversion, these rows would fail although the table itself had not changed.
  std::uint8_t offset;
  // The byte given to the conversion. It need not be a bound or a default, and that is what these
  // rows add to kSlots: raw 63 and 64 of the Rotary speed show where "Slow" turns into "Fast",
  // while kSlots reads that slot at 0 and 127.
  int raw;
  // The exact text, with unit and number of decimals. Short times keep one decimal and longer ones
  // drop it, so the pre-delay table goes from "0.0ms" to "14ms" and "100ms".
  const char* text;
};
// The ends and the middle are chosen together because some tables differ in a single place. *1 and
// *4 both read "0.0ms" at 0 and "14ms" at 64, and part at 127 with "100ms" against "500ms". *6 and
// *7 agree up to "3.25Hz" and end at 10.00 and 6.40 Hz; *9 and *11 agree up to "1600Hz" and end at
// "8000Hz" and "Bypass". Dropping the last column would let one table stand in for another
// unnoticed.
const ReadingCase kTableReadings[] = {
    // *1 Pre Delay Time (Stereo Flanger Pre Dly)
    {0x0123, 0x05, 0, "0.0ms"}, {0x0123, 0x05, 64, "14ms"}, {0x0123, 0x05, 127, "100ms"},
    // *2 Delay Time 1 (3 Tap Delay Dly Tm C); 74h..7Fh print "--"
    {0x0152, 0x03, 0, "200ms"}, {0x0152, 0x03, 57, "485ms"}, {0x0152, 0x03, 115, "1000ms"},
    // *3 Delay Time 2 (Tm Ctrl Delay Dly Time)
    {0x0154, 0x03, 0, "200ms"}, {0x0154, 0x03, 64, "520ms"}, {0x0154, 0x03, 127, "1000ms"},
    // *4 Delay Time 3 (Stereo Delay Dly Tm L)
    {0x0150, 0x03, 0, "0.0ms"}, {0x0150, 0x03, 64, "14ms"}, {0x0150, 0x03, 127, "500ms"},
    // *5 Delay Time 4 (GTR Multi 1 Dly Time)
    {0x0400, 0x13, 0, "0ms"}, {0x0400, 0x13, 64, "320ms"}, {0x0400, 0x13, 127, "635ms"},
    // *6 Rate 1 (Phaser Rate)
    {0x0120, 0x04, 0, "0.05Hz"}, {0x0120, 0x04, 64, "3.25Hz"}, {0x0120, 0x04, 127, "10.00Hz"},
    // *7 Rate 2 (Rhodes Multi PH Rate)
    {0x0406, 0x06, 0, "0.05Hz"}, {0x0406, 0x06, 64, "3.25Hz"}, {0x0406, 0x06, 127, "6.40Hz"},
    // *8 HF Damp (Stereo Delay HF Damp)
    {0x0150, 0x0A, 0, "315Hz"}, {0x0150, 0x0A, 64, "2000Hz"}, {0x0150, 0x0A, 127, "Bypass"},
    // *9 Cutoff Freq (Stereo Flanger Cutoff)
    {0x0123, 0x04, 0, "250Hz"}, {0x0123, 0x04, 64, "1600Hz"}, {0x0123, 0x04, 127, "8000Hz"},
    // *10 EQ Freq (Stereo-EQ M1 Freq)
    {0x0100, 0x07, 0, "200Hz"}, {0x0100, 0x07, 64, "1250Hz"}, {0x0100, 0x07, 127, "6300Hz"},
    // *11 LPF (Lo-Fi 2 W/P LPF)
    {0x0173, 0x09, 0, "250Hz"}, {0x0173, 0x09, 64, "1600Hz"}, {0x0173, 0x09, 127, "Bypass"},
    // *12 Manual (Phaser Manual)
    {0x0120, 0x03, 0, "100Hz"}, {0x0120, 0x03, 64, "1900Hz"}, {0x0120, 0x03, 127, "8000Hz"},
    // *13 Azimuth (3D Manual Azimuth)
    {0x0171, 0x03, 0, "L180(=R180)"}, {0x0171, 0x03, 64, "0"}, {0x0171, 0x03, 127, "R180(=L180)"},
    // *14 Accl (Rotary Low Accl)
    {0x0122, 0x05, 0, "0"}, {0x0122, 0x05, 64, "8"}, {0x0122, 0x05, 127, "15"},
    // Feedback 0Fh..71h in steps of 2% (Stereo Delay Feedback)
    {0x0150, 0x05, 15, "-98%"}, {0x0150, 0x05, 64, "0%"}, {0x0150, 0x05, 113, "+98%"},
    // Fine 0Eh..72h in steps of 2 (2 Pitch Shifter Fine 1)
    {0x0160, 0x04, 14, "-100"}, {0x0160, 0x04, 64, "0"}, {0x0160, 0x04, 114, "+100"},
    // Phase 00h..5Ah in steps of 2 degrees (Space D Phase)
    {0x0143, 0x06, 0, "0"}, {0x0143, 0x06, 45, "90"}, {0x0143, 0x06, 90, "180"},
    // EFX pan L63..0..R63, 00h and 01h both L63 (Overdrive Pan)
    {0x0110, 0x15, 0, "L63"}, {0x0110, 0x15, 1, "L63"}, {0x0110, 0x15, 2, "L62"},
    {0x0110, 0x15, 64, "0"}, {0x0110, 0x15, 127, "R63"},
    // Rotary speed 00h Slow, 7Fh Fast, switching at the middle (Rotary Speed)
    {0x0122, 0x0D, 63, "Slow"}, {0x0122, 0x0D, 64, "Fast"},
    // Gate time in 5 ms steps (Gate Reverb Gate Time)
    {0x0156, 0x05, 0, "0ms"}, {0x0156, 0x05, 13, "65ms"}, {0x0156, 0x05, 99, "495ms"},
};

// Checks two views of the catalog against the same rows: the flat list of types and the categories
// that a user would browse. Both must give the types in table order. They are compared separately,
// so a type listed correctly but filed under the wrong family fails on the family alone.
TEST(EffectTypes, EveryTypeInTheManualsOrderAndFamily) {
  // The tests in this program read the built-in catalog and change nothing in it, so they can run
  // in any order or one by one.
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  // Held by reference, so the comparisons below look at the catalog's own entries where types()
  // hands out a reference.
  const std::vector<EffectType>& types = catalog.types();
  // This has to stop the test and not just report, because the loop below indexes types with the
  // table's row numbers. With 65 rows and 64 types, the last step would read past the end of the
  // vector.
  ASSERT_EQ(types.size(), std::size(kTypes));
  // Runs in parallel with listed: entry i of one is the family of entry i of the other. The
  // pointers borrow the text of the category names, so those strings must stay alive and unchanged
  // until the comparisons are done.
  std::vector<const char*> familyOf;
  // The codes in the order in which a reader meets them when going through the categories from
  // first to last.
  std::vector<std::uint16_t> listed;
  // Lays the categories end to end. Category order and the order of codes within each one both end
  // up in the index, so moving a whole family or swapping two types inside it shifts entries and
  // shows up below.
  for (const EffectCategory& category : catalog.categories())
    for (std::uint16_t code : category.codes) {
      // Both pushes happen in the same step, which keeps the two vectors equal in length. The
      // single size check after the loop relies on that.
      listed.push_back(code);
      // The name is repeated for each code of the category, so a family of four types such as
      // Filter fills four entries.
      familyOf.push_back(category.name.c_str());
    }
  // Guards the indexing of listed and familyOf together. It also catches a type filed in two
  // categories, which would give 66 entries, and one filed in none, which would give 64. If one
  // type were doubled and another left out, the size would still be 65, and the comparison by
  // position would find it.
  ASSERT_EQ(listed.size(), std::size(kTypes));
  // From here the checks are of the kind that report and go on, so one run lists the wrong rows
  // together. A type inserted or lost in the middle would shift what follows; the size checks
  // above stop the test before that floods the output.
  for (std::size_t i = 0; i < std::size(kTypes); ++i) {
    // The row gives both the expected values and the words for the messages.
    const TypeCase& t = kTypes[i];
    // Position matters here, not just presence. If Overdrive and Distortion changed places, rows 5
    // and 6 would both fail, and the message names the type that belongs at the index.
    EXPECT_EQ(types[i].code, t.code) << "type " << i << " should be " << t.name;
    // Labelled by the code and not by the name, because the name is what is in question here and
    // both spellings are already printed by the assertion.
    EXPECT_EQ(types[i].name, t.name) << effectTypeText(t.code);
    // The same code is asked of the category view, so the two orders are tied to each other
    // through the table.
    EXPECT_EQ(listed[i], t.code) << "list entry " << i << " should be " << t.name;
    // Both sides are plain character pointers, so the string form of the assertion is needed.
    // EXPECT_EQ would compare two addresses and fail even where the words are the same.
    EXPECT_STREQ(familyOf[i], t.category) << t.name;
  }
  // The type chosen at the start is OD1/OD2, the one that the slot test passes over. It is
  // compared by code, so reordering the list does not affect this line.
  EXPECT_EQ(catalog.defaultType().code, 0x1103);
}

// Works in two passes. The first compares the set of offsets of a type with the table, which finds
// slots that are missing or extra. The second goes through the rows and compares the contents of
// each slot. Neither is enough alone: the second cannot see a slot that the table does not
// mention, and the first says nothing about values.
TEST(EffectTypes, EverySlotHasTheManualsAddressRangeDefaultAndReading) {
  // Both passes use this one catalog, so a slot counted in the first is the same one examined in
  // the second.
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  // Goes by type and not by row, so that Thru takes part. It has no rows, which makes the expected
  // set empty, and the comparison then requires the catalog to give it no parameters.
  for (const TypeCase& t : kTypes) {
    // kSlots holds no rows for this code, so without the skip the expected set would be empty and
    // would be compared with the type's real slots. Removing the skip therefore means adding its
    // rows first.
    if (t.code == 0x1103) continue;  // its rows have tests of their own
    // The lookup is by code and so does not depend on where the type stands in the list; order is
    // the concern of the test before this one.
    const EffectType* type = catalog.find(t.code);
    // The pointer is used a few lines below, so a missing type has to end the test here and not
    // merely be reported.
    ASSERT_NE(type, nullptr) << t.name;
    // A set takes order out of the comparison, as is needed for types whose rows are arranged by
    // function: Cho/Delay's 0x12 comes before 0x08 in the table but after it here. Storing int and
    // not an eight-bit type makes a failure print the offsets as plain numbers and not as
    // characters.
    std::set<int> want;
    // Scans the whole table for each type. The table has some hundreds of rows, so the repeated
    // scan costs little, and rows need no sorting or grouping for it to work.
    for (const SlotCase& s : kSlots)
      if (s.type == t.code) want.insert(s.offset);
    // Built in the same form as the expected set, so that the comparison is between two sorted
    // lists of numbers.
    std::set<int> have;
    // Takes the offsets from params alone. The sends are checked through the groups, and since no
    // row reaches 0x17, a send that turned up among the parameters would make the two sets differ.
    for (const EffectSetting& p : type->params) have.insert(p.offset);
    // Equality works in both directions: a slot added to the data file without a row fails, and so
    // does a row whose slot has gone. The test carries on afterwards, so other types with
    // different slots are reported in the same run.
    EXPECT_EQ(have, want) << t.name << " uses other slots";
  }
  // The second pass takes the rows as they come. Nothing is carried from one row to the next, so a
  // wrong slot produces failures for its own row and leaves the others readable.
  for (const SlotCase& s : kSlots) {
    // Made once for each row because the checks below all repeat it in their messages.
    const std::string at = where(s.type, s.offset);
    // Looked up afresh for each row although neighbours share a type, which keeps the loop free of
    // any assumption that rows of a type stand together.
    const EffectType* type = catalog.find(s.type);
    // The next lookup dereferences this pointer. A mistyped code in a row is therefore caught
    // here, with the code in the message.
    ASSERT_NE(type, nullptr) << at;
    // Finds the slot by address within its type, since the same offset means different things in
    // different types: 0x03 is an attack in Compressor and a pre-filter in Lo-Fi 1.
    const EffectSetting* p = catalog.param(*type, s.offset);
    // The first pass reports a missing slot and goes on, so this row can still be reached without
    // one. The checks below read through the pointer and need the test to end here in that case.
    ASSERT_NE(p, nullptr) << at;
    // Bounds are compared as raw bytes before any text is looked at. A wrong bound and a wrong
    // reading then give separate failures, which shows whether the range or the conversion is at
    // fault.
    EXPECT_EQ(p->min, s.min) << at << " " << p->caption;
    // A range that is too wide matters as much as one that is too narrow. The tap times stop at
    // 115 because their table has no time beyond it, so 127 here would admit values that have no
    // proper reading.
    EXPECT_EQ(p->max, s.max) << at << " " << p->caption;
    // Compares the raw default, so two raw values that happen to share a reading are still told
    // apart. A pan of 0 and a pan of 1 both read "L63", and just one of them is right.
    EXPECT_EQ(p->initial, s.initial) << at << " " << p->caption;
    // Keeps the doubt about a default visible: clearing the flag in the data without changing the
    // table fails, even when the value stays as it was.
    EXPECT_EQ(p->unsettled, s.unsettled) << at << " " << p->caption;
    // The number says which control drives the slot; the caption is checked against it next, so
    // the two cannot drift apart.
    EXPECT_EQ(p->control, s.control) << at << " " << p->caption;
    // The manual marks control 1 with "+" and control 2 with "#".
    const char mark = s.control == 1 ? '+' : s.control == 2 ? '#' : 0;
    // For control 0 both sides are false, and the caption is not looked at. For control 1 or 2 the
    // right side is true, so the left must be too, which needs the caption to start with '+' or
    // '#'. The test of mark comes first so that front() is asked for just where a sign is
    // expected, and there the caption must not be empty.
    EXPECT_EQ(mark != 0 && p->caption.front() == mark, mark != 0) << at << " " << p->caption;
    // The row's own bound is converted, not the catalog's, so a wrong p->min does not also disturb
    // this check. For a feedback slot, raw 15 must read "-98%".
    EXPECT_EQ(p->valueText(s.min), s.atMin) << at << " " << p->caption << " at its minimum";
    // Continuing the feedback of Stereo Flanger, raw 104 is (104 - 64) * 2, and the sign is shown,
    // giving "+80%". A conversion that left out the plus sign would pass at the minimum and fail
    // here.
    EXPECT_EQ(p->valueText(s.initial), s.atDefault) << at << " " << p->caption << " at its default";
    // The top of the same slot is raw 113, (113 - 64) * 2, or "+98%". With the minimum this pins
    // both ends, so a conversion that is shifted by one step or has the wrong step size cannot
    // match the readings.
    EXPECT_EQ(p->valueText(s.max), s.atMax) << at << " " << p->caption << " at its maximum";
  }
}

// Goes through the conversion tables by way of parameters that use them, as the user would see
// them, and so tests the table and its link to the parameter together. It adds points inside the
// ranges to the ends and defaults that the slot test reads.
TEST(EffectTypes, ConversionTablesReadAsTheManualPrintsThem) {
  // The readings come from the same built-in catalog whose slots are checked above, so no table is
  // loaded separately here.
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  // A table appears as three or more rows with the same type and offset. They are treated one at a
  // time, so a failure points to one raw value and not to the table as a whole.
  for (const ReadingCase& r : kTableReadings) {
    // Names the slot; the raw value is added in the message below because several rows share the
    // same slot.
    const std::string at = where(r.type, r.offset);
    // The parameter is fetched again for each row, which lets rows be added, removed or reordered
    // freely.
    const EffectSetting* p = catalog.param(*catalog.find(r.type), r.offset);
    // Ends the test if the slot that was chosen to show a table has been moved, since there would
    // be nothing to convert with.
    ASSERT_NE(p, nullptr) << at;
    // The pan rows show the kind of edge this catches. Raw 64 is the centre, so raw 2 is 2 - 64 =
    // -62, "L62", and raw 1 is "L63". Raw 0 would come to -64, which the scale does not have, so
    // it must stay at "L63". Straight subtraction without that limit would fail on the one row for
    // 0.
    EXPECT_EQ(p->valueText(r.raw), r.text) << at << " " << p->caption << " at " << r.raw;
  }
}

// One value a family, as the owner's manual prints it (its Insertion
// Effect List; docs/effect-data.md quotes each beside TiMidity's), with
// the reading the program shows for it.
struct PrintedCase {
  // Printed at the head of a failure message. It is not compared with the catalog's categories,
  // which have their own test, so it serves the reader alone.
  const char* family;
  // The type picked to stand for its family. It takes a single type, not the family's first:
  // Modulation is shown by Phaser and Chorus by Tremolo Chorus.
  std::uint16_t type;
  // By this rule Stereo-EQ's Low Gain, at 0x04, is parameter 2 in the manual, and a slot at 0x16
  // is parameter 20.
  std::uint8_t offset;  // 40 03 02 + the manual's parameter number
  // Expected as the default and also used as the input of the conversion, so one number links what
  // is stored to what is shown.
  int raw;
  // How the program writes the value, which can differ from print: where the manual has 1.6k the
  // program shows "1600Hz".
  const char* reads;
};
// One row for each family other than Thru, which has no value to quote. The slots appear in kSlots
// too, and the repetition is the point: if the data file and the big table were changed together
// by mistake, these rows would still disagree. They should therefore be corrected from the manual
// and not copied from the catalog. A row must describe a settled default, because the test rejects
// the flag.
const PrintedCase kPrinted[] = {
    {"Filter", 0x0100, 0x04, 69, "+5dB"},            // Stereo-EQ Low Gain  -12 - +5 - +12
    {"Distortion", 0x0111, 0x14, 56, "-8dB"},        // Distortion Hi Gain  -12 - -8 - +12
    {"Modulation", 0x0120, 0x16, 104, "104"},        // Phaser Level
    {"Compressor", 0x0130, 0x03, 72, "72"},          // Compressor Attack
    {"Chorus", 0x0141, 0x06, 40, "80"},              // Tremolo Chorus Trem Phase, 80 degrees
    {"Delay and reverb", 0x0150, 0x05, 88, "+48%"},  // Stereo Delay Feedback
    {"Pitch shift", 0x0161, 0x06, 95, "45ms"},       // Fb P.Shifter Pre Dly
    {"Others", 0x0172, 0x03, 1, "2"},                // Lo-Fi 1 Pre Filter
    {"Series of 2", 0x0204, 0x0A, 24, "24"},         // DS->Flanger FL Depth
    {"Series of 3", 0x0300, 0x06, 72, "1600Hz"},     // Rotary Multi EQ M Fq  200 - 1.6k - 6.3k
    {"Series of 4", 0x0401, 0x0D, 56, "1000Hz"},     // GTR Multi 2 EQ M Fq, 1 kHz
    {"Series of 5", 0x0500, 0x09, 61, "-3dB"},       // Keyboard Multi EQ H Gain
    {"Parallel", 0x1102, 0x16, 88, "88"},            // Cho/Flanger Level  0 - 88 - 127
};

// Follows a value from storage to display for each family: the default must be the printed one, it
// must be free of doubt, and it must read as expected. Thru is handled after the loop because
// there is no slot in it to look up.
TEST(EffectTypes, DefaultsAsTheManualPrintsThem) {
  // Reads the same catalog as the other tests; what makes this one independent is the source of
  // the expected values.
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  // A failed value is reported and the loop goes on to the next family, so a mistake in one does
  // not hide the rest.
  for (const PrintedCase& c : kPrinted) {
    // Puts the family in front of the type and address, so a failure shows at once which of the
    // thirteen rows it comes from.
    const std::string at = std::string(c.family) + where(c.type, c.offset);
    // Finds the type by its code; its place in the list and its category play no part here.
    const EffectType* type = catalog.find(c.type);
    // Protects the dereference in the lookup that follows.
    ASSERT_NE(type, nullptr) << at;
    // Uses the offset as stored in the row, with the manual's parameter number already turned into
    // an address, so no arithmetic is needed here.
    const EffectSetting* p = catalog.param(*type, c.offset);
    // Without a slot there is no default to compare, and the three checks below would read through
    // a null pointer.
    ASSERT_NE(p, nullptr) << at;
    // Compares the byte and not the text, which keeps a wrong default apart from a wrong
    // conversion. For Fb P.Shifter's Pre Dly the stored value must be 95, whatever it is shown as.
    EXPECT_EQ(p->initial, c.raw) << at << " " << p->caption;
    // A value that the manual prints outright leaves nothing open, so the flag must be clear.
    // Marking such a default as unsettled in the data file fails here even if the number is right.
    EXPECT_FALSE(p->unsettled) << at << " " << p->caption;
    // Completes the path. Stereo Delay's feedback is stored as 88, and (88 - 64) * 2 gives "+48%";
    // Keyboard Multi's high gain is 61, and 61 - 64 gives "-3dB".
    EXPECT_EQ(p->valueText(c.raw), c.reads) << at << " " << p->caption;
  }
  // "00 : Thru  00 00": a type of no parameters.
  const EffectType* thru = catalog.find(0x0000);
  // The two checks after this one read through the pointer, so a catalog without Thru has to stop
  // here.
  ASSERT_NE(thru, nullptr);
  // Confirms that code 0 belongs to the type meant, so that the empty parameter list below is not
  // credited to some other entry.
  EXPECT_EQ(thru->name, "Thru");
  // An empty list is the correct state for this type and not a sign of data that failed to load.
  // It concerns params alone: the next test goes through the whole type list, so Thru must still
  // have a group that ends with the sends.
  EXPECT_TRUE(thru->params.empty());
}

// The sends to reverb, chorus and delay close every type's last group.
TEST(EffectTypes, EveryTypeEndsWithTheThreeSends) {
  // Takes the types from the catalog and not from a table here, so OD1/OD2 and Thru are included,
  // and a type added later is covered without any change to this test.
  for (const EffectType& type : EffectCatalog::builtIn().types()) {
    // Calling back() on an empty vector is undefined, so this must come before it and must end the
    // test when it fails.
    ASSERT_FALSE(type.groups.empty()) << type.name;
    // Looks at the last group alone. Sends placed in an earlier group would not count, since what
    // is required is that they close the type's list.
    const std::vector<std::uint8_t>& last = type.groups.back().offsets;
    // The next line steps back three places from the end, which is valid just when the group has
    // at least three entries. A group made up of the sends and nothing else passes. The unsigned
    // 3u matches the type of size() and avoids a comparison of signed with unsigned.
    ASSERT_GE(last.size(), 3u) << type.name;
    // Copies the last three offsets and compares them as a sequence, so order counts: 0x18, 0x17,
    // 0x19 would fail. What comes before them in the group is free. The expected vector stands in
    // extra parentheses because the commas inside its braces would otherwise be taken as
    // separators between the macro's arguments.
    EXPECT_EQ(std::vector<std::uint8_t>(last.end() - 3, last.end()),
              (std::vector<std::uint8_t>{0x17, 0x18, 0x19}))
        << type.name;
  }
}

}  // namespace
}  // namespace gsod
