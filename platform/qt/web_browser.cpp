// WebBrowser on Qt Network.
#include "web_browser.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace plat {

namespace {

// The most of a page that is read. Whoever answers for the site decides how long its body is;
// past this the load is abandoned as a failed one.
constexpr qint64 kPageLimit = 1 << 20;
// What the network layer buffers ahead of the reads, however long the window is busy.
constexpr qint64 kReadAhead = 64 << 10;

}  // namespace

WebBrowser::WebBrowser(QObject* parent, DocumentComplete onDocumentComplete)
    : QObject(parent), onDocumentComplete_(std::move(onDocumentComplete)) {}

void WebBrowser::Navigate(const std::string& url) {
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = manager_.get(request);
  reply->setReadBufferSize(kReadAhead);
  auto page = std::make_shared<QByteArray>();
  // Reads what has come, one byte more than the limit at most; a page past the limit aborts the
  // load, which then finishes with the error of an abandoned load.
  auto take = [reply, page] {
    page->append(reply->read(kPageLimit + 1 - page->size()));
    if (page->size() > kPageLimit) reply->abort();
  };
  connect(reply, &QNetworkReply::readyRead, this, take);
  connect(reply, &QNetworkReply::finished, this, [this, reply, page, take] {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) return;
    take();  // what came with the end
    if (page->size() > kPageLimit) return;
    onDocumentComplete_(reply->url().toString().toStdString(), QString::fromUtf8(*page).toStdString());
  });
}

}  // namespace plat
