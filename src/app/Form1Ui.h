#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "app/UpDown.h"

namespace gsod {

// The main window's controls, placed at fixed pixel positions like a
// designer-generated form: no layouts, so resizing the window moves
// nothing. Members carry the controls' designer names, which are also
// their object names.
struct Form1Ui {
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label17 = nullptr;
  QLabel* Label18 = nullptr;
  QLabel* Label19 = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label22 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  UpDown* UpDown1 = nullptr;
  UpDown* UpDown2 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QScrollBar* ScrollBar2 = nullptr;
  QScrollBar* ScrollBar3 = nullptr;
  QScrollBar* ScrollBar4 = nullptr;
  QScrollBar* ScrollBar5 = nullptr;
  QScrollBar* ScrollBar6 = nullptr;
  QScrollBar* ScrollBar7 = nullptr;
  QScrollBar* ScrollBar8 = nullptr;
  QScrollBar* ScrollBar9 = nullptr;
  QScrollBar* ScrollBar10 = nullptr;
  QScrollBar* ScrollBar11 = nullptr;
  QScrollBar* ScrollBar12 = nullptr;
  QScrollBar* ScrollBar13 = nullptr;
  QScrollBar* ScrollBar14 = nullptr;
  QScrollBar* ScrollBar15 = nullptr;
  QScrollBar* ScrollBar16 = nullptr;
  QScrollBar* ScrollBar17 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QPushButton* Button1 = nullptr;

  // Builds every control as a child of `form` (or of its group box) with
  // its start values. Nothing is connected yet, so no handler runs.
  void setupUi(QWidget* form);

  // Index 0 is ScrollBar1 / Label1.
  std::array<QScrollBar*, 17> scrollBars() const;
  std::array<QLabel*, 22> labels() const;
};

}  // namespace gsod
