// The .apk shell association: two context-menu verbs for APK files under HKEY_CLASSES_ROOT
// ("获取APK信息" starts the inspector on the file, "获取APK包名" copies its package name), the
// file type ApkFile when no ".apk" type is registered yet, and the same verbs on the ProgIDs of
// the APK installers of the configuration's Assistant_List. Run by the buttons "关联APK" and
// "取消关联" and by the command-line words registerfiletype and unregisterfiletype.
#pragma once

namespace inspector {

// Writes the association; a failure shows "注册失败！请尝试以管理员身份运行程序进行注册。" and
// keeps what was written before it. Ends with the association-changed notification; when that
// cannot write the desktop entries, the registration fails and the store stays as it was.
void RegisterApkAssociation();
// Removes the verbs, and ApkFile when ".apk" still names it; a failure shows "删除失败！". Ends
// with the association-changed notification, as registering does.
void UnregisterApkAssociation();

}  // namespace inspector
