// HandOverClipboard through xclip. xclip reads the text from its standard input, takes the
// clipboard selection and, in its default mode, forks itself into the background and serves the
// selection until another client takes it; its foreground process then exits.
#include "clipboard_handover.h"

#include "posix_primitives.h"
#include "process.h"
#include "spawn_posix.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {
namespace {

// Starts the detached xclip at `program` with `input` as its standard input; returns its
// process id, or -1.
pid_t StartXclip(const std::string& program, int input) {
  posix::SpawnActions files;
  files.Dup(input, STDIN_FILENO);
  files.OpenNull(STDOUT_FILENO, O_WRONLY);
  files.OpenNull(STDERR_FILENO, O_WRONLY);
  // The server outlives this process: it keeps no descriptor, folder or terminal session of it.
  files.CloseTheRest();
  files.ChangeFolder("/");
  posix::SpawnAttributes attributes;
  attributes.NewSession();
  if (!files.ok() || !attributes.ok()) return -1;

  char name[] = "xclip", selection[] = "-selection", clipboard[] = "clipboard", in[] = "-in";
  char* argv[] = {name, selection, clipboard, in, nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), files.get(), attributes.get(), argv, environ) != 0) return -1;
  return pid;
}

bool SendAll(int fd, const QByteArray& bytes) {
  for (qsizetype sent = 0; sent < bytes.size();) {
    const ssize_t n = RetryAfterSignal(
        [&] { return send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL); });
    if (n < 0) return false;
    sent += n;
  }
  return true;
}

bool ExitedWithSuccess(pid_t pid) {
  int status = 0;
  if (RetryAfterSignal([&] { return waitpid(pid, &status, 0); }) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void HandOverClipboard() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard()) return;
  const QByteArray text = clipboard->text().toUtf8();
  const std::string xclip = FindInPath("xclip");
  if (xclip.empty()) {
    std::fprintf(stderr, "%s: xclip is not installed (Debian package xclip): the text copied to the clipboard "
                 "is gone once this program has ended\n", qPrintable(QCoreApplication::applicationName()));
    return;
  }

  // A socket rather than a pipe, so that an xclip that dies early cannot end this process with
  // SIGPIPE.
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  UniqueFd ours(ends[0]), theirs(ends[1]);
  const pid_t pid = StartXclip(xclip, theirs.Get());
  theirs.Reset();
  if (pid < 0) return;
  const bool sent = SendAll(ours.Get(), text);
  ours.Reset();
  if (!ExitedWithSuccess(pid) || !sent) return;

  // xclip's taking of the selection reaches this process as the loss of its own ownership; wait
  // for it, so that the text is served at every moment. A bound keeps a lost event from
  // holding the end up.
  const QDeadlineTimer deadline(3000);
  while (clipboard->ownsClipboard() && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
}

}  // namespace plat
