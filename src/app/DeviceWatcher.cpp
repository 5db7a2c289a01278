#include "app/DeviceWatcher.h"

#include <QMetaObject>

namespace gsod {

DeviceWatcher::DeviceWatcher(MidiOutService& service, MidiInService* input, Editor& editor,
                             QObject* parent)
    : QObject(parent), service_(service), input_(input), editor_(editor) {
  pollTimer_.setInterval(kPollMs);
  connect(&pollTimer_, &QTimer::timeout, this, &DeviceWatcher::refresh);
  // Reports come on the service's thread: hop to ours before touching the
  // editor.
  const auto report = [this] {
    QMetaObject::invokeMethod(this, &DeviceWatcher::refresh, Qt::QueuedConnection);
  };
  service_.watchPorts(report);
  if (input_) input_->watchPorts(report);
  choosePolling();
}

DeviceWatcher::~DeviceWatcher() {
  service_.watchPorts(nullptr);
  if (input_) input_->watchPorts(nullptr);
}

void DeviceWatcher::refresh() {
  editor_.refreshDevices();
  choosePolling();
}

// A server that goes or comes changes whether reports arrive.
void DeviceWatcher::choosePolling() {
  const bool reported = service_.notifiesPortChanges() && (!input_ || input_->notifiesPortChanges());
  if (reported) pollTimer_.stop();
  else if (!pollTimer_.isActive()) pollTimer_.start();
}

}  // namespace gsod
