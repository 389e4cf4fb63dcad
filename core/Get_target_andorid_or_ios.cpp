/*
 * Maps the platform kind to a yes or no, consulting the build target only in the Windows editor.
 */
#include "core/Get_target_andorid_or_ios.h"

#include "core/vesk_Statics.h"
#include "platform/services/PlatformInfo.h"

bool Get_target_andorid_or_ios::is_for_android() {
    using services::PlatformKind;
    switch (services::platform_kind()) {
        case PlatformKind::android:
            return true;
        case PlatformKind::windows_editor:
            return vesk_Statics::edito_target == vesk_Statics::EDITOR_TARGET::ANDROID;
        // GET_CURRENT_OS answers true here when the editor targets Android, so the two tests are
        // not interchangeable.
        case PlatformKind::macos_editor:
        case PlatformKind::iphone:
        case PlatformKind::desktop:
            return false;
    }
    return false;
}
