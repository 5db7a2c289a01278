#pragma once
#include <QObject>
#include <QTimer>

#include "editor/Editor.h"
#include "midi/MidiInService.h"
#include "midi/MidiOutService.h"

namespace gsod {

// Keeps the editor's device list up to date while ports come and go: on
// the service's own reports where it has them (JACK), and by a read of the
// list about once a second where it has not.
class DeviceWatcher : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPollMs = 1000;

  // input: the input service, whose ports are followed too (may be null).
  DeviceWatcher(MidiOutService& service, MidiInService* input, Editor& editor,
                QObject* parent = nullptr);
  ~DeviceWatcher() override;

  bool polling() const { return pollTimer_.isActive(); }

 private slots:
  void refresh();

 private:
  void choosePolling();

  MidiOutService& service_;
  MidiInService* input_;
  Editor& editor_;
  QTimer pollTimer_;
};

}  // namespace gsod
