#pragma once
// One window per user: the first start listens on a local socket in the user's private runtime
// folder (util/runtime_folder.h), named after the window caption; a second start connects to it,
// asks the first to come to the front, and ends. Only the same user is heard, on either side.
// Where no private folder can be had there is no check: every start opens its window, rather
// than another user's socket keeping it from ever opening.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace zelt::gui {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& caption);

  // True when another instance of this user was found and told to come to the front: this one
  // should end.
  bool HandOverToRunning();
  // Starts listening; `raise_requested` is emitted whenever a later start of this user asks.
  // False, with problem() saying why, when this start cannot be found by later ones.
  bool Listen();

  // The socket's path; empty when there is no private folder to put it in.
  const QString& path() const { return path_; }
  // Why there is no single-instance check, or why listening failed.
  const QString& problem() const { return problem_; }

 signals:
  void raise_requested();

 private:
  QString path_;
  QString problem_;
  QLocalServer server_;
};

}  // namespace zelt::gui
