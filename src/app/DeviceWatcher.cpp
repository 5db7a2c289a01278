#include "app/DeviceWatcher.h"

#include <QMetaObject>

namespace gsod {

DeviceWatcher::DeviceWatcher(MidiOutService& service, Editor& editor, QObject* parent)
    : QObject(parent), service_(service), editor_(editor) {
  pollTimer_.setInterval(kPollMs);
  connect(&pollTimer_, &QTimer::timeout, this, &DeviceWatcher::refresh);
  // Reports come on the service's thread: hop to ours before touching the
  // editor.
  service_.watchPorts([this] {
    QMetaObject::invokeMethod(this, &DeviceWatcher::refresh, Qt::QueuedConnection);
  });
  choosePolling();
}

DeviceWatcher::~DeviceWatcher() { service_.watchPorts(nullptr); }

void DeviceWatcher::refresh() {
  editor_.refreshDevices();
  choosePolling();
}

// A server that goes or comes changes whether reports arrive.
void DeviceWatcher::choosePolling() {
  if (service_.notifiesPortChanges()) pollTimer_.stop();
  else if (!pollTimer_.isActive()) pollTimer_.start();
}

}  // namespace gsod
