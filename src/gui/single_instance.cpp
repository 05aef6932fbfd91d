#include "gui/single_instance.h"

#include <unistd.h>

#include <QLocalSocket>

#include "util/runtime_folder.h"

namespace zelt::gui {

namespace {
constexpr int kConnectTimeoutMs = 500;
constexpr QByteArrayView kRaise = "raise\n";

// True when the process at the other end of `socket` runs as this user.
bool SameUser(const QLocalSocket& socket) {
  const auto peer = PeerUserId(static_cast<int>(socket.socketDescriptor()));
  return peer.ok() && *peer == ::geteuid();
}
}  // namespace

SingleInstance::SingleInstance(const QString& caption) {
  auto folder = PrivateRuntimeFolder();
  if (!folder) {
    problem_ = QString::fromStdString(folder.error().Text());
  } else {
    // Socket names are file names: keep letters, digits and dots.
    QString name = caption;
    for (QChar& c : name) {
      if (!c.isLetterOrNumber() && c != '.') c = '_';
    }
    path_ = QString::fromStdString((*folder / name.toStdString()).string());
  }
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // Another user's process is not obeyed (the folder keeps them out; this is the last word).
      if (!SameUser(*socket)) {
        socket->disconnectFromServer();
        continue;
      }
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains("raise")) emit raise_requested();
        socket->disconnectFromServer();
      });
    }
  });
}

bool SingleInstance::HandOverToRunning() {
  if (path_.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  if (!SameUser(socket)) return false;
  socket.write(kRaise.data(), kRaise.size());
  socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.waitForDisconnected(kConnectTimeoutMs);
  return true;
}

bool SingleInstance::Listen() {
  if (path_.isEmpty()) return false;
  if (server_.listen(path_)) return true;
  // A socket left behind by a process that died: nobody answered on it, so take it over.
  QLocalServer::removeServer(path_);
  if (server_.listen(path_)) return true;
  problem_ = path_ + ": " + server_.errorString();
  return false;
}

}  // namespace zelt::gui
