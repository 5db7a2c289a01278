#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "app/ResponsePlot.h"
#include "editor/Editor.h"

namespace gsod {

class SignalFlowStrip;

// The rows of an effect type the designed page has no place for, built
// from its description in the same area and style: a captioned slider
// with its readout per setting the type shows, a box per group (per block
// of a combined type), columns of six rows, and the source pan last;
// the type's signal flow under them. Moving a slider is an effect edit.
// A type that filters or equalises shows its response curve in the room
// the rows leave.
class EffectPage : public QWidget {
  Q_OBJECT
 public:
  EffectPage(Editor& editor, const EffectType& type, QWidget* parent);

  std::uint16_t typeCode() const { return type_.code; }
  // The sound's values and the selected part's pan, as the engine holds them.
  void showSound(const EffectSound& sound);
  void showSourcePan(int pan);

  QScrollBar* slider(std::uint8_t offset) const;
  QLabel* readout(std::uint8_t offset) const;
  QScrollBar* sourcePanSlider() const { return sourcePan_.slider; }
  const std::vector<QGroupBox*>& groups() const { return groups_; }
  // Null for a type without filters.
  ResponsePlot* responsePlot() const { return plot_; }
  SignalFlowStrip* flow() const { return flow_; }
  // Seven rows a column, reaching higher than the designed page.
  bool isTall() const { return tall_; }

 private:
  struct Row {
    std::uint8_t offset = 0;
    QLabel* caption = nullptr;
    QScrollBar* slider = nullptr;
    QLabel* readout = nullptr;
  };
  // Room for the response curve: a box's unused rows below its last column.
  struct PlotRoom {
    QGroupBox* box = nullptr;
    QRect area;
    int rank = -1;
  };
  Row makeRow(QGroupBox* box, int column, int row, const QString& caption, int min, int max);
  void placeResponsePlot(int freeLeft, int freeWidth, int height, const PlotRoom& room);

  Editor& editor_;
  const EffectType& type_;
  int columnWidth_ = 0;
  int rowPitch_ = 0;
  bool tall_ = false;
  SignalFlowStrip* flow_ = nullptr;
  std::vector<QGroupBox*> groups_;
  std::vector<Row> rows_;
  Row sourcePan_;
  ResponsePlot* plot_ = nullptr;
};

}  // namespace gsod
