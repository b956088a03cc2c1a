// HandOverClipboard through xclip. xclip reads the text from its standard input, takes the
// clipboard selection and, in its default mode, forks itself into the background and serves the
// selection until another client takes it; its foreground process then exits.
#include "clipboard_handover.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {
namespace {

struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() { posix_spawnattr_init(&attributes); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

struct Descriptor {
  int fd = -1;
  ~Descriptor() { Close(); }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

// Starts the detached xclip with `input` as its standard input; returns its process id, or -1.
pid_t StartXclip(int input) {
  SpawnActions files;
  posix_spawn_file_actions_adddup2(&files.actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The server outlives this process: it keeps no descriptor, folder or terminal session of it.
  posix_spawn_file_actions_addclosefrom_np(&files.actions, STDERR_FILENO + 1);
  posix_spawn_file_actions_addchdir_np(&files.actions, "/");
  SpawnAttributes attributes;
  posix_spawnattr_setflags(&attributes.attributes, POSIX_SPAWN_SETSID);

  char program[] = "xclip", selection[] = "-selection", clipboard[] = "clipboard", in[] = "-in";
  char* argv[] = {program, selection, clipboard, in, nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, program, &files.actions, &attributes.attributes, argv, environ) != 0) return -1;
  return pid;
}

bool SendAll(int fd, const QByteArray& bytes) {
  for (qsizetype sent = 0; sent < bytes.size();) {
    const ssize_t n = send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    sent += n;
  }
  return true;
}

bool ExitedWithSuccess(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void HandOverClipboard() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard()) return;
  const QByteArray text = clipboard->text().toUtf8();

  // A socket rather than a pipe, so that an xclip that dies early cannot end this process with
  // SIGPIPE.
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  Descriptor ours{ends[0]}, theirs{ends[1]};
  const pid_t pid = StartXclip(theirs.fd);
  theirs.Close();
  if (pid < 0) return;
  const bool sent = SendAll(ours.fd, text);
  ours.Close();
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
