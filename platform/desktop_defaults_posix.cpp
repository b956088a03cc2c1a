// DefaultApplication, SetDefaultApplication and DesktopEntriesWatch on GIO.
#include "desktop_defaults.h"

#include "platform_error.h"

#include <cerrno>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace plat {
namespace {

// Owns one reference of a GObject.
template <typename T>
struct Ref {
  T* object;
  explicit Ref(T* o) : object(o) {}
  ~Ref() {
    if (object) g_object_unref(object);
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
};

std::string IdOf(GAppInfo* info) {
  const char* id = info ? g_app_info_get_id(info) : nullptr;
  return id ? id : "";
}

// Whether any application is indexed for `mimeType` itself, not for a parent type only.
bool TypeHasApplications(const std::string& mimeType) {
  GList* own = g_app_info_get_recommended_for_type(mimeType.c_str());
  const bool any = own != nullptr;
  g_list_free_full(own, g_object_unref);
  return any;
}

}  // namespace

std::string DefaultApplication(const std::string& mimeType) {
  const Ref<GAppInfo> info(g_app_info_get_default_for_type(mimeType.c_str(), FALSE));
  const std::string entry = IdOf(info.object);
  if (entry.empty()) return {};
  // GIO asks the parent types only when no application of the type itself is there, so an
  // answer is the type's own when some application is indexed for the type. (A default that
  // the settings name for the type while none is indexed for it is given up with the parents'.)
  return TypeHasApplications(mimeType) ? entry : std::string();
}

void SetDefaultApplication(const std::string& entry, const std::string& mimeType) {
  const Ref<GDesktopAppInfo> info(g_desktop_app_info_new(entry.c_str()));
  if (!info.object) throw PlatformError(ENOENT, "No application of the desktop entry", entry);
  GError* error = nullptr;
  if (!g_app_info_set_as_default_for_type(G_APP_INFO(info.object), mimeType.c_str(), &error)) {
    const std::string reason = error ? error->message : "";
    g_clear_error(&error);
    throw PlatformError(EIO, "Cannot make the default application (" + reason + ")", entry);
  }
}

// GIO's monitor of the application information, emitting its signal in a main context of the
// watch's own, which AwaitChange runs.
struct DesktopEntriesWatch::State {
  GMainContext* context = g_main_context_new();
  GAppInfoMonitor* monitor = nullptr;
  bool changed = false;

  State() {
    g_main_context_push_thread_default(context);
    monitor = g_app_info_monitor_get();
    g_main_context_pop_thread_default(context);
    g_signal_connect(monitor, "changed", G_CALLBACK(+[](GAppInfoMonitor*, gpointer self) {
                       static_cast<State*>(self)->changed = true;
                     }), this);
  }
  ~State() {
    g_signal_handlers_disconnect_by_data(monitor, this);
    g_object_unref(monitor);
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_context_unref(context);
  }
};

DesktopEntriesWatch::DesktopEntriesWatch() : state_(std::make_unique<State>()) {}

DesktopEntriesWatch::~DesktopEntriesWatch() = default;

void DesktopEntriesWatch::AwaitChange() {
  // GIO drops what it read of a folder before it signals the folder's change, so once the
  // signal came the next question reads the folders again.
  bool late = false;
  GSource* deadline = g_timeout_source_new(kChangeBoundMs);
  g_source_set_callback(deadline, +[](gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
  }, &late, nullptr);
  g_source_attach(deadline, state_->context);
  while (!state_->changed && !late) g_main_context_iteration(state_->context, TRUE);
  g_source_destroy(deadline);
  g_source_unref(deadline);
}

}  // namespace plat
