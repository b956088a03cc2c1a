// A local HTTP server for tests: fixed responses by request path (with its query), on
// 127.0.0.1 at a free port; a path without a response closes the connection unanswered.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>

class LocalHttpServer {
 public:
  LocalHttpServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
  }
  // A complete 200 response carrying `body`.
  static std::string Page(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }

  std::map<std::string, std::string> responses;

 private:
  void Answer(QTcpSocket* socket) {
    const std::string path = socket->readAll().split(' ').value(1).toStdString();
    const auto it = responses.find(path);
    if (it != responses.end()) socket->write(QByteArray::fromStdString(it->second));
    socket->disconnectFromHost();
  }
  QTcpServer server_;
};
