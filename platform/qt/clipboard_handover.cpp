// HandOverClipboard through xclip, run as a desktop tool (desktop_tool.h). xclip reads the text
// from its standard input, takes the clipboard selection and, in its default mode, forks itself
// into the background and serves the selection until another client takes it; its foreground
// process then exits. Whether xclip holds the selection is asked of the X server on Qt's own
// connection, so that no event of the program is dispatched while the program ends.
#include "clipboard_handover.h"

#include "desktop_tool.h"
#include "session_end_posix.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace plat {
namespace {

using namespace std::chrono_literals;

// From xclip's start until it holds the selection: it reads a text of the program's, which is
// quick, and makes a few requests to the X server.
constexpr auto kHandOverBound = 3s;
// Between two questions to the X server while xclip's taking of the selection reaches it.
constexpr auto kOwnerPollInterval = 5ms;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t ClipboardAtom(xcb_connection_t* connection) {
  constexpr char kName[] = "CLIPBOARD";
  const ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether a window of this process owns the selection: the X server gives the windows of each
// client identifiers from that client's own range. One round trip; no event is read.
bool OwnedHere(xcb_connection_t* connection, xcb_atom_t selection) {
  const ReplyPtr<xcb_get_selection_owner_reply_t> reply(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr), &std::free);
  if (!reply || reply->owner == XCB_NONE) return false;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  return (reply->owner & ~setup->resource_id_mask) == setup->resource_id_base;
}

void SayTheTextIsLost(const std::string& why) {
  std::fprintf(stderr, "%s: %s: the text copied to the clipboard is gone once this program has ended\n",
               qPrintable(QCoreApplication::applicationName()), why.c_str());
}

}  // namespace

void HandOverClipboard() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard()) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const xcb_atom_t selection = ClipboardAtom(connection);
  if (selection == XCB_ATOM_NONE || !OwnedHere(connection, selection)) return;

  const auto deadline = std::chrono::steady_clock::now() + kHandOverBound;
  const bool endingBefore = SessionEnding();
  const ToolRun xclip = RunDesktopTool({.argv = {"xclip", "-selection", "clipboard", "-in"},
                                        .deadline = kHandOverBound,
                                        .input = clipboard->text().toStdString(),
                                        .outlivesProgram = true});
  if (xclip.end == ToolEnd::Missing)
    SayTheTextIsLost("xclip is not installed (Debian package xclip)");
  if (xclip.end == ToolEnd::TimedOut)
    SayTheTextIsLost("xclip did not take the clipboard within " + std::to_string(kHandOverBound.count()) + " s");
  if (xclip.end != ToolEnd::Exited || xclip.exitCode != 0) return;

  // xclip's foreground exits once it has asked for the selection; wait until the server has
  // given it, so that the text is served at every moment. A session's end that begins meanwhile
  // ends the wait.
  while (OwnedHere(connection, selection) && std::chrono::steady_clock::now() < deadline &&
         (endingBefore || !SessionEnding()))
    std::this_thread::sleep_for(kOwnerPollInterval);
}

}  // namespace plat
