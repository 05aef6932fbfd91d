#include "gui/single_instance.h"

#include <unistd.h>

#include <QLocalSocket>

namespace zelt::gui {

namespace {
constexpr int kConnectTimeoutMs = 500;
constexpr QByteArrayView kRaise = "raise\n";
}  // namespace

SingleInstance::SingleInstance(const QString& caption) : name_(caption) {
  // Socket names are file names on Unix: keep letters, digits and dots.
  for (QChar& c : name_) {
    if (!c.isLetterOrNumber() && c != '.') c = '_';
  }
  // One window per user, not per machine: other users' windows live under other names.
  name_ += QString("-%1").arg(getuid());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains("raise")) emit raise_requested();
        socket->disconnectFromServer();
      });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

bool SingleInstance::HandOverToRunning() {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(kRaise.data(), kRaise.size());
  socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.waitForDisconnected(kConnectTimeoutMs);
  return true;
}

bool SingleInstance::Listen() {
  if (server_.listen(name_)) return true;
  // A socket left behind by a process that died: nobody answered on it, so take it over.
  QLocalServer::removeServer(name_);
  return server_.listen(name_);
}

}  // namespace zelt::gui
