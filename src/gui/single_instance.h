#pragma once
// One window per user: the first start listens on a local socket named after the window
// caption; a second start connects to it, asks the first to come to the front, and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace zelt::gui {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& caption);

  // True when another instance was found and told to come to the front: this one should end.
  bool HandOverToRunning();
  // Starts listening; `raise_requested` is emitted whenever a later start asks.
  bool Listen();

 signals:
  void raise_requested();

 private:
  QString name_;
  QLocalServer server_;
};

}  // namespace zelt::gui
