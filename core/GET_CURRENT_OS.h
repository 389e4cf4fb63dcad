#pragma once
// The Android test that scene code uses to choose platform behaviour: an Android device, or the
// Windows or macOS editor building for Android (vesk_Statics.edito_target). The platform kind
// comes from the settings. Stateless.
class GET_CURRENT_OS {
  public:
    static bool is_this_android();
};
