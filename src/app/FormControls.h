#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>

#include "app/UpDown.h"

namespace gsod {

// Where each slider and its caption label sit inside their group box. A
// type's groups fill the three boxes in order, row by row; the last place
// of the third box is the source pan's.
struct SliderPlace {
  int group;  // 0..2: the first, second and third box
  int left, top, width;
  int labelLeft, labelTop;
};
inline constexpr std::size_t kGroupBoxes = 3;

inline constexpr std::array<SliderPlace, 17> kSliderPlaces{{
    {0, 24, 32, 161, 32, 16},  {0, 24, 72, 161, 32, 56},
    {0, 24, 112, 161, 32, 96}, {0, 24, 152, 161, 32, 136},
    {0, 24, 192, 161, 32, 176}, {0, 24, 232, 161, 32, 216},
    {1, 16, 32, 169, 16, 16},  {1, 16, 72, 169, 16, 56},
    {1, 16, 112, 169, 24, 96}, {1, 16, 152, 169, 24, 136},
    {1, 16, 192, 169, 24, 176}, {1, 16, 232, 169, 24, 216},
    {2, 16, 32, 161, 16, 16},  {2, 16, 72, 161, 16, 56},
    {2, 16, 112, 161, 16, 96}, {2, 16, 152, 161, 16, 136},
    {2, 16, 192, 161, 16, 176},
}};

// The controls of the main window's form, each named as the layout names
// it and created with the designed form's behaviour.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text);
// Sizes the label to its text, at least `designedWidth` wide.
void placeLabel(QLabel* label, int x, int y, int designedWidth);
QLineEdit* makeReadOnlyEdit(QWidget* parent, const char* name, const QString& text);
// Starts at `min`, stepping `edit`.
UpDown* makeUpDown(QWidget* parent, const char* name, QLineEdit* edit, int min, int max, bool wrap);
QComboBox* makeList(QWidget* parent, const char* name);
QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title);
void styleGroup(QGroupBox* group);
// "ScrollBar<number>", stepping by one.
QScrollBar* makeSlider(QWidget* parent, int number, int max, int initial);
// A slider's value on its caption line: right-aligned after the caption's
// text, ending where the slider ends.
QLabel* makeReadoutLabel(const QLabel* caption, const QScrollBar* slider);
// A captioned slider at place `placeIndex`, numbered after it as the
// layout names them.
QScrollBar* makeRow(const std::array<QGroupBox*, kGroupBoxes>& groups, std::size_t placeIndex,
                    const QString& caption, int max, int initial, QLabel*& label);

}  // namespace gsod
