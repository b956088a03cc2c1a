// The clipboard's hand-over in a program of the test's own on the X11 platform: it puts its first
// argument on the clipboard, queues a call and starts a timer due at once, each of which would
// print that it ran, hands the clipboard over and ends at once, as the programs' immediate end
// does. It prints "handed over" when the hand-over has returned.
#include "clipboard_handover.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) return 2;
  QGuiApplication::clipboard()->setText(QString::fromUtf8(argv[1]));
  QMetaObject::invokeMethod(&application, [] { std::puts("queued call ran"); }, Qt::QueuedConnection);
  QTimer::singleShot(0, &application, [] { std::puts("timer ran"); });
  plat::HandOverClipboard();
  std::puts("handed over");
  std::fflush(stdout);
  _exit(0);
}
