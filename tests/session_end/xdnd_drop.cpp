// xdnd_drop [--no-box] [--link | --text] PID ITEM...: drags ITEMs from a file manager's side of
// the X drag-and-drop protocol (version 5) onto the middle of the shown window of process PID on
// $DISPLAY and drops them there; then, without --no-box, waits until the process shows a second
// window (the box that the drop brings up). The ITEMs are files, offered as text/uri-list; with
// --link, addresses offered as a browser offers a dragged link, as text/uri-list and as text;
// with --text, texts offered as text only (one a line). Ends with 0 when the window took the drop
// (and the box showed), 1 when the window refused the drag or the drop, 2 when a window or the box
// did not show within ten seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/select.h>
#include <vector>

namespace {

Display* display;
Atom Intern(const char* name) { return XInternAtom(display, name, False); }

// A mapped top-level window of `pid` other than `other`, or None.
Window FindWindow(long pid, Window other) {
  const Atom pidAtom = Intern("_NET_WM_PID");
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  Window found = None;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    if (children[i] == other) continue;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &value) == Success && value && items == 1 && *reinterpret_cast<long*>(value) == pid)
      found = children[i];
    if (value) XFree(value);
  }
  if (children) XFree(children);
  return found;
}

// The next event, waiting at most until `end`; false when the time ran out.
bool NextEvent(XEvent& event, std::chrono::steady_clock::time_point end) {
  while (!XPending(display)) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    timeval wait{static_cast<time_t>(left.count() / 1000000), static_cast<suseconds_t>(left.count() % 1000000)};
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(ConnectionNumber(display), &ready);
    select(ConnectionNumber(display) + 1, &ready, nullptr, nullptr, &wait);
  }
  XNextEvent(display, &event);
  return true;
}

void Send(Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  // Carried out by the server before anything else of ours, and before a drag that another
  // process starts after this one has ended (its source window can have the same id).
  XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
  bool awaitBox = true;
  std::string kind = "files";
  int first = 1;
  for (; first < argc && std::string(argv[first]).rfind("--", 0) == 0; ++first) {
    const std::string option = argv[first];
    if (option == "--no-box")
      awaitBox = false;
    else if (option == "--link" || option == "--text")
      kind = option.substr(2);
    else
      return 2;
  }
  if (argc < first + 2 || !(display = XOpenDisplay(nullptr))) return 2;
  const long pid = std::atol(argv[first]);
  std::string offered;
  for (int i = first + 1; i < argc; ++i)
    offered += (kind == "files" ? std::string("file://") : std::string()) + argv[i] + (kind == "text" ? "\n" : "\r\n");
  const Atom uriList = Intern("text/uri-list"), utf8 = Intern("UTF8_STRING"), plain = Intern("text/plain");
  // What the drag offers, at most three types (those that XdndEnter carries itself).
  std::vector<Atom> types = {uriList};
  if (kind == "link") types = {uriList, utf8, plain};
  if (kind == "text") types = {utf8, plain};
  const Atom selection = Intern("XdndSelection");
  const Atom enter = Intern("XdndEnter"), position = Intern("XdndPosition"), status = Intern("XdndStatus");
  const Atom leave = Intern("XdndLeave"), drop = Intern("XdndDrop"), finished = Intern("XdndFinished");
  const Atom copy = Intern("XdndActionCopy");
  const Window root = DefaultRootWindow(display);
  const Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, source, PropertyChangeMask);
  XSelectInput(display, root, SubstructureNotifyMask);

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  XEvent event;
  Window target = None;
  while ((target = FindWindow(pid, None)) == None)
    if (!NextEvent(event, end)) return 2;

  // A server time for the selection and the messages: that of a property change of our own.
  XChangeProperty(display, source, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>("xdnd_drop"), 9);
  Time now = CurrentTime;
  while (now == CurrentTime) {
    if (!NextEvent(event, end)) return 2;
    if (event.type == PropertyNotify && event.xproperty.window == source) now = event.xproperty.time;
  }
  XSetSelectionOwner(display, selection, source, now);

  XWindowAttributes attributes;
  XGetWindowAttributes(display, target, &attributes);
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, target, root, attributes.width / 2, attributes.height / 2, &x, &y, &child);
  types.resize(3, None);
  Send(target, enter, static_cast<long>(source), 5L << 24, static_cast<long>(types[0]), static_cast<long>(types[1]),
       static_cast<long>(types[2]));
  Send(target, position, static_cast<long>(source), 0, (static_cast<long>(x) << 16) | y, static_cast<long>(now),
       static_cast<long>(copy));
  bool dropped = false;
  for (;;) {
    if (!NextEvent(event, end)) return 2;
    if (event.type == ClientMessage && event.xclient.message_type == status) {
      if (dropped) continue;
      if (!(event.xclient.data.l[1] & 1)) {
        Send(target, leave, static_cast<long>(source), 0, 0, 0, 0);
        return 1;
      }
      Send(target, drop, static_cast<long>(source), 0, static_cast<long>(now), 0, 0);
      dropped = true;
    } else if (event.type == SelectionRequest) {
      XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.time = request.time;
      reply.xselection.property = None;
      if (request.target != None && std::find(types.begin(), types.end(), request.target) != types.end()) {
        XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
        reply.xselection.property = request.property;
      }
      XSendEvent(display, request.requestor, False, NoEventMask, &reply);
      XFlush(display);
    } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
      if (!(event.xclient.data.l[1] & 1)) return 1;
      break;
    }
  }
  while (awaitBox && FindWindow(pid, target) == None)
    if (!NextEvent(event, end)) return 2;
  return 0;
}
