// WebBrowser on Qt Network.
#include "web_browser.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace plat {

WebBrowser::WebBrowser(QObject* parent, DocumentComplete onDocumentComplete)
    : QObject(parent), onDocumentComplete_(std::move(onDocumentComplete)) {}

void WebBrowser::Navigate(const std::string& url) {
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = manager_.get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) return;
    const QString text = QString::fromUtf8(reply->readAll());
    onDocumentComplete_(reply->url().toString().toStdString(), text.toStdString());
  });
}

}  // namespace plat
