// The stand-in for the hosted web browser control: Navigate starts a background HTTP GET that
// never blocks the window; when the top-level document has loaded, the completion handler gets
// its final address (after redirects) and its text. A page that fails to load, or whose body
// runs past 1 MiB, completes nothing; no more than that is ever held.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>

#include <functional>
#include <string>

namespace plat {

class WebBrowser : public QObject {
 public:
  using DocumentComplete = std::function<void(const std::string& url, const std::string& text)>;

  WebBrowser(QObject* parent, DocumentComplete onDocumentComplete);
  void Navigate(const std::string& url);

 private:
  QNetworkAccessManager manager_;
  DocumentComplete onDocumentComplete_;
};

}  // namespace plat
