/*
 * Answers from the platform kind alone on devices, and from the chosen build target inside an
 * editor.
 */
#include "core/GET_CURRENT_OS.h"

#include "core/vesk_Statics.h"
#include "platform/services/PlatformInfo.h"

bool GET_CURRENT_OS::is_this_android() {
    using services::PlatformKind;
    switch (services::platform_kind()) {
        case PlatformKind::android:
            return true;
        case PlatformKind::windows_editor:
        case PlatformKind::macos_editor:
            return vesk_Statics::edito_target == vesk_Statics::EDITOR_TARGET::ANDROID;
        case PlatformKind::iphone:
        case PlatformKind::desktop:
            return false;
    }
    // Reached only by a value outside the listed kinds, which counts as not Android.
    return false;
}
